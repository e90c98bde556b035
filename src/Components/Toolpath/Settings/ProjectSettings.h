// All settings of one print job, under dotted keys that begin with "profile.", "printerType." or
// "material.". A value is a bool, a double, a string or a list of doubles.
#pragma once

#include "Keel/Error.h"

#include <memory>
#include <string>
#include <vector>

namespace zoTLP {

struct SettingsDict;

class ProjectSettings {
public:
    static inline const std::string PROFILE_PREFIX = "profile";
    static inline const std::string PRINTER_TYPE_PREFIX = "printerType";

    ProjectSettings();
    // Reads three JSON texts in turn and stops at the first failure, which `error` receives.
    ProjectSettings(hyUtil::Error& error, const std::string& defaults, const std::string& profile,
                    const std::string& printer);
    ProjectSettings(const ProjectSettings& other);
    ProjectSettings& operator=(const ProjectSettings& other);
    ~ProjectSettings();

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDbl(const std::string& key, double value);
    void setStr(const std::string& key, std::string value);
    void setDoubleArray(const std::string& key, std::vector<double> values);
    void setFloatArray(const std::string& key, const std::vector<float>& values);
    void setValues(const SettingsDict& values);

    // A value of another kind throws boost::bad_get. A missing key is reported on standard output
    // and then stored as false, so only keys that exist may be read from several threads at once.
    bool getBool(const std::string& key) const;
    int getInt(const std::string& key) const; // truncates
    float getFloat(const std::string& key) const;
    double getDbl(const std::string& key) const;
    std::string getStr(const std::string& key) const;
    std::vector<double> getDoubleArray(const std::string& key) const;
    std::vector<float> getFloatArray(const std::string& key) const;

    // Documents. A failure keeps what was stored before it.
    // Refuses objects and null; an array ends at its first element that is no number.
    hyUtil::Error setEntry(const std::string& key, const hyUtil::JSON& value);
    // An array of objects with a "name" and a "default".
    hyUtil::Error setConfigDefaults(const std::string& text, const std::string& prefix);
    // A flat object.
    hyUtil::Error setProfileDefinition(const std::string& text);
    // Nested objects, whose paths become the keys.
    hyUtil::Error setPrinterDefinition(const std::string& text);

    // "key: value" for each entry, in key order.
    std::vector<std::string> asStrings() const;

    // Judges by the characters alone: digits, with at most one "." and one "-".
    static bool is_number(const std::string& text);
    static bool is_bool(std::string text, bool& value);

private:
    std::unique_ptr<SettingsDict> m_dictionary;
};

ProjectSettings createTestProjectSettings();

} // namespace zoTLP
