// The desktop application.

#include "Keel/OS/Heap.h"
#include "Keel/OS/Locale.h"
#include "Layerdesk/Shell/VeldtApp.h"

#include <csignal>

int main(int argc, char* argv[])
{
    hyOS::growHeapsInLargeSteps();
    hyOS::Locale::setNative(hyOS::appLocale());
    // A file that passes the size limit is then a failed write like any other.
    std::signal(SIGXFSZ, SIG_IGN);
    zoQ::VeldtApp application;
    return application.exec(argc, argv);
}
