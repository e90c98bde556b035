// The address of the Halyard server. It is kept apart from the application's own settings, in the
// platform's, and has no default.
#pragma once

#include "Keel/String.h"

namespace zoQ {

// Empty when none is set.
hyString::CString getHalyardURL();

// The empty address removes the setting.
void setHalyardURL(hyString::CString address);

} // namespace zoQ
