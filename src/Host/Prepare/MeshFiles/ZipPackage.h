// The files in a ZIP archive that is held in memory and trusted in nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct zip;

namespace zoPRP {

// Everything here throws FormatError.
class ZipPackage {
public:
    // The bytes must outlive the package.
    explicit ZipPackage(std::string_view bytes);

    // Case does not matter in a name, nor does a leading slash.
    std::string read(const std::string& name) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
    size_t m_size; // bytes
};

} // namespace zoPRP
