/*
 * Prepares a filament print from models to a finished G-code file: it slices them into regions,
 * streams these through the toolpath planner, and writes each operation as it comes. ToolpathRun
 * receives the planner's callbacks and gathers the totals, layer count and preview on the way, so
 * the toolpaths need not be kept for a second pass. Failure and cancellation leave as exceptions,
 * and the output is committed only after a complete run.
 */
#include "Prepare/Jobs/FilamentJob.h"

#include "Keel/OS/AtomicFile.h"
#include "Keel/OS/StopWatch.h"
#include "Prepare/Failure.h"
#include "Prepare/Jobs/GcodeWriter.h"
#include "Prepare/Jobs/Layers.h"
#include "Prepare/Jobs/Regions.h"
#include "Toolpath/Operations/ComputeOpStream.h"
#include "Toolpath/Settings/SettingRecords.h"
#include "Torpedo/Gcode.h"
#include "Trellis/PropertyList/JSON.h"

#include <algorithm>

namespace zoPRP {
namespace {

using hyUtil::JSON;

constexpr double kSlicingShare = 0.15; // of the progress

zoTPD::Document asDocument(const JSON& json)
{
    // The converter takes JSON as text, hence the detour through dump.
    return zoPLST::convertFromJSON(json.dump());
}

// The generators read only the profile, so it is given the material's values.
JSON withMaterial(JSON profile, const JSON& material)
{
    // Each pair is the profile's key, then the material's; the two spell the extruder temperature
    // differently.
    constexpr std::pair<const char*, const char*> kKeys[] = {
        {"filament_diameter", "filament_diameter"},
        {"temp_extruder_default", "temp_extrude_default"},
        {"temp_bed", "temp_bed"}};
    for (const auto& [profileKey, materialKey] : kKeys)
        profile.set(profileKey, material[materialKey]);
    return profile;
}

// Raft and support can be fill too, so being a perimeter or fill is not enough to count as the
// model itself.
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

// The regions of a job as the source of its stream, which reads each once: it is handed the region
// itself, so that no copy is held beside it while the layers wait to be connected.
class RegionsGivenAway {
public:
    class Reader {
    public:
        explicit Reader(std::vector<zoTLP::Region>::iterator at) : m_at(at) {}

        zoTLP::Region& operator*() const { return *m_at; }
        // Leaves a moved-from region behind, so the source is good for a single pass.
        zoTLP::Region take() { return std::move(*m_at); }

        Reader& operator++()
        {
            ++m_at;
            return *this;
        }

        bool operator==(const Reader& other) const { return m_at == other.m_at; }
        bool operator!=(const Reader& other) const { return m_at != other.m_at; }

    private:
        std::vector<zoTLP::Region>::iterator m_at;
    };

    explicit RegionsGivenAway(std::vector<zoTLP::Region> regions) : m_regions(std::move(regions)) {}

    Reader begin() { return Reader(m_regions.begin()); }
    Reader end() { return Reader(m_regions.end()); }

private:
    std::vector<zoTLP::Region> m_regions;
};

// The generator's run over the regions of one job, and what it adds up to.
class ToolpathRun {
public:
    ToolpathRun(zoTPD::ToolpathGen& generator, hyOS::IOStream& output, bool wantsPreview,
                hyUtil::Progress& progress)
        : m_generator(generator), m_writer(output), m_wantsPreview(wantsPreview),
          m_progress(progress)
    {}

    void run(std::vector<zoTLP::Region> regions)
    {
        // The raft's layers come on top of the sliced ones.
        const auto& settings = m_generator.getProjectSettings();
        // The last region must be of the highest layer, as the count is taken from it. Layers
        // count from 0: a last layer of 99 and 3 raft layers make 103 due.
        m_numLayersDue =
            regions.back().layer + 1 + int(zoTLP::constructRaftSettings(settings).numRaftLayers);
        // Declared before the stream and so destroyed after it, since the readers point into this
        // object's vector.
        RegionsGivenAway source(std::move(regions));
        QZFlow::DynamicConsumer<zoTLP::Region> stream;
        stream.consume(source);
        const hyUtil::Error stopped = zoTLP::computeOpStream(
            settings, stream,
            [this](const auto& operation, const auto& sums) { onOperation(operation, sums); },
            [this](const auto& layer) { onLayer(layer); },
            [this] { return m_progress.cancelled(); });
        // Tested before the check for a printed model, so that a run cancelled early is not
        // reported as a model without toolpaths.
        if (stopped)
            throw Cancelled();
        if (!m_modelPrinted)
            throw Failure("The model gives no toolpaths: it is thinner than a bead, or has neither "
                          "perimeters nor fill");
        // Whatever the writer still holds must reach the file before the caller commits it.
        m_writer.flush();
    }

