#include "Prepare/Jobs/Inputs.h"

#include "Keel/OS/ReadFiles.h"
#include "Prepare/Failure.h"
#include "Prepare/Jobs/LayerFolder.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace zoPRP {
namespace {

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
    std::vector<hyOS::FileIdentity> named;
    for (const hyOS::Filename& input : inputs) {
        if (const auto identity = hyOS::identityOf(input))
            named.push_back(*identity);
    }
    for (const hyOS::Filename& file : replacedBy(output, isFolder)) {
        const auto identity = hyOS::identityOf(file);
        if (identity && (hyOS::hasBeenRead(*identity) ||
                         std::find(named.begin(), named.end(), *identity) != named.end()))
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

// What counts as read. Every file that the program opened for reading counts, whoever wrote it and
// whatever read it, but for a job's own output: the program reads that back to copy it (Save Job,
// saveCopy) or to show it, and a script may make two jobs to the same output, or the window save a
// job twice. A job's output is marked as its own as it is written, and the mark holds for that
// file alone: a file that another program puts in its place, or that the program writes in any
// other way, such as a document or a profile, is not marked.
void markAsJobOutput(const hyOS::Filename& output, bool isFolder)
{
    for (const hyOS::Filename& file : replacedBy(output, isFolder))
        hyOS::markAsOwn(file);
}

} // namespace zoPRP
