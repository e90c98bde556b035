#include "Support/QtLeakSuppressions.h"
