// The files in a ZIP archive that is held in memory and trusted in nothing.
#pragma once

#include "Trellis/UnpackLimit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace zoPRP {

// One file of an archive, unpacked piece by piece as it is read. It must not outlive its archive.
class ZipPart {
public:
    // Fills the buffer with at most `size` bytes and returns their count; 0 at the end. Throws
    // once more comes than the file claims, or at its end when less came or its checksum is wrong.
    size_t read(char* buffer, size_t size);

private:
    friend class ZipPackage;
    ZipPart(zip_file* file, std::string name, uint64_t size);

    std::unique_ptr<zip_file, int (*)(zip_file*)> m_file;
    std::string m_name;
    uint64_t m_size; // bytes, as the archive claims
    uint64_t m_read = 0;
};

// Everything here throws FormatError.
class ZipPackage {
public:
    // The bytes must outlive the package.
    explicit ZipPackage(std::string_view bytes);

    // Case does not matter in a name, nor does a leading slash. A file is refused when it claims
    // to unpack to more than the archive's `UnpackLimit` allows, counting the files opened so far.
    ZipPart open(const std::string& name);

private:
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
    hyZip::UnpackLimit m_limit;
};

} // namespace zoPRP
