// The printers that ship, each with its default material and a complete default profile. The test
// program needs LayerdeskResources.
#pragma once

#include "Keel/OS/AppMain.h"
#include "Keel/OS/File.h"
#include "Keel/String.h"
#include "Scene/PrintSetup.h"

namespace setups {

// Throws std::runtime_error when the file cannot be read, so a test program started without its
// resources beside it stops here with the reader's message.
inline hyUtil::JSON resource(const std::string& name)
{
    const hyOS::Filename root = hyOS::AppMain::getInstance().getRuntimeDirectory();
    std::string text;
    if (const auto error = hyOS::readFile(root / "Resources" / (name + ".json"), text))
        throw std::runtime_error(error.message());
    return hyUtil::JSON::parse(text);
}

// `changes` are profile settings, in internal units.
inline zoDMD::PrintSetup shipped(const std::string& printerId,
                                 const hyUtil::JSON::Object& changes = {})
{
    zoDMD::PrintSetup setup;
    setup.printerType = resource("Printers/" + printerId);
    setup.material =
        resource("Materials/" + setup.printerType["default_material"].get<std::string>());
    setup.profile = resource("Profiles/" + setup.printerType["default_profile"].get<std::string>());

    const hyUtil::JSON schema = resource("ToolpathSchema");
    // Settings the profile leaves out take the schema's default. The key is built from the
    // lower-cased type, so an entry of type Float is read from float_default.
    for (const hyUtil::JSON& entry : schema.elements()) {
        const auto name = entry["name"].get<std::string>();
        const auto type = hyString::toLowerCase(entry["type"].get<std::string>());
        // A value from the printer's own profile wins over the schema.
        if (!setup.profile.contains(name))
            setup.profile.set(name, entry[type + "_default"]);
    }
    // These go in last, so they replace both profile values and schema defaults. Names are not
    // checked against the schema: a misspelt one is added as a new setting.
    for (const auto& [name, value] : changes)
        setup.profile.set(name, value);
    return setup;
}

} // namespace setups
