/*
 * Finds the directory of a locale, merges its .arb files into one map and looks texts up there.
 * One bad file discards the whole table, so load() never returns a partly filled one. tr() takes
 * the way through the published Loader instead of a table of its own.
 */
#include "Resources/StringTable.h"

#include "Keel/JSON.h"
#include "Keel/OS/AppOutput.h"
#include "Keel/OS/DirectoryIterator.h"
#include "Resources/Loader.h"
#include "Trellis/Debug.h"
#include "Trellis/Services/CallInfo.h"

#include <algorithm>
#include <optional>

namespace zoRES {

namespace {

using hyString::IString;

std::optional<hyOS::Filename> localeDirectory(const Path& i18n, const IString& locale)
{
    // "fr_FR" names its directory directly, "fr" has to be searched for, and a name with two
    // underscores such as "zh_Hans_CN" gives none.
    const auto separators = std::count(locale.begin(), locale.end(), L'_');
    if (separators == 1)
        return i18n.file(locale);
    if (separators == 0 && !locale.empty()) {
        for (const auto& entry : hyOS::DirectoryIterator(i18n.getPath())) {
            if (entry.isDirectory && entry.path.basename().find(locale + L"_") != IString::npos)
                return entry.path;
        }
    }
    return std::nullopt;
}

} // namespace

hy::Reference<StringTable> StringTable::load(Loader& loader, const IString& locale)
{
    const auto directory = localeDirectory(loader.getLanguageResourcePath(), locale);
    if (!directory)
        return nullptr;

    hy::Reference<StringTable> table;
    for (const auto& entry : hyOS::DirectoryIterator(*directory / "StringTables")) {
        if (!entry.isFile || entry.path.baseSuffix() != L"arb")
            continue;
        // Made only at the first .arb file, so a directory without any gives null.
        if (!table)
            table = hy::make<StringTable>(locale);
        const char* path = entry.path.utf8().c_str();
        hyOS::AppOutput::getInstance()(0, "loading string table file: %s\n", path);
        if (!table->addFile(entry.path)) {
            zoSupport::zo_printf("failed to load string table file: %s\n", path);
            return nullptr;
        }
    }
    return table;
}

bool StringTable::addFile(const hyOS::Filename& file)
{
    const auto unusable = [&] {
        zoSupport::zo_printf("exception loading string table %s\n", file.utf8().c_str());
        return false;
    };

    std::string text;
    if (hyOS::readFile(file, text))
        return unusable();
    hyUtil::Error malformed;
    const auto document = hyUtil::JSON::parse(text, malformed);
    for (const auto& [key, value] : document.members()) {
        // Notes are skipped before the type check because their values may be objects.
        if (hyString::startsWith(key, "@"))
            continue;
        // Strings added before this point stay in the map, but load() then drops the table.
        if (!value.isString())
            return unusable();
        // emplace leaves an existing key alone, which is what lets the first file win.
        m_strings.emplace(hyString::asIString(key), hyString::asIString(value.get<std::string>()));
    }
    // An object without members counts as a failure, while one that holds only notes passes.
    return !document.members().empty();
}

IString StringTable::operator[](const IString& key) const
{
    const auto found = m_strings.find(key);
    return found == m_strings.end() ? IString() : found->second;
}

IString tr(const IString& key)
{
    const auto* loader = zoSupport::ci().find<Loader>();
    return loader ? loader->translate(key) : key;
}

} // namespace zoRES
