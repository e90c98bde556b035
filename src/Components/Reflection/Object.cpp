#include "Reflection/Object.h"

#include "Reflection/Class.h"

namespace zoRFL {

Object::Object(void* address, const Class* cls) : Object(address, cls->getTypeUtil()) {}

} // namespace zoRFL
