// What scripts need of the dialogs and the network beyond the shell's registry functions, in the
// namespace `zoQ`.
#pragma once

namespace zoRFL {
class Database;
}

namespace zoQ {

// To be called before Lua is bound to the database.
void initializeDialogReflection(zoRFL::Database* database);

} // namespace zoQ
