#include "Prepare/Jobs/Job.h"

#include "Keel/OS/AtomicFile.h"
#include "Prepare/Failure.h"
#include "Prepare/Jobs/FilamentJob.h"
#include "Prepare/Jobs/Inputs.h"
#include "Prepare/Jobs/LayerFolder.h"
#include "Prepare/Jobs/PrinterLimits.h"
#include "Prepare/Jobs/ResinJob.h"

#include <algorithm>

namespace zoPRP {
namespace {

// Fills lay their lines out from the corner of the bed, in single precision: on a larger bed the
// lines near the middle lose their places, and whole layers their fill.
constexpr double kLargestBedSide = 1000; // cm

std::string contentsOf(const hyOS::Filename& file)
{
    std::string bytes;
    throwIfFailed(hyOS::readFile(file, bytes));
    return bytes;
}

} // namespace

Job prepareJob(const JobRequest& request, hyUtil::Progress& progress)
{
    if (request.models.empty())
        throw Failure("There is nothing to print");
    requireSetupWithinLimits(request.setup);
    if (request.setup.buildVolume().isEmpty())
        throw Failure("The printer type needs three positive numbers under \"bed_size\"");
    const auto size = request.setup.buildVolume().size();
    if (std::max({size.x, size.y, size.z}) > kLargestBedSide)
        throw Failure("The printer type's \"bed_size\" is larger than 10 m");
    requireApartFromInputs(request.output, request.inputs, request.setup.isDLP());
    // A job cancelled before it starts has nothing to clear away.
    throwIfCancelled(progress);

    Job job = request.setup.isDLP() ? prepareResinJob(request, progress)
                                    : prepareFilamentJob(request, progress);
    markAsJobOutput(request.output, request.setup.isDLP());
    job.inputs = request.inputs;
    progress.set(1);
    return job;
}

void saveJobCopy(const Job& job, const hyOS::Filename& destination,
                 const std::vector<hyOS::Filename>& alsoInputs)
{
    std::vector<hyOS::Filename> inputs = job.inputs;
    inputs.insert(inputs.end(), alsoInputs.begin(), alsoInputs.end());
    requireApartFromInputs(destination, inputs, job.isResin);
    if (!job.isResin) {
        throwIfFailed(hyOS::writeFile(destination, contentsOf(job.output)));
    } else {
        LayerFolder folder(destination);
        for (int layer = 0; layer < job.numLayers; ++layer)
            folder.write(layer, contentsOf(job.output / LayerFolder::imageName(layer)));
        folder.commit();
    }
    markAsJobOutput(destination, job.isResin);
}

} // namespace zoPRP
