// What scripts need of their host and no library offers: the registry, the services and plain
// files.
#pragma once

namespace zoRFL {
class Database;
}

namespace zoSRV {

void initializeReflection(zoRFL::Database* database);

} // namespace zoSRV
