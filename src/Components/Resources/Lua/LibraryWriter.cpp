#include "Keel/OS/AtomicFile.h"
#include "Resources/Lua/LibraryFile.h"
#include "Resources/Lua/LuaText.h"

namespace zoRES {

namespace {

const char* typeWord(Library::Type type)
{
    switch (type) {
    case Library::Type::resource:
        return "resource";
    case Library::Type::appSupport:
        return "appSupport";
    }
    return "unknown";
}

std::string describe(const Image& image)
{
    std::string text = "Image{ name=" + luaString(image.name());
    text += ", file=" + luaString(image.fileName());
    if (!image.thumbnailFileName().empty())
        text += ", thumbnail=" + luaString(image.thumbnailFileName());
    return text + " },";
}

} // namespace

bool outputLuaFile(const hyOS::Filename& file, hy::Reference<Library> library)
{
    hyOS::AtomicFile output(file);
    const auto line = [&](size_t indent, const std::string& text) {
        output.write(std::string(indent, ' ') + text + "\n");
    };

    line(0, "ResourceLibrary");
    line(0, "{");
    line(4, "name = " + luaString(library->name()) + ",");
    line(4, "type = " + luaString(typeWord(library->type())) + ",");
    for (const auto& [libraryName, imageLibrary] : library->imageLibraries()) {
        line(4, "");
        line(4, "ImageLibrary");
        line(4, "{");
        line(8, "name = " + luaString(imageLibrary->name()) + ",");
        for (const auto& [imageName, image] : imageLibrary->images())
            line(8, describe(*image));
        line(4, "},");
    }
    line(0, "}");
    return !output.commit();
}

} // namespace zoRES
