// The foundation's names for the standard locks.
#pragma once

#include <mutex>

namespace hyThread {

using Mutex = std::recursive_mutex;
using MutexOp = std::unique_lock<Mutex>;

} // namespace hyThread
