// The main road: placed models in, a printer's job out. A filament printer gets a G-code file, a
// resin printer a folder of layer images.
#pragma once

#include "Keel/OS/Filename.h"
#include "Keel/Progress.h"
#include "Prepare/Model.h"
#include "Scene/PrintSetup.h"
#include "Torpedo/ToolpathGen.h"

namespace zoPRP {

struct JobRequest {
    std::vector<Model> models;
    zoDMD::PrintSetup setup; // the profile holds every setting of its technology
    hyOS::Filename output;
    bool wantsPreview = false;
    // Files that the job stands for besides those that the program has read, which it holds the
    // output against itself (see Inputs.h). The output may be none of them.
    std::vector<hyOS::Filename> inputs{};
};

struct Job {
    hyOS::Filename output;
    std::vector<hyOS::Filename> inputs; // those of its request, which a copy may not replace either
    bool isResin = false;
    int numLayers = 0;
    double printTime = 0;      // s
    double materialVolume = 0; // cm³
    double filamentLength = 0; // cm
    double layerHeight = 0;    // cm, of each of a resin job's layers
    // Where the time went, in seconds. Images are written by the threads that draw them, so for
    // those `writing` is only the last step, which puts the folder in place.
    struct {
        double slicing = 0;
        double planning = 0; // toolpaths and operations, or layer images
        double writing = 0;
    } stageTimes;
    // The toolpaths of a filament job, when they were asked for.
    hy::Reference<zoTPD::ToolpathGen> preview;
    // The preview starts a layer at every change of height, so one of the job's may take several.
    // For each of the job's, this is the number of the preview's up to its end.
    std::vector<int> previewEnds;
};

// Throws, and leaves what was at the output as it was, when the job cannot be made or is cancelled.
Job prepareJob(const JobRequest& request, hyUtil::Progress& progress);

// Copies the job's output to another place, under the same rules. The place may be none of the
// files read, nor of the job's inputs, nor of `alsoInputs`.
void saveJobCopy(const Job& job, const hyOS::Filename& destination,
                 const std::vector<hyOS::Filename>& alsoInputs = {});

} // namespace zoPRP
