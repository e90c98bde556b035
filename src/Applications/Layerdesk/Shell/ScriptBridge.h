// What the desktop scripts need of the window: file choices, messages, the wait for long work and
// the export of meshes. Registered under "zoQ", beside the dialogs.
#pragma once

namespace zoRFL {
class Database;
}

namespace zoQ {

void initializeShellReflection(zoRFL::Database* database);

} // namespace zoQ
