// hyprocd starts programs for its parent, and tells it when they end. See Protocol.h.
#include "hyprocd/Daemon.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 3 || std::string_view(argv[2]) == "--port") {
        std::puts("hyprocd - Corvel Systems Process Daemon");
        std::puts("This program is not intended to be run directly.");
        return hyprocd::kExitFailure;
    }

    // What is not a number leaves port 0, to which no connection can be made.
    const std::string_view text = argv[2];
    int port = 0;
    std::from_chars(text.data(), text.data() + text.size(), port);
    hyprocd::Daemon(port).run();
}
