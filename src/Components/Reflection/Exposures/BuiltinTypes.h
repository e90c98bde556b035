// The registry's description of itself, through which scripts explore the whole system.
#pragma once

namespace zoRFL {

class Database;

// Called by the database's constructor.
void exposeBuiltinTypes(Database* database);

} // namespace zoRFL
