/*
 * Starts each child through posix_spawnp, with one set of spawn attributes prepared in the
 * constructor and shared by every start.
 */
#include "Keel/OS/ProcessManager.h"

#include "Keel/OS/File.h"

#include <spawn.h>
#include <unistd.h>

#include <csignal>

namespace hyOS {
namespace {

class PosixProcessManager : public ProcessManager {
public:
    PosixProcessManager()
    {
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_init(&m_attributes);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        // Without this flag the empty mask set above is ignored and the child inherits the mask of
        // the calling thread.
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK);
    }

    ~PosixProcessManager() override { posix_spawnattr_destroy(&m_attributes); }

    hyUtil::Error start(const std::vector<hyString::IString>& arguments, const Filename& program,
                        int& processId) override
    {
        std::vector<std::string> texts{program.utf8()};
        for (const hyString::IString& argument : arguments)
            texts.push_back(hyString::asUTF8(argument));
        // These pointers lead into the strings of `texts`, so they are gathered only once that
        // vector has stopped growing: growth could move the characters.
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);

        pid_t child = 0;
        // The cause is the returned value, as posix_spawnp does not promise to set errno.
        if (const int cause =
                posix_spawnp(&child, argv[0], nullptr, &m_attributes, argv.data(), environ))
            return hyUtil::Error(cause, fileError("start", program, cause).message());
        processId = child;
        return {};
    }

private:
    posix_spawnattr_t m_attributes;
};

} // namespace

std::unique_ptr<ProcessManager> createProcessManager()
{
    return std::make_unique<PosixProcessManager>();
}

} // namespace hyOS
