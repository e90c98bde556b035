// The module entry of scene drawing: its scripting exposure and the print-preparation and
// editable-mesh draws. The host calls it, beside the entries of events and animation, before it
// publishes its first document draw; calling it again does nothing more. The images that the draws
// show come from the "Veldt" catalog and the "DMG" library, which the host adds to its loader.
#pragma once

namespace zoDMG {

void initialize();

} // namespace zoDMG
