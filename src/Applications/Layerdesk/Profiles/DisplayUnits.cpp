#include "Layerdesk/Profiles/DisplayUnits.h"

#include "Panes/Application.h"

hy::Reference<zoPLST::Dictionary> zoQ::displayUnits()
{
    constexpr std::string_view kPrefix = kUnitPropertyPrefix;
    auto units = hy::make<zoPLST::Dictionary>();
    PropertyMap& properties = application().getSessionProperties();
    for (size_t i = 0; i < properties.size(); ++i) {
        const std::string& name = properties.nameAt(i);
        if (hyString::startsWith(name, kPrefix))
            units->insert(name.substr(kPrefix.size()), properties.getPty<StringPty>(name).item());
    }
    return units;
}