    const zoTLP::FabricationMetadata& totals() const { return m_totals; }
    int numLayers() const { return m_numLayers; }
    const std::vector<int>& previewEnds() const { return m_previewEnds; }
    double writingTime() const { return m_writingWatch.check(); }

private:
    void onOperation(const zoTLP::Operation& operation, const zoTLP::FabricationMetadata& totals)
    {
        // Writing happens in the midst of planning, so it is timed by itself and subtracted from
        // the planning time later.
        m_writingWatch.start();
        m_writer.write(operation);
        m_writingWatch.stop();
        // The sums are running totals, so the last operation's are those of the whole job.
        m_totals = totals;
    }

    void onLayer(const zoTLP::ToolpathGroup& layer)
    {
        // One such toolpath in any layer is enough; a job of nothing but raft, skirt or support
        // leaves this false and fails.
        m_modelPrinted = m_modelPrinted || std::any_of(layer.begin(), layer.end(), printsModel);
        if (m_wantsPreview) {
            for (const zoTLP::Toolpath& toolpath : layer)
                m_generator.visualizeToolpath(toolpath);
            // The count so far, not this layer's own: layers that add 1 and then 2 preview layers
            // give the ends 1 and 3, as ToolpathPreview expects them.
            m_previewEnds.push_back(m_generator.numLayers());
        }
        // Runs on from the slicing's share: after 50 of 100 layers it is 0.15 + 0.85 * 50 / 100 =
        // 0.575. The product is a double before the division, so no fraction is lost.
        m_progress.set(kSlicingShare + (1 - kSlicingShare) * ++m_numLayers / m_numLayersDue);
    }

    zoTPD::ToolpathGen& m_generator;
    GcodeWriter m_writer;
    bool m_wantsPreview;
    hyUtil::Progress& m_progress;
    zoTLP::FabricationMetadata m_totals;
    hyOS::StopWatch m_writingWatch;
    int m_numLayersDue = 0;
    int m_numLayers = 0;
    std::vector<int> m_previewEnds;
    bool m_modelPrinted = false;
};

} // namespace

Job prepareFilamentJob(const JobRequest& request, hyUtil::Progress& progress)
{
    const auto printerType = asDocument(request.setup.printerType);
    const auto profile = asDocument(withMaterial(request.setup.profile, request.setup.material));
    const auto material = asDocument(request.setup.material);
    const auto generator = hy::make<zoTPD::ToolpathGen>(nullptr, printerType, profile, material);
    // Checked with the raft's height included, and before the output is opened or any slicing is
    // done.
    requireFit(request.models, request.setup, generator->getRaftHeight());
    hyOS::AtomicFile file(request.output, hyOS::StagedPath::Role::Output);
    throwIfFailed(file.status());

    hyOS::StopWatch watch;
    watch.start();
    progress.setCaption("Slicing");
    auto regions = sliceIntoRegions(request.models, generator->getProjectSettings());
    const double sliced = watch.check();

    progress.setCaption("Planning toolpaths");
    ToolpathRun toolpaths(*generator, file, request.wantsPreview, progress);
    toolpaths.run(std::move(regions));
    // Slicing and planning together, without writing: 10 s on the watch with 3 s of writing gives
    // 7.
    const double planned = watch.check() - toolpaths.writingTime();
    throwIfFailed(file.commit());

    // The planner's totals of length and time go in, and the job's printing time, filament length
    // and volume are read back below.
    zoTPD::Gcode estimates(generator, printerType, profile, material);
    estimates.setEstimates(toolpaths.totals().extrudeLength, toolpaths.totals().time.total());

    Job job;
    job.output = request.output;
    job.numLayers = toolpaths.numLayers();
    job.printTime = estimates.getEstimatedPrintTime();
    job.filamentLength = estimates.getEstimatedMaterialLength();
    job.materialVolume = estimates.getEstimatedMaterialVolume();
    // With 2 s of slicing, 7 s planned and 10.5 s at the end, the stages are 2, 5 and 3.5 s; the
    // last covers writing, commit and estimates.
    job.stageTimes = {sliced, planned - sliced, watch.check() - planned};
    // The generator itself holds the visualized layers, so it is handed on with the job; without a
    // preview it is let go and the ends stay empty.
    job.preview = request.wantsPreview ? generator : nullptr;
    job.previewEnds = toolpaths.previewEnds();
    return job;
}

} // namespace zoPRP
