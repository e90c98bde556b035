// A directory, which need not exist.
#pragma once

#include "Keel/OS/Filename.h"

#include <vector>

namespace zoRES {

class Path {
public:
    explicit Path(hyString::IString path) : m_path(std::move(path)) {}

    static hyString::IString join(const hyString::IString& a, const hyString::IString& b)
    {
        return hyOS::Filename::join(a, b);
    }

    const hyString::IString& getPath() const { return m_path; }
    hyOS::Filename file(const hyString::IString& name) const { return join(m_path, name); }

    // Appends the path of every entry, sorted by name.
    void files(std::vector<hyOS::Filename>& paths) const;
    std::vector<hyString::IString> getFileNames() const;

private:
    hyString::IString m_path;
};

} // namespace zoRES
