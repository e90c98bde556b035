// The registry as the shell sees it: dotted names that hold values and functions, published by the
// shell, the libraries and the scripts, and the domain functions of the application.
#pragma once

#include "Panes/Strings.h"
#include "Reflection/Conversions/Callables.h"
#include "Reflection/Database.h"
#include "Reflection/Value.h"
#include "Trellis/PropertyList/Reflection.h"
#include "Trellis/Services/Domain.h"

namespace zoQ {

using zoSupport::ContextMode;

// The database of the running application, or null before it starts.
zoRFL::Database* getDatabase();

void setRegistryValue_(const QString& name, zoRFL::Value value);

// Anything that has a `write` overload: texts, numbers, property lists and callables.
template <class T>
void setRegistryValue(const QString& name, T&& value)
{
    setRegistryValue_(name, zoRFL::Value::of(getDatabase(), std::forward<T>(value)));
}

// A name that is not published gives a null value, which reads as false.
zoRFL::Value getRegistryValue(const QString& name);
inline zoRFL::Value getRegistryValue(const char* name)
{
    return getRegistryValue(QString(name));
}

// Marks a stretch of work in the domain; guards nest.
class Context : public zoSupport::Context {
public:
    Context(zoSupport::Domain& domain, ContextMode mode) : zoSupport::Context(&domain, mode) {}
};

// Null when the domain has no function of that name.
inline hy::Reference<zoDYD::Function> findFunction(const zoSupport::Domain& domain,
                                                   std::string_view name)
{
    return domain.findFunction(name);
}

// Calls a registry function with the arguments. Its errors have gone to the database's error
// handler; a name without a function is reported there too. Null without a result.
template <class... Args>
zoRFL::Value callRegistry(const char* name, Args&&... args)
{
    const zoRFL::Value value = getRegistryValue(name);
    if (!zoRFL::Reader(*value.stack()).isFunction()) {
        getDatabase()->callErrorHandler(
            zoRFL::Exception(std::string("There is no function \"") + name + "\""));
        return {};
    }
    return value(std::forward<Args>(args)...);
}

} // namespace zoQ
