// The module entry of scene drawing: its scripting exposure, the print-preparation and
// editable-mesh draws, and the images that they draw (the "Veldt" catalog and the "DMG" library).
// The host calls it, beside the entries of events and animation, before it makes its resource
// loader and its first document draw; calling it again does nothing more.
#pragma once

namespace zoDMG {

void initialize();

} // namespace zoDMG
