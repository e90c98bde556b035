// A job never writes over a file that it reads. The output is held against each input as the same
// file on disk, by device and inode, so that "./", "..", an absolute path and any link are caught
// alike.
#pragma once

#include "Keel/OS/Filename.h"

#include <string>
#include <vector>

namespace zoPRP {

// Why writing a job to `output` would replace one of `inputs`, as a line for the user that names
// the output as it was given; empty when it would not. A folder of layer images replaces the
// images in it too; its other files stay, so they may well be inputs.
std::string inputReplacedBy(const hyOS::Filename& output, const std::vector<hyOS::Filename>& inputs,
                            bool isFolder);

// Throws Failure with that line, before anything has been written.
void requireApartFromInputs(const hyOS::Filename& output, const std::vector<hyOS::Filename>& inputs,
                            bool isFolder);

} // namespace zoPRP
