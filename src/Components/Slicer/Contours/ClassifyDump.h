// For debugging: writes paths out as the source text of a test that classifies them.
#pragma once

#include "Keel/OS/Filename.h"
#include "Slicer/PathNode.h"

namespace zoSLC {

// Both do nothing when the file cannot be written.
void turnClassifyPathsUnitTest(const PathList& paths, const hyOS::Filename& fileName);
void turnClassifyPathsUnitTest(const hy::Reference<PathNode>& tree, const hyOS::Filename& fileName);

} // namespace zoSLC
