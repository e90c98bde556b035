// One SIGINT or SIGTERM ends the program at once, wherever it stands: waiting on input, reading,
// in the middle of a job. Only one thread of its own hears the signal. It removes every file and
// folder that a writer had begun and not yet put in place (a StagedPath), so that what was there
// before stays as it was, and ends the program by the signal, as the signal itself would have.
// The work itself never looks for a stop.
//
// Writers name what they begin and the step that puts it in place; the stop comes either before
// such a step or after it, never in the middle:
//
//     hyOS::StagedPath staged([&] { return createWorkingFile(); });
//     ...
//     staged.commit([&] { return renameIntoPlace(); });
#pragma once

#include "Keel/OS/Filename.h"

#include <functional>

namespace hyOS {

// Call once at start-up; children that the program starts get the signals' usual actions.
void stopOnSignals();

// For a run that ends once its output is in place, with no more than a summary of it: a stop that
// comes after the output is in place lets the run end by itself, as a finished run does, since
// there is nothing left to stop. A second stop then ends it at once.
void endRunWithItsOutput();

class StagedPath {
public:
    enum class Role {
        Part,   // of any work, such as a saved document or a copy
        Output, // the output of the run (see endRunWithItsOutput)
    };

    StagedPath() = default;
    // Runs `create`, which makes a file or folder and gives its path (or an empty one when it made
    // none), and names the path to the stop in the same step.
    explicit StagedPath(const std::function<Filename()>& create, Role role = Role::Part);
    StagedPath(StagedPath&& other) noexcept;
    StagedPath& operator=(StagedPath&& other) noexcept;
    // The path is no longer the stop's to remove: its owner has removed it or put it in place.
    ~StagedPath();

    // Runs `step`, which puts the path in place and says whether it did so.
    bool commit(const std::function<bool()>& step) const;

private:
    int m_id = 0; // 0 for none
    Role m_role = Role::Part;
};

} // namespace hyOS
