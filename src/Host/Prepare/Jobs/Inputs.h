// A job never writes over a file that the program reads. The output is held, as the same file on
// disk (see Keel/OS/ReadFiles.h), against every file that the program has read: the script, the
// meshes, the document, the printer, profile and material files, however each was named or
// chosen. A job's own output is the exception, as it is read back to be copied or shown.
#pragma once

#include "Keel/OS/Filename.h"

#include <string>
#include <vector>

namespace zoPRP {

// Why writing a job to `output` would replace a file that the program has read, or one of
// `inputs`, as a line for the user that names the output as it was given; empty when it would not.
// `inputs` are files that a job stands for without the program having read them now: the file of
// a document just saved, a model's file whose mesh the document holds. A folder of layer images
// replaces the images in it too; its other files stay, so they may well be inputs.
std::string inputReplacedBy(const hyOS::Filename& output, const std::vector<hyOS::Filename>& inputs,
                            bool isFolder);

// Throws Failure with that line, before anything has been written.
void requireApartFromInputs(const hyOS::Filename& output, const std::vector<hyOS::Filename>& inputs,
                            bool isFolder);

// Marks what a job has just written at `output` as the program's own, so that reading it back
// leaves it free to be replaced by a later job.
void markAsJobOutput(const hyOS::Filename& output, bool isFolder);

} // namespace zoPRP
