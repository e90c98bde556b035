#include "Resources/Library/Locator.h"

#include "Keel/String.h"

#include <algorithm>

namespace zoRES {

namespace {

template <class T>
bool lookUp(const NameMap<T>& map, const std::string& name, hy::Reference<T>& result)
{
    const auto found = findByName(map, name);
    if (found)
        result = found;
    return static_cast<bool>(found);
}

} // namespace

bool Locator::initWithLib(const std::string& libraryName)
{
    clear();
    libName = libraryName;
    return findLib();
}

bool Locator::initWithImage(const std::string& resourceName)
{
    const size_t count = restartWith(resourceName);
    if (count != 2 && count != 3)
        return false;
    libName = parts.front();
    imgLibName = count == 3 ? parts[1] : "";
    imgName = parts.back();
    return findLib() && findImgLib() && findImg();
}

bool Locator::initWithCursor(const std::string& resourceName)
{
    if (restartWith(resourceName) != 3)
        return false;
    libName = parts[0];
    cursorLibName = parts[1];
    cursorName = parts[2];
    if (!findLib() || !findCursorLib() || !findCursor())
        return false;
    imgLibName = cursorLib->imageLib();
    imgName = cursor->imageName();
    return findImgLib() && findImg();
}

bool Locator::initWithToolBar(const std::string& resourceName)
{
    if (restartWith(resourceName) != 2)
        return false;
    libName = parts[0];
    toolBarName = parts[1];
    return findLib() && findToolBar();
}

bool Locator::initWithImgSetAndItem(std::string setName, std::string itemType)
{
    if (restartWith(std::move(setName)) != 2)
        return false;
    libName = parts[0];
    imgSetName = parts[1];
    return findLib() && findImgLib() && findImgSet() && findImgInImgSet(itemType);
}

bool Locator::initWithImgSetAndItem(const std::string& libraryName,
                                    const std::string& imageLibraryName,
                                    hy::Reference<ImageSet> set, const std::string& itemType)
{
    clear();
    libName = libraryName;
    imgLibName = imageLibraryName;
    imgSetName = set ? set->name() : "";
    imgSet = std::move(set);
    return findLib() && findImgLib() && findImgInImgSet(itemType);
}

bool Locator::findLib()
{
    return lookUp(*m_libraries, libName, lib);
}

bool Locator::findImgLib()
{
    return lib && lookUp(lib->imageLibraries(), imgLibName, imgLib);
}

bool Locator::findImg()
{
    return imgLib && lookUp(imgLib->images(), imgName, img);
}

bool Locator::findImgSet()
{
    return lib && lookUp(lib->imageSets(), imgSetName, imgSet);
}

bool Locator::findToolBar()
{
    return lib && lookUp(lib->toolBars(), toolBarName, toolBar);
}

bool Locator::findCursorLib()
{
    return lib && lookUp(lib->cursorLibraries(), cursorLibName, cursorLib);
}

bool Locator::findCursor()
{
    return cursorLib && lookUp(cursorLib->cursors(), cursorName, cursor);
}

bool Locator::findToolBarImgLib()
{
    if (!toolBar)
        return false;
    imgLibName = toolBar->imageLib();
    return findImgLib();
}

bool Locator::findImgInImgSet(const std::string& itemType)
{
    if (!imgSet)
        return false;
    const auto& items = imgSet->imageItems();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const ImageItem& each) { return each.type() == itemType; });
    if (item != items.end())
        imgName = item->name();
    return !imgName.empty() && findImg();
}

void Locator::split()
{
    parts = hyUtil::split(name, '/');
}

size_t Locator::restartWith(std::string resourceName)
{
    clear();
    name = std::move(resourceName);
    split();
    return parts.size();
}

} // namespace zoRES
