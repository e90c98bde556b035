// Resource libraries as Lua files. resources/Resources/Resources.lua defines and explains the
// language that they are written in.
#pragma once

#include "Keel/OS/Filename.h"
#include "Resources/Library/Library.h"

namespace zoRES {

class Loader;

// Runs the file as a program and returns the last library that it declared, even if it failed
// later; null if it declared none. Errors are printed.
hy::Reference<Library> parseLuaFile(const hyOS::Filename& file, Loader& loader);

// Writes the image libraries only. False after any failure to write.
bool outputLuaFile(const hyOS::Filename& file, hy::Reference<Library> library);

} // namespace zoRES
