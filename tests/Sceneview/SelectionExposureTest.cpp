/*
 * Runs Lua snippets against live C++ objects to check what scripts can see and do with the
 * selection, the document draw and its policies. The fixture sets its own selection and
 * documentDraw as Lua globals, so an edit on one side shows on the other. Mismatches surface as
 * failing asserts inside the script text.
 */
#include "LuaHost.h"
#include "PickingScene.h"
#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Scene/Exposure.h"
#include "Sceneview/Selection/Exposure.h"
#include "Sceneview/Selection/Selectors.h"

namespace zoDMG {
namespace {

class SelectionScripts : public PickingScene {
protected:
    SelectionScripts()
    {
        lua.set("selection", &selection);
        lua.set("documentDraw", &documentDraw);
    }

    // As a member, lua is built before the constructor body runs, so the types are registered by
    // the time the globals are set. echo.item takes and returns a SelectionItem by value, which
    // forces a trip from Lua to C++ and back.
    LuaHost lua{[](zoRFL::Database* database) {
        initializeReflection();
        zoDMD::initializeReflection(database);
        zoRFL::ExposeClass<zoGR::DrawPolicy>{database};
        zoRFL::ExposeFunction(database, "echo").function("item", [](SelectionItem item) {
            return item;
        });
    }};
};

TEST_F(SelectionScripts, WalkItemsThatReadBackEvenWhileTheyClearTheSet)
{
    lua.run("function count(set) assert(set == selection) changes = (changes or 0) + 1 end "
            "selection.sigModified2 = count");
    zoDMD::Object* const cube = addCube(1, 2, 3);
    ObjectSelector().add(cube);
    ObjectSelector().add(zoDMD::SubObject{cube, hy::make<zoWFT::Selection>()});
    lua.set("cube", cube);
    // The three changes are the two adds and the first clear; the clear in the second pass finds
    // an empty set and is not counted. The loop still yields both items. The cube starts at z 3
    // and is one unit high, so bbox.max[3] is 4, as Lua counts from 1.
    lua.run(R"(
        assert(selection.bbox.min[1] == 1 and selection.bbox.max[3] == 4)
        local kinds = ""
        for item in selection.items() do
            selection.clear()
            local copy = echo.item(item)
            assert(copy.valid and copy.object == cube)
            assert(copy.subObject.selection == item.subObject.selection)
            kinds = kinds .. (copy.isSubItem and "part" or "whole ")
        end
        assert(kinds == "whole part", kinds)
        assert(selection.empty() and changes == 3)
        assert(not echo.item({valid = true}).valid)
        assert(not pcall(echo.item, {object = cube, colour = 3})))");
}

TEST_F(SelectionScripts, FindTheViewsDrawAndSelection)
{
    lua.run(
        "assert(zoDMG.getDocumentDraw() == documentDraw and zoDMG.getSelectionSet() == selection)");
}

TEST(SelectionScriptsWithoutAView, FindNoDrawAndNoSelection)
{
    zoSupport::Broadcaster broadcaster;
    const zoSupport::Published published(broadcaster);
    LuaHost lua([](zoRFL::Database*) { initializeReflection(); });
    lua.run("assert(zoDMG.getDocumentDraw() == nil and zoDMG.getSelectionSet() == nil)");
}

TEST_F(SelectionScripts, StackPoliciesByClass)
{
    lua.set("cube", addCube(0, 0, 0));
    lua.set("first", hy::make<zoGR::DrawPolicy>());
    lua.set("second", hy::make<zoGR::DrawPolicy>());
    // Popping second uncovers first again. A nil class raises an error, whose text pcall returns
    // as message.
    lua.run(R"(
        local draw = documentDraw.getDraw(cube)
        assert(draw.object == cube and documentDraw.id >= 0)
        local class = scriptwire.getClass(draw)
        documentDraw.setDrawPolicy(class, first)
        documentDraw.pushDrawPolicy(class, second)
        assert(documentDraw.getDrawPolicy(class) == second)
        documentDraw.popDrawPolicy(class)
        assert(documentDraw.getDrawPolicy(class) == first)
        local _, message = pcall(documentDraw.popDrawPolicy, nil)
        assert(message:find("Expected parameter of type: object"), message))");
}

} // namespace
} // namespace zoDMG
