// Memory that the system's display libraries keep until the process ends: Mesa's drivers, D-Bus and
// WebKit. Include this in one source file of a test program that opens windows, so that the leak
// checker reports only our own.
#pragma once

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt5WebKit.so\n"
           "leak:libfontconfig.so\n";
}
