/*
 * Copies the printer type, material and profile documents into flat, dotted setting keys, checking
 * the kind of each value on the way. `Fields` does the checking and words the errors; the three
 * public functions choose the keys. The profile is driven by a schema file read from the
 * installation, and its last step depends on a printer setting, so the printer type has to be
 * assigned before it. Values are written as they are read, so an exception leaves the earlier ones
 * in place.
 */
#include "Torpedo/JobSettings.h"

#include "Keel/JSON.h"
#include "Keel/OS/AppMain.h"
#include "Keel/OS/File.h"

#include <iostream>
#include <limits>

namespace zoTPD {
namespace {

using hyUtil::JSON;

constexpr double kToolChangeRetractSpeed = 2.0; // cm/s
constexpr float kExtrusionWidth = 0.04f;        // cm, unless the schema lists the width

// These printers take coordinates from the middle of the bed, whatever their documents say.
constexpr std::string_view kCentredPrinterIds[] = {"6B1D9A72-E5C3-4B08-9F17-C27D40E8B316",
                                                   "6B1D9A72-E5C3-4B08-9F17-C27D40E8B317"};

// Typed access to a document that a script may have supplied.
class Fields {
public:
    Fields(hy::Reference<const zoPLST::Dictionary> dictionary, std::string documentName)
        : m_dictionary(std::move(dictionary)), m_documentName(std::move(documentName))
    {
        // Tests the member, since the parameter has been moved from. The other methods rely on
        // this check and use the dictionary without another.
        if (!m_dictionary)
            throw std::invalid_argument("The " + m_documentName + " is not a dictionary");
    }

    // Tells only whether the key is present. A value of the wrong kind still counts, so a schema
    // entry then fails on it instead of falling back to its default.
    bool has(const std::string& key) const { return bool(m_dictionary->find(key)); }
    bool flag(const std::string& key) const { return get<zoPLST::Bool>(key, "a boolean")->value(); }
    double number(const std::string& key) const
    {
        return get<zoPLST::Double>(key, "a number")->value();
    }
    std::string text(const std::string& key) const
    {
        return get<zoPLST::String>(key, "a string")->value();
    }
    // The section keeps the document's name, so an error inside it names the whole document and
    // the inner key.
    Fields section(const std::string& key) const
    {
        return {get<zoPLST::Dictionary>(key, "a dictionary"), m_documentName};
    }

    int integer(const std::string& key) const
    {
        using Limits = std::numeric_limits<int>;
        const double value = number(key);
        // Checked before the conversion, because converting a double that does not fit an int is
        // undefined. The conversion drops the fraction, so the limits lie one further out and are
        // themselves excluded: 2147483647.9 becomes 2147483647, but 2147483648 is refused. The
        // negated form also refuses NaN, which fails every comparison.
        if (!(value > Limits::min() - 1.0 && value < Limits::max() + 1.0))
            fail(key, "a number that fits an integer");
        return int(value);
    }

    std::vector<double> triple(const std::string& key) const
    {
        constexpr const char* kKind = "a list of three numbers";
        const auto list = get<zoPLST::Array>(key, kKind);
        std::vector<double> values;
        // Reads just the first three elements; further ones are ignored.
        for (size_t i = 0; i < 3; ++i) {
            const auto element = zoPLST::asDouble(list->objectAt(i));
            if (!element)
                fail(key, kKind);
            values.push_back(element->value());
        }
        return values;
    }

private:
    template <class T>
    hy::Reference<T> get(const std::string& key, const char* kind) const
    {
        auto item = zoPLST::as<T>(m_dictionary->find(key));
        if (!item)
            fail(key, kind);
        return item;
    }

    // Being `[[noreturn]]`, it lets callers use the value straight after their check. A typical
    // message is: The printer type needs a number under "bed_temp_max".
    [[noreturn]] void fail(const std::string& key, const char* kind) const
    {
        throw std::invalid_argument("The " + m_documentName + " needs " + kind + " under \"" + key +
                                    "\"");
    }

