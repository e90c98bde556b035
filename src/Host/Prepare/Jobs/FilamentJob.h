// The half of prepareJob that serves filament printers.
#pragma once

#include "Prepare/Jobs/Job.h"

namespace zoPRP {

Job prepareFilamentJob(const JobRequest& request, hyUtil::Progress& progress);

} // namespace zoPRP
