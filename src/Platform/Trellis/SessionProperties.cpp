/*
 * Looks up a property's definition in a fixed table, from the top, and returns the first match.
 * The table is static, so a returned pointer stays valid after the call.
 */
#include "Trellis/SessionProperties.h"

#include "Trellis/PropertyList/Convert.h"

namespace zoSupport {

const SPty* findSPty(std::string_view name)
{
    using Type = SPty::Type;
    using zoPLST::toItem;
    static const SPty definitions[] = {
        {"zo.app.eula.accepted", Type::Enum, toItem(0)},
        {"zo.app.halyard.url", Type::String, toItem("")},
        {"zo.app.units.", Type::String, toItem("")},
        {"zo.halyard.autoCheckUpdate", Type::Bool, toItem(true)},
        {"zo.halyard.showTour", Type::Bool, toItem(true)},
        {"zo.tools.import.autolayout", Type::Bool, toItem(true)},
        {"zo.tools.import.yup", Type::Bool, toItem(false)},
        {"zo.view.reversezoom", Type::Bool, toItem(false)},
    };

    for (const SPty& definition : definitions) {
        // For "zo.app.units.x" the first 13 characters are compared with "zo.app.units."; substr
        // stops at the end of a shorter name, which then simply fails to match.
        const bool isFamily = definition.name.back() == '.';
        if ((isFamily ? name.substr(0, definition.name.size()) : name) == definition.name)
            return &definition;
    }
    return nullptr;
}

} // namespace zoSupport