    hy::Reference<const zoPLST::Dictionary> m_dictionary;
    std::string m_documentName;
};

void assignCapabilities(zoTLP::ProjectSettings& settings, const Fields& capabilities)
{
    // Setting key first, document key second. The names differ in places, and
    // "nozzle_retraction_length" feeds two settings, so a change to it in the document also alters
    // the tool change retraction.
    constexpr std::pair<const char*, const char*> kSources[] = {
        {"nozzle_retraction_length", "nozzle_retraction_length"},
        {"z_axis_feed_rate", "z_speed_max"},
        {"tool_change_retract_length", "nozzle_retraction_length"},
        {"nozzle_retraction_speed", "e_speed_max"},
        {"bed_temp_max", "bed_temp_max"}};

    const std::string prefix = "printerType.printer_capabilities.";
    // The extruder count, the tool change speed and the fan are fixed here, whatever the document
    // says about them.
    settings.setInt(prefix + "num_extruders", 1);
    settings.setDbl(prefix + "tool_change_retract_speed", kToolChangeRetractSpeed);
    for (const auto& [key, source] : kSources)
        settings.setDbl(prefix + key, capabilities.number(source));
    settings.setBool(prefix + "has_fan", true);
}

// The schema's type picks both the setter and the kind demanded of the profile. A value from the
// profile wins, and the default is converted only when the profile lacks the name. With type "INT"
// and a profile value of 7.9, the setting becomes 7.
void assignSchemaEntry(zoTLP::ProjectSettings& settings, const JSON& entry, const Fields& profile)
{
    const auto type = entry["type"].get<std::string>();
    const auto name = entry["name"].get<std::string>();
    const std::string key = "profile." + name;
    const bool given = profile.has(name);

    if (type == "INT") {
        settings.setInt(key, given ? profile.integer(name) : entry["int_default"].get<int>());
    } else if (type == "DOUBLE") {
        settings.setDbl(key, given ? profile.number(name) : entry["double_default"].get<double>());
    } else if (type == "BOOL") {
        settings.setBool(key, given ? profile.flag(name) : entry["bool_default"].get<bool>());
    } else if (type == "CHOICE" || type == "STRING") {
        const JSON& fallback = entry[type == "CHOICE" ? "choice_default" : "string_default"];
        settings.setStr(key, given ? profile.text(name) : fallback.get<std::string>());
    } else {
        // An unknown type is reported and skipped: its setting is not written, and the remaining
        // entries are still processed.
        std::cout << "Could not process ToolpathSchema type: " << type << std::endl;
    }
}

void assignSchemaEntries(zoTLP::ProjectSettings& settings, const Fields& profile)
{
    const hyOS::Filename installation = hyOS::AppMain::getInstance().getRuntimeDirectory();
    const hyOS::Filename path = installation / "Resources" / "ToolpathSchema.json";
    std::string text;
    if (const hyUtil::Error error = hyOS::readFile(path, text))
        throw std::runtime_error(error.message());

    try {
        const JSON schema = JSON::parse(text);
        // Thrown inside the `try` so that this message gains the file's path like any parsing
        // error.
        if (!schema.isArray())
            throw JSON::Exception("it is not an array");
        for (const JSON& entry : schema.elements())
            assignSchemaEntry(settings, entry, profile);
    } catch (const JSON::Exception& exception) {
        // Trouble with the schema becomes a `std::runtime_error`, while a bad profile value passes
        // through as `std::invalid_argument`, so callers can tell the installation's faults from
        // the document's.
        throw std::runtime_error("Cannot use " + path.utf8() + ": " + exception.what());
    }
}

} // namespace

void assignPrinterType(zoTLP::ProjectSettings& settings,
                       hy::Reference<const zoPLST::Dictionary> printerType)
{
    const Fields printer(std::move(printerType), "printer type");
    for (const std::string key : {"name", "manufacturer", "id"})
        settings.setStr("printerType." + key, printer.text(key));
    assignCapabilities(settings, printer.section("printer_capabilities"));

    const Fields volume = printer.section("build_volume");
    for (const std::string key : {"bed_size", "park_position", "home_position", "bed_offset"})
        settings.setDoubleArray("printerType.build_volume." + key, volume.triple(key));
    // Has to follow the loop above, whose "bed_offset" it replaces with zeros. The document must
    // still hold a valid "bed_offset", since that is read first. The ids are compared exactly,
    // including case.
    for (std::string_view id : kCentredPrinterIds) {
        if (printer.text("id") == id)
            settings.setDoubleArray("printerType.build_volume.bed_offset", {0, 0, 0});
    }
}

void assignMaterial(zoTLP::ProjectSettings& settings,
                    hy::Reference<const zoPLST::Dictionary> material)
{
    const Fields fields(std::move(material), "material");
    settings.setStr("material.name", fields.text("name"));
    for (const std::string key : {"filament_diameter", "temp_extrude_default", "temp_bed"})
        settings.setDbl("material." + key, fields.number(key));
}

void assignProfile(zoTLP::ProjectSettings& settings,
                   hy::Reference<const zoPLST::Dictionary> profile)
{
    const Fields fields(std::move(profile), "profile");
    settings.setStr("profile.name", fields.text("name"));
    settings.setStr("profile.id", fields.text("id"));
    // Set ahead of the schema, so an entry named "extrusion_width" replaces this value.
    settings.setDbl("profile.extrusion_width", kExtrusionWidth);
    assignSchemaEntries(settings, fields);
    // Runs after the schema so that 0 replaces any bed temperature from the profile or its
    // default. A "bed_temp_max" of 0.5 forces the bed to 0, while exactly 1 leaves the temperature
    // alone.
    if (settings.getDbl("printerType.printer_capabilities.bed_temp_max") < kMinHeatedBedTemperature)
        settings.setInt("profile.temp_bed", 0);
}

} // namespace zoTPD
