// The namespace hyLinearImpl: the vector, matrix and box arithmetic behind the scripts' geometry.
#pragma once

namespace zoRFL {

class Database;

// A step of `initializeBaseReflection`.
void exposeLinearAlgebra(Database* database);

} // namespace zoRFL
