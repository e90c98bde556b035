#include "Reflection/Exception.h"

#include "Keel/String.h"

namespace zoRFL {

void throwTypeError(const char* expected)
{
    throw Exception(hyString::format("Expected parameter of type: %s", expected));
}

} // namespace zoRFL
