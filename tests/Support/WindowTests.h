// For test programs that open windows. Mesa's software driver keeps memory until the process ends,
// and is unloaded before the leak checker looks, which then names whatever library took its place;
// those reports cannot be told from ours. Such programs are checked for every other fault, but not
// for leaks. Include this in one source file of the program.
#pragma once

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
