#include "Resources/Library/Library.h"

namespace zoRES {

namespace {

template <class T>
void mergeEntries(NameMap<T>& map, NameMap<T>& other)
{
    for (const auto& [name, entry] : other) {
        if (const auto existing = findByName(map, name))
            existing->merge(*entry);
    }
    takeNewEntries(map, other);
}

} // namespace

Library::Library(std::string name, Type type, NameMap<CursorLibrary> cursorLibraries,
                 NameMap<ImageLibrary> imageLibraries, NameMap<ImageSet> imageSets,
                 NameMap<ToolBar> toolBars)
    : m_name(std::move(name)), m_type(type), m_cursorLibraries(std::move(cursorLibraries)),
      m_imageLibraries(std::move(imageLibraries)), m_imageSets(std::move(imageSets)),
      m_toolBars(std::move(toolBars))
{}

void Library::merge(hy::Reference<Library> other)
{
    mergeEntries(m_cursorLibraries, other->m_cursorLibraries);
    mergeEntries(m_imageLibraries, other->m_imageLibraries);
    mergeEntries(m_imageSets, other->m_imageSets);
    takeNewEntries(m_toolBars, other->m_toolBars);
}

} // namespace zoRES
