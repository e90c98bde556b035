/*
 * Sets every category first and LC_NUMERIC last, because setting LC_ALL would overwrite the "C"
 * number format.
 */
#include "Keel/OS/Locale.h"

#include <clocale>

namespace hyOS {

hyUtil::Error Locale::setNative(const Locale& locale)
{
    if (!std::setlocale(LC_ALL, locale.m_name.c_str()))
        return hyUtil::Error(hyUtil::Error::kFailure, "The locale is not installed");
    std::setlocale(LC_NUMERIC, "C");
    return {};
}

} // namespace hyOS
