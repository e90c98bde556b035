// How preparing ends early. The message of either exception is one line, fit to show to a user.
#pragma once

#include "Keel/Error.h"
#include "Keel/Progress.h"

#include <stdexcept>

namespace zoPRP {

struct Failure : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Cancelled : Failure {
    Cancelled() : Failure("Cancelled.") {}
};

inline void throwIfFailed(const hyUtil::Error& error)
{
    if (error)
        throw Failure(error.message());
}

inline void throwIfCancelled(hyUtil::Progress& progress)
{
    if (progress.cancelled())
        throw Cancelled();
}

} // namespace zoPRP
