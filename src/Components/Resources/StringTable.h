// The texts of one locale by key, read from i18n/<locale>/StringTables/*.arb: JSON objects of
// strings, in which keys that begin with '@' are notes for translators.
#pragma once

#include "Keel/Reference.h"
#include "Keel/String.h"

#include <map>

namespace hyOS {
class Filename;
}

namespace zoRES {

class Loader;

class StringTable : public hy::ReferenceCount {
public:
    // For "fr_FR", or for a bare language such as "fr", which takes the first of its regions. Null
    // when there is no table file or when any of them is bad. The first file to have a key wins.
    static hy::Reference<StringTable> load(Loader& loader, const hyString::IString& locale);

    explicit StringTable(hyString::IString locale) : m_locale(std::move(locale)) {}

    // As it was asked for, whichever directory answered.
    const hyString::IString& locale() const { return m_locale; }
    // Empty for an absent key.
    hyString::IString operator[](const hyString::IString& key) const;

private:
    bool addFile(const hyOS::Filename& file);

    std::map<hyString::IString, hyString::IString> m_strings;
    hyString::IString m_locale;
};

// Through the published Loader; the key itself when there is no translation.
hyString::IString tr(const hyString::IString& key);

} // namespace zoRES
