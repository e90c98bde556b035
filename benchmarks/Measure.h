// Runs one job in a process of its own and measures it from outside.
#pragma once

#include <array>
#include <string>

struct JobCase {
    std::string meshFile;
    std::string printer;
    std::string supports;
};

struct Measurement {
    double wallTime = 0;            // s
    double processorTime = 0;       // s, of all threads together
    double peakMemory = 0;          // MiB
    std::array<double, 5> stages{}; // s: read, slice, supports, toolpaths or images, write
};

// Throws std::runtime_error when the job fails.
Measurement measure(const JobCase& job, bool oneCore);
