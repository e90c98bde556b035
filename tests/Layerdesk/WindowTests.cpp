#include "Support/WindowTests.h"
