// The locale of the process.
#pragma once

#include "Keel/Error.h"

#include <string>

namespace hyOS {

class Locale {
public:
    // A name such as "fr_FR.UTF-8". The empty name is whatever the environment asks for.
    explicit Locale(std::string name = {}) : m_name(std::move(name)) {}

    // Makes the C library follow the locale in everything but numbers, which go into files and
    // must be the same everywhere. Call it before any other thread starts.
    static hyUtil::Error setNative(const Locale& locale);

private:
    std::string m_name;
};

// The locale that the user runs the application in.
inline Locale appLocale()
{
    return Locale();
}

} // namespace hyOS
