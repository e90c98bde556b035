// The foundation library as scripts see it. Include this header to pass its classes in exposures.
#pragma once

#include "Keel/OS/Filename.h"
#include "Keel/OS/IOStream.h"
#include "Keel/OS/StopWatch.h"
#include "Keel/Progress.h"
#include "Keel/Thread/Buffer.h"
#include "Keel/UniqueNames.h"
#include "Reflection/Declare.h"

ZO_REFLECT_CLASS(hyUtil::Progress, Deletable);
ZO_REFLECT_CLASS(hyUtil::UniqueNames, Deletable);
ZO_REFLECT_CLASS(hyOS::Filename, Deletable);
ZO_REFLECT_CLASS(hyOS::IOStream, Unmanaged);
ZO_REFLECT_CLASS(hyOS::StopWatch, Unmanaged);
ZO_REFLECT_CLASS(hyThread::Buffer, RefCounted);
ZO_REFLECT_CLASS(hyThread::StringBuffer, RefCounted);

namespace zoRFL {

class Database;

// Called by the host, once for each database.
void initializeBaseReflection(Database* database);

} // namespace zoRFL
