// A resource library: the named images, image sets, cursors and toolbars of one description file.
#pragma once

#include "Resources/Library/CursorLibrary.h"
#include "Resources/Library/ImageLibrary.h"
#include "Resources/Library/ToolBar.h"

namespace zoRES {

class Library : public hy::ReferenceCount {
public:
    // Whether its files lie under the resource directory or the application-support directory.
    enum class Type { resource = 0, appSupport = 1 };

    Library(std::string name, Type type, NameMap<CursorLibrary> cursorLibraries,
            NameMap<ImageLibrary> imageLibraries, NameMap<ImageSet> imageSets,
            NameMap<ToolBar> toolBars);

    const std::string& name() const { return m_name; }
    Type type() const { return m_type; }
    const NameMap<CursorLibrary>& cursorLibraries() const { return m_cursorLibraries; }
    // The one with the empty name is the default.
    const NameMap<ImageLibrary>& imageLibraries() const { return m_imageLibraries; }
    const NameMap<ImageSet>& imageSets() const { return m_imageSets; }
    const NameMap<ToolBar>& toolBars() const { return m_toolBars; }

    // Empties the other. Entries of the same name are merged in turn, except for toolbars, where
    // this library's stays as it is.
    void merge(hy::Reference<Library> other);

private:
    std::string m_name;
    Type m_type;
    NameMap<CursorLibrary> m_cursorLibraries;
    NameMap<ImageLibrary> m_imageLibraries;
    NameMap<ImageSet> m_imageSets;
    NameMap<ToolBar> m_toolBars;
};

} // namespace zoRES
