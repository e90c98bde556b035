// Property lists as Lua files:
//
//     plist(dict("name", "Draft", "speeds", array(1, 2.5)))
//
// What is written reads back equal, except that null entries are left out.
#pragma once

#include "Keel/OS/Filename.h"
#include "Trellis/PropertyList/Item.h"

namespace zoRES {

// Runs the file as a program and returns the item of its last `plist` call, even if it failed
// later; null if there was none. Errors are printed.
hy::Reference<zoPLST::Item> readPListProperties(const hyString::IString& path);

// Two layouts of the same text. False, with the old file left in place, after any failure to write
// and for a tree that is nested more deeply than Lua can read.
bool writePListProperties(const hyString::IString& path, hy::Reference<const zoPLST::Item> item);
bool outputLuaPListFile(const hyOS::Filename& file, hy::Reference<zoPLST::Item> item);

} // namespace zoRES
