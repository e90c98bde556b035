// The half of prepareJob that serves resin printers.
#pragma once

#include "Prepare/Jobs/Job.h"

namespace zoPRP {

Job prepareResinJob(const JobRequest& request, hyUtil::Progress& progress);

} // namespace zoPRP
