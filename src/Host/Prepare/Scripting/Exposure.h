// The native steps from which the scripts make the application's behaviour.
#pragma once

#include "Prepare/Jobs/Job.h"
#include "Prepare/MeshFiles/MeshFile.h"
#include "Prepare/Scripting/Task.h"
#include "Reflection/Declare.h"

ZO_REFLECT_CLASS(zoPRP::Job, Deletable);
ZO_REFLECT_CLASS(zoPRP::NamedMesh, Deletable);
ZO_REFLECT_CLASS(zoPRP::Task, RefCounted);

namespace zoPRP {

void initializeReflection(zoRFL::Database* database);

} // namespace zoPRP
