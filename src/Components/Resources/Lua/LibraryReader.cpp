// The native constructors behind the description language. The first argument of each is the
// context table.
#include "Keel/Containers.h"
#include "Resources/Lua/LibraryFile.h"
#include "Resources/Lua/LuaParser.h"
#include "Resources/Lua/Table.h"

namespace zoRES {

namespace {

using std::string;

// createResourceLibrary() files its result under this key and parseLuaFile() fetches it from
// there, so both must use the same one.
constexpr char kResultKey[] = "zo.resourceLibrary";

// An argument that is absent or of another type becomes an empty string instead of a Lua error.
// lua_isstring() is also true for numbers, so a number is taken as text.
string textArgument(lua_State* state, int index)
{
    return lua_isstring(state, index) ? zoLC::toText(state, index) : string();
}

// The elements of an array that are of one of the given types, in order.
template <class Element, class... Types>
List<Element> listArgumentOf(lua_State* state, int index)
{
    // One pass per type, all into the same list. Elements that no pass recognises remain as null
    // slots, which are removed only after the last pass; removing them in between would shift the
    // positions for the passes that follow.
    List<Element> objects;
    (zoLC::GetUserDataArray<Types>()(objects, state, index), ...);
    hy::erase(objects, nullptr);
    return objects;
}

// For arrays of a single class. Elements of other types are dropped without an error.
template <class T>
List<T> listArgument(lua_State* state, int index)
{
    return listArgumentOf<T, T>(state, index);
}

// Argument 2 is the table of properties and argument 3 the array of items. The name isn't an
// argument but comes from the context table, as it does for the other named objects here.
int createToolBar(lua_State* state)
{
    using Orientation = ToolBar::Orientation;
    using Origin = ToolBar::CoordinateSystem;

    const Table properties(state, 2);
    // Both item classes have to be listed, since an element is recognised by its own class and not
    // by ToolBarItemBase. An item class added later must be named here too, or its items vanish
    // from the toolbar.
    const auto toolBar = hy::make<ToolBar>(
        getContext(state, "ToolBar"), properties.value<string>("imageLib"),
        listArgumentOf<ToolBarItemBase, ToolBarItem, ToolBarPulloutItem>(state, 3));
    // Any text but "vertical" means horizontal, a misspelt one included.
    const bool vertical = properties.value<string>("orientation") == "vertical";
    // Here the other case is BottomLeft, although a ToolBar that is built directly starts with
    // TopLeft.
    const bool topLeft = properties.value<string>("coordinateSystem") == "topLeft";
    toolBar->setOrientation(vertical ? Orientation::Vertical : Orientation::Horizontal);
    toolBar->setCoordinateSystem(topLeft ? Origin::TopLeft : Origin::BottomLeft);
    toolBar->setPosition(properties.value<hyLinear::Point2>("position"));
    toolBar->setSpacing(properties.value<int>("spacing"));
    toolBar->setDefaultItem(properties.value<string>("defaultItem"));
    toolBar->setBackgroundImage(properties.value<string>("backgroundImage"));
    toolBar->setBackgroundOffset(properties.value<hyLinear::Vector2>("backgroundOffset"));
    return returnObject(state, toolBar);
}

int createToolBarItem(lua_State* state)
{
    const Table properties(state, 2);
    // The table gives a raw pointer. Holding it in a Reference makes the item an owner of its own,
    // so that the image set doesn't depend on Lua keeping its object.
    const hy::Reference<ImageSet> imageSet = properties.value<ImageSet*>("imageSet");
    const auto item = hy::make<ToolBarItem>(getContext(state, "ToolBarItem"), imageSet,
                                            properties.value<string>("cmd"));
    item->setPriority(properties.value<int>("priority"));
    return returnObject(state, item);
}

int createToolBarPulloutItem(lua_State* state)
{
    const Table properties(state, 2);
    const hy::Reference<ImageSet> imageSet = properties.value<ImageSet*>("imageSet");
    // ToolBarItem is the only type asked for, so a pullout inside a pullout is left out.
    const auto item =
        hy::make<ToolBarPulloutItem>(getContext(state, "ToolBarPulloutItem"), imageSet,
                                     listArgumentOf<ToolBarItemBase, ToolBarItem>(state, 3));
    item->setAffordanceImageSet(properties.value<string>("affordanceImageSet"));
    item->setAffordanceOffset(properties.value<hyLinear::Vector2>("affordanceOffset"));
    item->setRadioMode(properties.value<bool>("radioMode"));
    return returnObject(state, item);
}

int createCursor(lua_State* state)
{
    // Raises a Lua error for anything but a table. It stands before the vector is made because
    // such an error may leave by longjmp, which runs no C++ destructors.
    luaL_checktype(state, 3, LUA_TTABLE);
    std::vector<double> hotspot;
    getTuple(state, 3, hotspot);
    // Guarantees the two elements that are read below, with 0 for what is missing: {5} gives the
    // point (5, 0), and {5, 6, 7} gives (5, 6).
    hotspot.resize(2);
    // The cursor gets the library's name and not the library, which doesn't exist yet: cursors are
    // made first, then passed to their cursor library, and that to createResourceLibrary().
    return returnObject(state, hy::make<Cursor>(getContext(state, "ResourceLibrary"),
                                                getContext(state, "Cursor"), textArgument(state, 2),
                                                hyLinear::Point2(hotspot[0], hotspot[1])));
}

int createCursorLibrary(lua_State* state)
{
    return returnObject(state, hy::make<CursorLibrary>(getContext(state, "CursorLibrary"),
                                                       textArgument(state, 2),
                                                       listArgument<Cursor>(state, 3)));
}

int createImage(lua_State* state)
{
    return returnObject(state, hy::make<Image>(getContext(state, "ImageLibrary"),
                                               getContext(state, "Image"), textArgument(state, 2),
                                               textArgument(state, 3)));
}

// Image items are plain values without a reference count, hence no returnObject(). The unique_ptr
// gives the object up to the userdata, and 1 tells Lua that one result is on the stack.
int createImageItem(lua_State* state)
{
    auto item = std::make_unique<ImageItem>(textArgument(state, 2), getContext(state, "ImageItem"));
    zoLC::UserData<ImageItem>::push(state, item.release());
    return 1;
}

// The set stores copies, so it doesn't depend on the lifetime of Lua's items. Elements that aren't
// image items arrive as null and are skipped. The order is kept, which matters because
// findImgInImgSet() takes the first item of a type.
int createImageSet(lua_State* state)
{
    std::vector<ImageItem*> slots;
    zoLC::GetUserDataArray<ImageItem>()(slots, state, 2);
    std::vector<ImageItem> items;
    for (const ImageItem* item : slots) {
        if (item)
            items.push_back(*item);
    }
    return returnObject(state, hy::make<ImageSet>(getContext(state, "ImageSet"), std::move(items)));
}

int createImageLibrary(lua_State* state)
{
    return returnObject(state, hy::make<ImageLibrary>(getContext(state, "ImageLibrary"),
                                                      listArgument<Image>(state, 2)));
}

// Arguments 3 to 6 are the cursor libraries, image libraries, image sets and toolbars. Through
// asMap() the later of two objects with the same name wins.
int createResourceLibrary(lua_State* state)
{
    // Any text but "resource" makes an application support library. The type decides in which
    // directory Loader::libraryDirectory() looks for the images.
    const bool installed = textArgument(state, 2) == "resource";
    const auto library = hy::make<Library>(
        getContext(state, "ResourceLibrary"),
        installed ? Library::Type::resource : Library::Type::appSupport,
        asMap(listArgument<CursorLibrary>(state, 3)), asMap(listArgument<ImageLibrary>(state, 4)),
        asMap(listArgument<ImageSet>(state, 5)), asMap(listArgument<ToolBar>(state, 6)));
    // Unlike returnObject(), this is given the key as well, under which the parser finds the
    // library once the file has run.
    return returnFileResult(state, library, kResultKey);
}

} // namespace

// Only reads; registering the library is left to the Loader's own parseLuaFile(). The constructors
// must be added before parse() runs the file, which calls them. The strings are the names on the
// Lua side, so a change to one needs the same change in the description language.
hy::Reference<Library> parseLuaFile(const hyOS::Filename& file, Loader& loader)
{
    LuaParser parser(&loader);
    parser.addConstructor<ToolBar>("zo.ToolBar", "createToolBar", createToolBar);
    parser.addConstructor<ToolBarItem>("zo.ToolBarItem", "createToolBarItem", createToolBarItem);
    parser.addConstructor<ToolBarPulloutItem>("zo.ToolBarPulloutItem", "createToolBarPulloutItem",
                                              createToolBarPulloutItem);
    parser.addConstructor<Cursor>("zo.Cursor", "createCursor", createCursor);
    parser.addConstructor<CursorLibrary>("zo.CursorLibrary", "createCursorLibrary",
                                         createCursorLibrary);
    parser.addConstructor<Image>("zo.Image", "createImage", createImage);
    parser.addConstructor<ImageItem>("zo.ImageItem", "createImageItem", createImageItem);
    parser.addConstructor<ImageSet>("zo.ImageSet", "createImageSet", createImageSet);
    parser.addConstructor<ImageLibrary>("zo.ImageLibrary", "createImageLibrary",
                                        createImageLibrary);
    parser.addConstructor<Library>("zo.ResourceLibrary", "createResourceLibrary",
                                   createResourceLibrary);
    return parser.parse<Library>(file, kResultKey);
}

} // namespace zoRES
