#include "Prepare/Jobs/Inputs.h"

#include "Prepare/Failure.h"
#include "Prepare/Jobs/LayerFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace zoPRP {
namespace {

using Identity = std::pair<dev_t, ino_t>;

// Through links, as a write goes. None for a file that is not there.
std::optional<Identity> identityOf(const hyOS::Filename& file)
{
    struct stat status {};
    if (file.empty() || stat(file.utf8().c_str(), &status) != 0)
        return std::nullopt;
    return Identity(status.st_dev, status.st_ino);
}

// The output itself, and for a folder the images in it that the job puts anew or removes.
std::vector<hyOS::Filename> replacedBy(const hyOS::Filename& output, bool isFolder)
{
    std::vector<hyOS::Filename> replaced{output};
    std::error_code error;
    if (!isFolder || !fs::is_directory(output.utf8(), error))
        return replaced;
    for (const fs::directory_entry& entry : fs::directory_iterator(output.utf8(), error)) {
        const std::string name = entry.path().filename();
        if (LayerFolder::isImageName(name) && !entry.is_directory(error))
            replaced.push_back(output / name);
    }
    return replaced;
}

} // namespace

std::string inputReplacedBy(const hyOS::Filename& output, const std::vector<hyOS::Filename>& inputs,
                            bool isFolder)
{
    std::vector<Identity> read;
    for (const hyOS::Filename& input : inputs) {
        if (const auto identity = identityOf(input))
            read.push_back(*identity);
    }
    for (const hyOS::Filename& file : replacedBy(output, isFolder)) {
        const auto identity = identityOf(file);
        if (identity && std::find(read.begin(), read.end(), *identity) != read.end())
            return file.utf8() + " is an input of this job; choose another output";
    }
    return {};
}

void requireApartFromInputs(const hyOS::Filename& output, const std::vector<hyOS::Filename>& inputs,
                            bool isFolder)
{
    if (std::string refusal = inputReplacedBy(output, inputs, isFolder); !refusal.empty())
        throw Failure(refusal);
}

} // namespace zoPRP
