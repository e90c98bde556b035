// The module entry of the scene view: its scripting exposure, its mesh and printer draws, and the
// images that it draws (the "Veldt" catalog and the "DMG" library). Call it before the host makes
// its resource loader and its first document draw; calling it again does nothing more.
#pragma once

namespace zoDMG {

void initialize();

} // namespace zoDMG
