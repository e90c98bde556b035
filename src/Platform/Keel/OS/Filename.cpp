/*
 * Keeps the path as bytes in m_name and computes each part afresh on request. The parts go through
 * std::filesystem::path, after a trailing separator is dropped, and come out as wide text. Joining
 * works on the bytes themselves, so it does not pass through wide text.
 */
#include "Keel/OS/Filename.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace hyOS {
namespace {

hyString::IString wide(const fs::path& path)
{
    return hyString::asIString(path.native());
}

// "a/b/" names the same thing as "a/b".
fs::path withoutTrailingSeparator(const std::string& name)
{
    const fs::path path(name);
    // For "a/b/" the file name is empty and the parent is "a/b". "/" has no relative part and
    // stays whole.
    return path.has_filename() || !path.has_relative_path() ? path : path.parent_path();
}

} // namespace

Filename::Filename(const hyString::IString& name) : m_name(hyString::asUTF8(name)) {}

Filename::Filename(const wchar_t* name) : Filename(hyString::IString(name)) {}

bool Filename::isAbsolute() const
{
    return !m_name.empty() && m_name.front() == pathSeparator();
}

hyString::IString Filename::name() const
{
    return hyString::asIString(m_name);
}

hyString::IString Filename::prefix() const
{
    return isAbsolute() ? L"/" : L"";
}

hyString::IString Filename::dirname() const
{
    return wide(withoutTrailingSeparator(m_name).parent_path());
}

hyString::IString Filename::basename() const
{
    return wide(withoutTrailingSeparator(m_name).filename());
}

hyString::IString Filename::baseTrunk() const
{
    return wide(withoutTrailingSeparator(m_name).stem());
}

hyString::IString Filename::baseSuffix() const
{
    // The extension comes with its dot, ".stl"; without an extension, erasing from the empty text
    // does nothing.
    return wide(withoutTrailingSeparator(m_name).extension()).erase(0, 1);
}

std::vector<hyString::IString> Filename::components() const
{
    std::vector<hyString::IString> parts;
    for (const fs::path& part : withoutTrailingSeparator(m_name).relative_path())
        parts.push_back(wide(part));
    return parts;
}

bool Filename::makeDir() const
{
    std::error_code error;
    fs::create_directories(m_name, error);
    // The result rests on this check alone, so a directory that already existed counts as success.
    return fs::is_directory(m_name, error);
}

hyString::IString Filename::join(const hyString::IString& head, const hyString::IString& tail)
{
    return (Filename(head) / tail).name();
}

Filename Filename::operator/(const Filename& tail) const
{
    if (empty() || tail.empty())
        return empty() ? tail : *this;
    // For a head of "/" alone the search gives npos, and adding 1 wraps to 0: "/" and "a" give
    // "/a".
    const size_t headEnd = m_name.find_last_not_of(pathSeparator()) + 1;
    const size_t tailStart =
        std::min(tail.m_name.find_first_not_of(pathSeparator()), tail.m_name.size());
    return m_name.substr(0, headEnd) + pathSeparator() + tail.m_name.substr(tailStart);
}

} // namespace hyOS
