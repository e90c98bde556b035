// Resolves a resource name such as "UI/icons/open" against the resource libraries, and keeps every
// object that it found on the way, also when a later step fails. One lives for one lookup.
#pragma once

#include "Resources/Library/Library.h"

namespace zoRES {

class Locator {
public:
    explicit Locator(const NameMap<Library>& libraries) : m_libraries(&libraries) {}

    // Each starts from clear() and is true when everything that it looks for was found.
    bool initWithLib(const std::string& libraryName);
    // "library/imageLibrary/image", or "library/image" in the default image library.
    bool initWithImage(const std::string& resourceName);
    // "library/cursorLibrary/cursor". The cursor's image has to be found too.
    bool initWithCursor(const std::string& resourceName);
    // "library/toolBar"
    bool initWithToolBar(const std::string& resourceName);
    // "library/imageSet", whose images are in the default image library.
    bool initWithImgSetAndItem(std::string setName, std::string itemType);
    bool initWithImgSetAndItem(const std::string& libraryName, const std::string& imageLibraryName,
                               hy::Reference<ImageSet> set, const std::string& itemType);

    // The steps, for callers that fill in the names themselves. Each looks a name up in an object
    // that an earlier step found, and on a miss leaves its own object as it was.
    bool findLib();
    bool findImgLib();
    bool findImg();
    bool findImgSet();
    bool findToolBar();
    bool findCursorLib();
    bool findCursor();
    bool findToolBarImgLib();
    // The image of the first item of this type.
    bool findImgInImgSet(const std::string& itemType);

    void clear() { *this = Locator(*m_libraries); }
    void split();
    bool isResourceLib() const { return lib && lib->type() == Library::Type::resource; }

    std::string name;
    std::vector<std::string> parts;
    std::string libName;
    hy::Reference<Library> lib;
    std::string toolBarName;
    hy::Reference<ToolBar> toolBar;
    std::string imgLibName;
    hy::Reference<ImageLibrary> imgLib;
    std::string imgSetName;
    hy::Reference<ImageSet> imgSet;
    std::string imgName;
    hy::Reference<Image> img;
    std::string cursorLibName;
    hy::Reference<CursorLibrary> cursorLib;
    std::string cursorName;
    hy::Reference<Cursor> cursor;

private:
    size_t restartWith(std::string resourceName);

    const NameMap<Library>* m_libraries;
};

} // namespace zoRES
