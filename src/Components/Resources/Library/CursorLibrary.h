// The cursors of a resource library.
#pragma once

#include "Keel/Linear/Point.h"
#include "Resources/Library/NameMap.h"

namespace zoRES {

class Cursor : public hy::ReferenceCount {
public:
    Cursor(std::string libraryName, std::string name, std::string imageName,
           const hyLinear::Point2& hotspot)
        : m_libraryName(std::move(libraryName)), m_name(std::move(name)),
          m_imageName(std::move(imageName)), m_hotspot(hotspot)
    {}

    // Of the resource library that the description placed it in.
    const std::string& libraryName() const { return m_libraryName; }
    const std::string& name() const { return m_name; }
    // In the image library that its cursor library names.
    const std::string& imageName() const { return m_imageName; }
    const hyLinear::Point2& hotspot() const { return m_hotspot; }

private:
    std::string m_libraryName;
    std::string m_name;
    std::string m_imageName;
    hyLinear::Point2 m_hotspot;
};

class CursorLibrary : public hy::ReferenceCount {
public:
    CursorLibrary(std::string name, std::string imageLib, const List<Cursor>& cursors)
        : m_name(std::move(name)), m_imageLib(std::move(imageLib)), m_cursors(asMap(cursors))
    {}

    const std::string& name() const { return m_name; }
    const NameMap<Cursor>& cursors() const { return m_cursors; }
    // The image library, in the same resource library, that holds the cursors' images.
    const std::string& imageLib() const { return m_imageLib; }
    void setImageLib(std::string name) { m_imageLib = std::move(name); }

    // Empties the other. Where both have a name, this one's cursor stays.
    void merge(CursorLibrary& other) { takeNewEntries(m_cursors, other.m_cursors); }

private:
    std::string m_name;
    std::string m_imageLib;
    NameMap<Cursor> m_cursors;
};

} // namespace zoRES
