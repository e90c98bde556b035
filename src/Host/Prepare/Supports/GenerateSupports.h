// Takes a model through the stages of support generation: overhangs, contact points, the height
// field, trees or posts, and their mesh.
#pragma once

#include "Keel/Progress.h"
#include "Prepare/Model.h"
#include "Scene/PrintSetup.h"
#include "Scene/Supports.h"

namespace zoPRP {

enum class SupportKind { Tree, Posts };

// From "tree" or "posts"; throws Failure for any other name.
SupportKind supportKindNamed(const std::string& name);

// For the model where it is placed, with the settings of the profile. The result always has regions
// and a graph, and has a mesh unless nothing needs support. Throws Failure for a model that hangs
// above the plate and gets no support at all, and when cancelled.
zoDMD::Supports generateSupports(const Model& model, const zoDMD::PrintSetup& setup,
                                 SupportKind kind, hyUtil::Progress& progress);

} // namespace zoPRP
