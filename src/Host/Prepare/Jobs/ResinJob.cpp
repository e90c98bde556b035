/*
 * Slices the models, draws each slice to an image in a staged folder and then sums up the job. The
 * numbers of the profile and printer type that are read here are checked first, so that a bad one
 * fails before any slicing. The slicing outlives the drawing, as its areas give the material
 * volume at the end. Failures and cancelling leave by exception, which passes over the commit.
 */
#include "Prepare/Jobs/ResinJob.h"

#include "Keel/OS/StopWatch.h"
#include "Keel/Thread/TaskQueue.h"
#include "Prepare/Failure.h"
#include "Prepare/Jobs/LayerFolder.h"
#include "Prepare/Jobs/Layers.h"
#include "Slicer/Raster/RasterizeTask.h"

#include <mutex>

namespace zoPRP {
namespace {

using hyUtil::JSON;

// Slicing sets it at one go, and the images divide the other 0.6 evenly: with 300 layers, each
// adds 0.002.
constexpr double kSlicingShare = 0.4;  // of the progress
constexpr int kMaxImageSide = 1 << 15; // pixels

// The comparison is negated as a whole so that NaN, for which every comparison is false, is
// refused along with zero and negative numbers. The limit itself still passes.
double positiveNumber(const JSON& document, const std::string& documentName, const std::string& key,
                      double limit = HUGE_VAL)
{
    const JSON& value = document[key];
    if (!value.isNumber() || !(value.get<double>() > 0 && value.get<double>() <= limit))
        throw Failure("The " + documentName + " needs a sensible number under \"" + key + "\"");
    return value.get<double>();
}

// The rasteriser reads the printer's resolution from among the profile's settings.
JSON imageSettings(const zoDMD::PrintSetup& setup)
{
    JSON settings = setup.profile;
    const JSON& capabilities = setup.printerType["printer_capabilities"];
    for (const char* key : {"img_width", "img_height"})
        settings.set(key, positiveNumber(capabilities, "printer type", key, kMaxImageSide));
    return settings;
}

// The sum over the slices, in cm².
double solidArea(const zoSLC::Slicing& slicing)
{
    // The shoelace formula, starting from the last point so that the closing edge counts. The sign
    // comes from `ccw()` and not from the sum, so clockwise contours are taken away: a square of
    // side 2 with a clockwise hole of side 1 gives 8 / 2 - 2 / 2 = 3.
    double area = 0;
    for (int i = 0; i < slicing.numSlices(); ++i) {
        zoSLC::forEachContour(slicing.getSlice(i), [&](const zoSLC::Path& contour) {
            double doubled = 0;
            hyLinear::Point previous = contour.points().back();
            for (const hyLinear::Point point : contour.points()) {
                doubled += previous.x * point.y - point.x * previous.y;
                previous = point;
            }
            area += (contour.ccw() ? 0.5 : -0.5) * std::abs(doubled);
        });
    }
    return area;
}

void writeImages(const zoSLC::Slicing& slicing, const JSON& printerType, const JSON& settings,
                 LayerFolder& folder, hyUtil::Progress& progress)
{
    std::mutex progressMutex;
    // Captures by reference, so the batch must be done with it before this function returns. The
    // lock guards the progress alone, and the file is written before it is taken, so that threads
    // need not wait for each other's writes.
    const auto onImage = [&](int layer, hy::Reference<hyThread::Buffer> image) {
        if (!image)
            throw Failure("Cannot encode the image of layer " + std::to_string(layer));
        folder.write(layer, image->view());
        const std::lock_guard lock(progressMutex);
        progress.add((1 - kSlicingShare) / slicing.numSlices());
        throwIfCancelled(progress);
    };
    auto batch = hyUtil::ThreadedTaskQueue::get().openBatch();
    batch.add(std::make_unique<zoSLC::RasterizeTask>(&slicing, onImage, printerType, settings));
    batch.run();
}

} // namespace

Job prepareResinJob(const JobRequest& request, hyUtil::Progress& progress)
{
    const zoDMD::PrintSetup& setup = request.setup;
    const double height = positiveNumber(setup.profile, "profile", "layer_height");
    const double layerTime = positiveNumber(setup.printerType["printer_capabilities"],
                                            "printer type", "seconds_per_layer");
    const JSON settings = imageSettings(setup);
    requireFit(request.models, setup);
    LayerFolder folder(request.output, hyOS::StagedPath::Role::Output);

    hyOS::StopWatch watch;
    watch.start();
    progress.setCaption("Slicing");
    const auto slicing = sliceLayers(request.models, height, height);
    const double sliced = watch.check();
    progress.set(kSlicingShare);
    throwIfCancelled(progress);

    progress.setCaption("Drawing layers");
    writeImages(*slicing, setup.printerType, settings, folder, progress);
    const double drawn = watch.check();
    // Reached only when no image has failed and nobody has cancelled.
    folder.commit();

    Job job;
    job.output = request.output;
    job.isResin = true;
    job.numLayers = slicing->numSlices();
    job.layerHeight = height;
    job.printTime = job.numLayers * layerTime;
    // All layers are equally thick, so the areas can be summed first and multiplied once.
    job.materialVolume = solidArea(*slicing) * height;
    // The watch runs on from the start, so stages are differences. The last covers the commit and
    // the measuring of the area.
    job.stageTimes = {sliced, drawn - sliced, watch.check() - drawn};
    return job;
}

} // namespace zoPRP
