// Registers free functions in one namespace, a line for each:
//
//     zoRFL::ExposeFunction(database, "hyUtil")
//         .function("decodeJSON", &decodeJSON)
//         .function("twice", [](double x) { return 2 * x; });
#pragma once

#include "Reflection/Database.h"
#include "Reflection/Value.h"

namespace zoRFL {

class ExposeFunction {
public:
    ExposeFunction(Database* database, std::string namespacePath);

    template <class Target>
    ExposeFunction& function(std::string_view name, Target target)
    {
        return add(name, impl::wrapFunction(m_database, std::move(target)));
    }

    // Takes ownership of the function.
    ExposeFunction& add(std::string_view name, Function* function);

    Function* getLastFunction() const { return m_lastFunction; }

private:
    Database* m_database;
    std::string m_namespacePath;
    Function* m_lastFunction = nullptr;
};

} // namespace zoRFL
