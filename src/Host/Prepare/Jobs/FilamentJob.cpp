#include "Prepare/Jobs/FilamentJob.h"

#include "Keel/OS/AtomicFile.h"
#include "Prepare/Failure.h"
#include "Prepare/Jobs/GcodeWriter.h"
#include "Prepare/Jobs/Layers.h"
#include "Prepare/Jobs/Regions.h"
#include "Toolpath/Operations/ComputeOpStream.h"
#include "Torpedo/Gcode.h"
#include "Trellis/PropertyList/JSON.h"

#include <algorithm>

namespace zoPRP {
namespace {

using hyUtil::JSON;

constexpr double kSlicingShare = 0.15; // of the progress

zoTPD::Document asDocument(const JSON& json)
{
    return zoPLST::convertFromJSON(json.dump());
}

// The generators read only the profile, so it is given the material's values.
JSON withMaterial(JSON profile, const JSON& material)
{
    constexpr std::pair<const char*, const char*> kKeys[] = {
        {"filament_diameter", "filament_diameter"},
        {"temp_extruder_default", "temp_extrude_default"},
        {"temp_bed", "temp_bed"}};
    for (const auto& [profileKey, materialKey] : kKeys)
        profile.set(profileKey, material[materialKey]);
    return profile;
}

bool printsModel(const zoTLP::Toolpath& toolpath)
{
    return (toolpath.isPerimeter() || toolpath.isFill()) && !toolpath.isRapid() &&
           !toolpath.isRaft() && !toolpath.isSkirtBrim() && !toolpath.isSupport();
}

// The slicing is let go here, before the costly part of the job begins.
std::vector<zoTLP::Region> sliceIntoRegions(const std::vector<Model>& models,
                                            const zoTLP::ProjectSettings& settings)
{
    return regionsOf(*sliceLayers(models, settings.getDbl("profile.layer_height_first"),
                                  settings.getDbl("profile.layer_height")));
}

} // namespace

Job prepareFilamentJob(const JobRequest& request, hyUtil::Progress& progress)
{
    const auto printerType = asDocument(request.setup.printerType);
    const auto profile = asDocument(withMaterial(request.setup.profile, request.setup.material));
    const auto material = asDocument(request.setup.material);
    const auto generator = hy::make<zoTPD::ToolpathGen>(nullptr, printerType, profile, material);
    const zoTLP::ProjectSettings& settings = generator->getProjectSettings();
    requireFit(request.models, request.setup, generator->getRaftHeight());

    hyOS::AtomicFile file(request.output);
    throwIfFailed(file.status());

    progress.setCaption("Slicing");
    std::vector<zoTLP::Region> regions = sliceIntoRegions(request.models, settings);
    const double numSlices = regions.back().layer + 1;
    QZFlow::DynamicConsumer<zoTLP::Region> regionStream;
    regionStream.consume(regions);

    progress.setCaption("Planning toolpaths");
    Job job;
    bool modelPrinted = false;
    GcodeWriter writer(file);
    zoTLP::FabricationMetadata totals;
    const auto onOperation = [&](const zoTLP::Operation& operation, const auto& runningTotals) {
        writer.write(operation);
        totals = runningTotals;
    };
    const auto onLayer = [&](const zoTLP::ToolpathGroup& layer) {
        modelPrinted = modelPrinted || std::any_of(layer.begin(), layer.end(), printsModel);
        if (request.wantsPreview) {
            for (const zoTLP::Toolpath& toolpath : layer)
                generator->visualizeToolpath(toolpath);
        }
        progress.set(kSlicingShare + (1 - kSlicingShare) * ++job.numLayers / numSlices);
    };
    const auto isCancelled = [&] { return progress.cancelled(); };
    if (zoTLP::computeOpStream(settings, regionStream, onOperation, onLayer, isCancelled))
        throw Cancelled();
    if (!modelPrinted)
        throw Failure("The model gives no toolpaths: it is thinner than a bead, or has neither "
                      "perimeters nor fill");
    writer.flush();
    throwIfFailed(file.commit());

    zoTPD::Gcode estimates(generator, printerType, profile, material);
    estimates.setEstimates(totals.extrudeLength, totals.time.total());
    job.output = request.output;
    job.printTime = estimates.getEstimatedPrintTime();
    job.filamentLength = estimates.getEstimatedMaterialLength();
    job.materialVolume = estimates.getEstimatedMaterialVolume();
    job.preview = request.wantsPreview ? generator : nullptr;
    return job;
}

} // namespace zoPRP
