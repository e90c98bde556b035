-- The language in which resource libraries are described. It runs before every description file:
--
--     ResourceLibrary
--     {
--         name = "UI",
--         type = "resource", -- files under <resources>/UI; "appSupport" looks in the user's folder
--
--         ImageLibrary
--         {
--             name = "", -- the default one: "UI/open" rather than "UI/<name>/open"
--             Image{ name="open", file="open.png", thumbnail="open-small.png" },
--         },
--         ImageSet{ name="openButton", ImageItem{ name="open", type="normal" } },
--         CursorLibrary
--         {
--             name = "pointers", imageLib = "",
--             Cursor{ name="hand", image="open", hotspot={ 4, 2 } },
--         },
--         ToolBar
--         {
--             name = "main", orientation = "vertical", spacing = 2,
--             ToolBarItem{ name="open", cmd="zo.open", imageSet="openButton" },
--             ToolBarPulloutItem{ name="more", radioMode=true, ToolBarItem{ name="save" } },
--         },
--     }
--
-- An item's imageSet is the name of one of the library's image sets, or an ImageSet written in place.
--
-- Lua evaluates the innermost form first, but an object needs the names of those around it. So the
-- inner forms only label their tables, and ResourceLibrary builds everything from the outside in.
-- The native create... functions are not touched before that: property-list files run this script
-- too, and do not have them.

local kindOf = {}
local builders = {}

-- The context table of the native functions: for each kind, the name of the innermost such form.
local function enter(context, kind, form)
    return setmetatable({ [kind] = form.name or "" }, { __index = context })
end

local function build(context, form)
    local kind = kindOf[form]
    return builders[kind](enter(context, kind, form), form)
end

-- The objects of those of the form's children that are of the given kinds, in order.
local function buildChildren(context, form, kind, otherKind)
    local objects = {}
    for _, child in ipairs(form) do
        if kindOf[child] and (kindOf[child] == kind or kindOf[child] == otherKind) then
            objects[#objects + 1] = build(context, child)
        end
    end
    return objects
end

-- The form's properties, with its imageSet turned into the object.
local function withImageSet(context, form)
    local imageSet = form.imageSet
    if kindOf[imageSet] == "ImageSet" then
        imageSet = build(context, imageSet)
    elseif imageSet ~= nil then
        imageSet = context.imageSets[imageSet] or error("There is no image set " .. tostring(imageSet))
    end
    return setmetatable({ imageSet = imageSet }, { __index = form })
end

function builders.Image(context, form)
    return createImage(context, form.file, form.thumbnail)
end

function builders.ImageLibrary(context, form)
    return createImageLibrary(context, buildChildren(context, form, "Image"))
end

function builders.ImageItem(context, form)
    return createImageItem(context, form.type)
end

function builders.ImageSet(context, form)
    local imageSet = createImageSet(context, buildChildren(context, form, "ImageItem"))
    context.imageSets[context.ImageSet] = imageSet
    return imageSet
end

function builders.Cursor(context, form)
    return createCursor(context, form.image, form.hotspot or {})
end

function builders.CursorLibrary(context, form)
    return createCursorLibrary(context, form.imageLib, buildChildren(context, form, "Cursor"))
end

function builders.ToolBarItem(context, form)
    return createToolBarItem(context, withImageSet(context, form))
end

function builders.ToolBarPulloutItem(context, form)
    local items = buildChildren(context, form, "ToolBarItem")
    return createToolBarPulloutItem(context, withImageSet(context, form), items)
end

function builders.ToolBar(context, form)
    local items = buildChildren(context, form, "ToolBarItem", "ToolBarPulloutItem")
    return createToolBar(context, form, items)
end

for kind in pairs(builders) do
    _G[kind] = function(form)
        kindOf[form] = kind
        return form
    end
end

function ResourceLibrary(form)
    local context = enter({ imageSets = {} }, "ResourceLibrary", form)
    -- Before the toolbars, whose items name them.
    local imageSets = buildChildren(context, form, "ImageSet")
    return createResourceLibrary(context, form.type,
        buildChildren(context, form, "CursorLibrary"),
        buildChildren(context, form, "ImageLibrary"),
        imageSets,
        buildChildren(context, form, "ToolBar"))
end
