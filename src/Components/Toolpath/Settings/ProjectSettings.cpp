/*
 * Keeps settings in one dictionary of variants and fills it from JSON texts or through the typed
 * setters. Numbers are held as doubles, alone or in lists, so the int and float accessors convert
 * on the way in and out, and a reader need not know which numeric setter wrote a value. A setter
 * replaces the earlier value whatever its kind, which lets a profile override the defaults.
 * Getters are const yet may insert a key, because constness does not reach through the pointer to
 * the dictionary.
 */
#include "Toolpath/Settings/ProjectSettings.h"

#include "Keel/JSON.h"
#include "Toolpath/Settings/LegacyPrinterDefinition.h"
#include "Toolpath/Settings/SettingsDict.h"

#include <algorithm>
#include <limits>

namespace zoTLP {
namespace {

using hyUtil::Error;
using hyUtil::JSON;

// Returns a reference into the dictionary. The false stored for a missing key satisfies getBool
// alone; the other getters throw boost::bad_get on it, now and on later reads, until the key is
// set.
template <class T>
const T& read(SettingsDict& dictionary, const std::string& key)
{
    if (!checkExists(dictionary, key))
        dictionary.emplace(key, false);
    return boost::get<T>(dictionary.at(key));
}

std::vector<double> leadingNumbers(const JSON& array)
{
    std::vector<double> numbers;
    for (const JSON& element : array.elements()) {
        // For [1, 2, "x", 3] the result is {1, 2}. If the first element is no number, the list is
        // empty and no error is raised.
        if (!element.isNumber())
            break;
        numbers.push_back(element.get<double>());
    }
    return numbers;
}

} // namespace

ProjectSettings::ProjectSettings() : m_dictionary(std::make_unique<SettingsDict>()) {}

ProjectSettings::ProjectSettings(Error& error, const std::string& defaults,
                                 const std::string& profile, const std::string& printer)
    : ProjectSettings()
{
    // Defaults and profile share one prefix, so the defaults must go first or they would overwrite
    // the profile's choices.
    error = setConfigDefaults(defaults, PROFILE_PREFIX);
    if (!error)
        error = setProfileDefinition(profile);
    if (!error)
        error = setPrinterDefinition(printer);
}

// Copies the entries, so the two objects share nothing. Declaring this also suppresses the
// implicit move, so "moving" an object copies it and m_dictionary is never left null.
ProjectSettings::ProjectSettings(const ProjectSettings& other)
    : m_dictionary(std::make_unique<SettingsDict>(*other.m_dictionary))
{}

ProjectSettings& ProjectSettings::operator=(const ProjectSettings& other)
{
    *m_dictionary = *other.m_dictionary;
    return *this;
}

// Defined here because unique_ptr can delete the dictionary only where SettingsDict is a complete
// type, and the header merely declares it.
ProjectSettings::~ProjectSettings() = default;

void ProjectSettings::setBool(const std::string& key, bool value)
{
    (*m_dictionary)[key] = value;
}

void ProjectSettings::setInt(const std::string& key, int value)
{
    setDbl(key, value);
}

void ProjectSettings::setFloat(const std::string& key, float value)
{
    // 0.1f is stored as about 0.1000000015, so getDbl shows the float's rounding while getFloat
    // returns the same float.
    setDbl(key, value);
}

void ProjectSettings::setDbl(const std::string& key, double value)
{
    (*m_dictionary)[key] = value;
}

void ProjectSettings::setStr(const std::string& key, std::string value)
{
    (*m_dictionary)[key] = std::move(value);
}

void ProjectSettings::setDoubleArray(const std::string& key, std::vector<double> values)
{
    (*m_dictionary)[key] = std::move(values);
}

void ProjectSettings::setFloatArray(const std::string& key, const std::vector<float>& values)
{
    setDoubleArray(key, std::vector<double>(values.begin(), values.end()));
}

void ProjectSettings::setValues(const SettingsDict& values)
{
    for (const auto& [key, value] : values)
        (*m_dictionary)[key] = value;
}

bool ProjectSettings::getBool(const std::string& key) const
{
    return read<bool>(*m_dictionary, key);
}

int ProjectSettings::getInt(const std::string& key) const
{
    // Converting a number that does not fit would be undefined.
    using Limits = std::numeric_limits<int>;
    // Clamps first, then the cast truncates toward zero: 2.9 gives 2, -2.9 gives -2 and 3e9 gives
    // 2147483647. With the limit as the first argument of std::max, a NaN, which compares false,
    // yields the lowest int and does not reach the cast.
    return int(std::min<double>(std::max<double>(Limits::min(), getDbl(key)), Limits::max()));
}

float ProjectSettings::getFloat(const std::string& key) const
{
    return float(getDbl(key));
}

double ProjectSettings::getDbl(const std::string& key) const
{
    return read<double>(*m_dictionary, key);
}

std::string ProjectSettings::getStr(const std::string& key) const
{
    return read<std::string>(*m_dictionary, key);
}

std::vector<double> ProjectSettings::getDoubleArray(const std::string& key) const
{
    return read<std::vector<double>>(*m_dictionary, key);
}

std::vector<float> ProjectSettings::getFloatArray(const std::string& key) const
{
    const auto& values = read<std::vector<double>>(*m_dictionary, key);
    return {values.begin(), values.end()};
}

Error ProjectSettings::setEntry(const std::string& key, const JSON& value)
{
    if (value.isArray())
        setDoubleArray(key, leadingNumbers(value));
    else if (value.isString())
        setStr(key, value.get<std::string>());
    else if (value.isBool())
        setBool(key, value.get<bool>());
    else if (value.isNumber())
        setDbl(key, value.get<double>());
    else
        return {Error::kFailure, "JSON object: " + value.dump() + " has invalid type\n"};
    return {};
}

Error ProjectSettings::setConfigDefaults(const std::string& text, const std::string& prefix)
{
    Error parseError;
    const JSON document = JSON::parse(text, parseError);
    if (parseError)
        return parseError;
    if (!document.isArray())
        return {Error::kFailure, "The defaults are not a JSON array"};

    // With the prefix "profile", an entry {"name": "layer_height", "default": 0.2} is stored as
    // profile.layer_height = 0.2.
    for (const JSON& entry : document.elements()) {
        const JSON& name = entry["name"];
        if (!name.isString())
            return {Error::kFailure, "A default has no name: " + entry.dump()};
        if (Error error = setEntry(prefix + '.' + name.get<std::string>(), entry["default"]))
            return error;
    }
    return {};
}

Error ProjectSettings::setProfileDefinition(const std::string& text)
{
    Error parseError;
    const JSON document = JSON::parse(text, parseError);
    if (parseError)
        return parseError;
    if (!document.isObject())
        return {Error::kFailure, "The profile is not a JSON object"};

    // setEntry refuses a nested object, which ends the loop, so the members after it keep whatever
    // values they had before.
    for (const auto& [name, value] : document.members()) {
        if (Error error = setEntry(PROFILE_PREFIX + '.' + name, value))
            return error;
    }
    return {};
}

Error ProjectSettings::setPrinterDefinition(const std::string& text)
{
    // The temporary reader works on this object's own dictionary, so entries are in place as soon
    // as they are read and no merge follows.
    return LegacyPrinterDefinition(*m_dictionary).read(text, PRINTER_TYPE_PREFIX);
}

std::vector<std::string> ProjectSettings::asStrings() const
{
    return m_dictionary->asStrings();
}

bool ProjectSettings::is_number(const std::string& text)
{
    // "5-" passes while "+1" and "1e3" do not, so a caller must still parse the text before using
    // it as a number.
    return std::count(text.begin(), text.end(), '.') <= 1 &&
           std::count(text.begin(), text.end(), '-') <= 1 &&
           text.find_first_not_of("-.0123456789") == std::string::npos;
}

bool ProjectSettings::is_bool(std::string text, bool& value)
{
    // Folds only ASCII letters, so the result does not depend on the locale, and "TRUE" counts as
    // true. `value` is written even when the text is no flag, and is then false.
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    value = text == "true";
    return value || text == "false";
}

ProjectSettings createTestProjectSettings()
{
    // The dictionary starts empty, so until a key is set, reading it throws from any getter but
    // getBool.
    return {};
}

} // namespace zoTLP
