// A path, and the parts that it is made of. Nothing here but makeDir looks at the file system.
#pragma once

#include "Keel/String.h"

#include <string>
#include <vector>

namespace hyOS {

// Converts from wide and from UTF-8 text, so a function that takes a Filename takes either.
class Filename {
public:
    Filename() = default;
    Filename(const hyString::IString& name);
    Filename(const wchar_t* name);
    Filename(std::string name) : m_name(std::move(name)) {}
    Filename(const char* name) : m_name(name) {}
    Filename(const Filename&) = default;
    Filename(Filename&&) = default;
    Filename& operator=(const Filename&) = default;
    Filename& operator=(Filename&&) = default;
    virtual ~Filename() = default;

    // The bytes that the operating system is given. Unlike name(), they survive not being UTF-8.
    const std::string& utf8() const { return m_name; }
    bool empty() const { return m_name.empty(); }
    bool isAbsolute() const;

    // The examples are the parts of "/models/boat.v2.stl".
    hyString::IString name() const;                    // the whole of it
    hyString::IString prefix() const;                  // "/", and nothing for a relative path
    hyString::IString dirname() const;                 // "/models"
    hyString::IString basename() const;                // "boat.v2.stl"
    hyString::IString baseTrunk() const;               // "boat.v2"
    hyString::IString baseSuffix() const;              // "stl"
    std::vector<hyString::IString> components() const; // "models", "boat.v2.stl"

    // Creates the directory and its missing parents. True when it exists afterwards.
    bool makeDir() const;

    static char pathSeparator() { return '/'; }

    // Puts exactly one separator between the two. An absolute tail is appended like any other.
    static hyString::IString join(const hyString::IString& head, const hyString::IString& tail);
    Filename operator/(const Filename& tail) const;

    bool operator==(const Filename& other) const { return m_name == other.m_name; }
    bool operator!=(const Filename& other) const { return m_name != other.m_name; }
    bool operator<(const Filename& other) const { return m_name < other.m_name; }

private:
    std::string m_name;
};

} // namespace hyOS
