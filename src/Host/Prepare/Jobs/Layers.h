// Cuts models into the layers in which they are printed.
#pragma once

#include "Prepare/Model.h"
#include "Scene/PrintSetup.h"
#include "Slicer/Slicing.h"

namespace zoPRP {

// Throws Failure, naming the model, when one lies outside the build volume after being raised by
// `lift` (cm). The toolpath generator would flatten it against the walls without a word.
void requireFit(const std::vector<Model>& models, const zoDMD::PrintSetup& setup, double lift = 0);

// Slice i is cut through the middle of printed layer i, counted from the plate. Heights are in cm.
// Throws Failure when no slice holds anything.
hy::Reference<zoSLC::Slicing> sliceLayers(const std::vector<Model>& models, double firstHeight,
                                          double height);

} // namespace zoPRP
