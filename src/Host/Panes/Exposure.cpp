/*
 * Binds the script functions under "zoQ" to the running application, which they look up through
 * application() at each call, so they work only inside exec.
 */
#include "Panes/Exposure.h"

#include "Panes/Application.h"
#include "Panes/Translator.h"
#include "Reflection/ExposeFunction.h"
#include "Trellis/PropertyList/Convert.h"
#include "Trellis/SessionProperties.h"

#include <stdexcept>

namespace zoQ {
namespace {

// The declared type of the property selects the class that the map is asked for. An undeclared
// name throws instead of creating an entry, so a misspelt name in a script shows up at once.
Pty& property(const std::string& name)
{
    PropertyMap& properties = application().getSessionProperties();
    const zoSupport::SPty* definition = zoSupport::findSPty(name);
    if (!definition)
        throw std::invalid_argument("There is no session property \"" + name + "\"");
    switch (definition->type) {
    case zoSupport::SPty::Type::Bool:
        return properties.getPty<BoolPty>(name);
    case zoSupport::SPty::Type::Enum:
        return properties.getPty<EnumPty>(name);
    case zoSupport::SPty::Type::String:
        break;
    }
    // Serves String, and also any type that the switch does not list.
    return properties.getPty<StringPty>(name);
}

hy::Reference<zoPLST::Item> getSessionProperty(std::string name)
{
    return property(name).item();
}

void setSessionProperty(std::string name, hy::Reference<zoPLST::Item> value)
{
    Pty& target = property(name);
    // The current value sets the kind that is accepted, so a number cannot replace a text. A null
    // value is refused too, and the throw comes before setItem, which leaves the old value in
    // place.
    if (!value || !target.item() || value->kind() != target.item()->kind())
        throw std::invalid_argument("The session property \"" + name +
                                    "\" takes a value of another kind");
    target.setItem(value);
}

// The domain functions take no arguments from scripts.
hy::Reference<zoPLST::Item> callDomainFunction(std::string name)
{
    const hy::Reference<zoDYD::Function> function = findFunction(application(), name);
    // An unknown name becomes an error for the script instead of a call through null.
    if (!function)
        throw std::invalid_argument("There is no domain function \"" + name + "\"");
    return function->call().invoke();
}

} // namespace

void initializeFrameworkReflection(zoRFL::Database* database)
{
    zoRFL::ExposeFunction(database, "zoQ")
        .function("tr", [](std::string key) { return asCString(tr(asQString(key))); })
        .function("getSessionProperty", &getSessionProperty)
        .function("setSessionProperty", &setSessionProperty)
        .function("callDomainFunction", &callDomainFunction)
        .function("language", [] { return asCString(application().language()); });
}

} // namespace zoQ
