/*
 * Moves images between files, memory blocks and the codecs, and works out the user's directories
 * from the environment. Files are read and written whole, so a codec deals only with bytes in
 * memory. A directory lookup falls back in steps: the XDG variable, then a default below the home
 * directory, with the temporary directory standing in for a home that HOME does not give. Keel's
 * file calls return something true on failure, which is why their tests read inverted.
 */
#include "Resources/Platform/DesktopImageIO.h"

#include "Keel/OS/AtomicFile.h"
#include "Resources/Platform/Codecs.h"
#include "Trellis/Environment.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace zoRES {

namespace {

constexpr float kSavedJPEGQuality = 0.9f;

// Empty unless the variable holds an absolute path, as the XDG rules demand.
hyOS::Filename directoryFromEnvironment(const char* variable)
{
    // An unset variable is null and an empty one starts with its terminator, so both give the
    // empty result, as does a relative path such as "data".
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

hyOS::Filename homeDirectory()
{
    const hyOS::Filename home = directoryFromEnvironment("HOME");
    return home.empty() ? hyOS::getTempDirectory() : home;
}

hyOS::Filename baseDirectory(const char* variable, const char* defaultInHome)
{
    const hyOS::Filename directory = directoryFromEnvironment(variable);
    return directory.empty() ? homeDirectory() / defaultInHome : directory;
}

hyOS::Filename configDirectory()
{
    return baseDirectory("XDG_CONFIG_HOME", ".config");
}

// The desktop's own, translated, folder: a line XDG_DOCUMENTS_DIR="$HOME/Dokumente". Or empty.
hyOS::Filename configuredDocumentsDirectory()
{
    constexpr std::string_view kPrefix = "XDG_DOCUMENTS_DIR=\"";
    std::string settings;
    if (hyOS::readFile(configDirectory() / "user-dirs.dirs", settings))
        return {};
    for (const std::string& line : hyUtil::split(settings, '\n')) {
        // A line with no closing quote is skipped: rfind then stops at the prefix's own quote,
        // index 18, which is below the prefix's size of 19. For "$HOME/Dokumente" the closing
        // quote is at 34, so 15 characters are taken.
        if (hyString::startsWith(line, kPrefix) && line.rfind('"') >= kPrefix.size()) {
            const std::string path = line.substr(kPrefix.size(), line.rfind('"') - kPrefix.size());
            return hyString::replaceAll(path, "$HOME", homeDirectory().utf8());
        }
    }
    return {};
}

// The view borrows the caller's memory, which must stay alive until decoding is done.
std::string_view asBytes(const unsigned char* data, unsigned int size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The block comes from new[] and belongs to the caller. On empty or oversized input `data` and
// `size` keep the values they came with.
void handOver(const std::string& bytes, unsigned char*& data, unsigned int& size)
{
    if (bytes.empty() || bytes.size() > UINT_MAX)
        return;
    data = new unsigned char[bytes.size()];
    size = static_cast<unsigned int>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data);
}

} // namespace

hy::Reference<hyImage::Image> DesktopImageIO::load(const hyString::IString& path)
{
    std::string bytes;
    if (hyOS::readFile(path, bytes))
        return nullptr;
    const auto png = codecs::decodePNG(bytes);
    return png ? png : codecs::decodeJPEG(bytes);
}

bool DesktopImageIO::save(hy::Reference<hyImage::Image> image, const hyString::IString& path)
{
    if (!image)
        return false;
    // Lower case makes "Photo.JPG" a JPEG too.
    const std::string suffix =
        hyString::toLowerCase(hyString::asUTF8(hyOS::Filename(path).baseSuffix()));
    const std::string bytes = suffix == "jpg" || suffix == "jpeg"
                                  ? codecs::encodeJPEG(*image, kSavedJPEGQuality)
                                  : codecs::encodePNG(*image);
    // A failed encoding is caught before the file is opened for writing, so it leaves an existing
    // file as it was.
    return !bytes.empty() && !hyOS::writeFile(path, bytes);
}

hyString::IString DesktopImageIO::getDocumentsDirectory()
{
    for (const auto& directory : {configuredDocumentsDirectory(), homeDirectory() / "Documents"}) {
        // An unconfigured directory is empty and so not absolute, which moves the search on to the
        // next candidate.
        if (directory.isAbsolute() && hyOS::doesFileExist(directory))
            return directory.name();
    }
    return homeDirectory().name();
}

hyString::IString DesktopImageIO::getAppSupportDirectory()
{
    return (baseDirectory("XDG_DATA_HOME", ".local/share") / zoSupport::getProductName()).name();
}

hyString::IString DesktopImageIO::getTemporaryDirectory()
{
    return hyOS::getTempDirectory();
}

hyString::IString DesktopImageIO::getPrefsDirectory()
{
    return (configDirectory() / zoSupport::getProductName()).name();
}

void DesktopImageIO::createPNGData(hy::Reference<hyImage::Image> image, unsigned char*& data,
                                   unsigned int& size)
{
    if (image)
        handOver(codecs::encodePNG(*image), data, size);
}

hy::Reference<hyImage::Image> DesktopImageIO::readPNGData(const unsigned char* data,
                                                          unsigned int size)
{
    return codecs::decodePNG(asBytes(data, size));
}

void DesktopImageIO::createJPEGData(hy::Reference<hyImage::Image> image, unsigned char*& data,
                                    unsigned int& size, float quality)
{
    if (image)
        handOver(codecs::encodeJPEG(*image, quality), data, size);
}

hy::Reference<hyImage::Image> DesktopImageIO::readJPEGData(const unsigned char* data,
                                                           unsigned int size)
{
    return codecs::decodeJPEG(asBytes(data, size));
}

} // namespace zoRES
