// What the framework offers scripts under "zoQ": texts, session properties and domain functions.
#pragma once

namespace zoRFL {
class Database;
}

namespace zoQ {

void initializeFrameworkReflection(zoRFL::Database* database);

} // namespace zoQ
