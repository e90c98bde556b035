-- The meshes that the user has selected, on which the plate's commands act.

local Selection = {}

local selected = {} -- in the order of their selection

local function contains(objects, object)
    for _, other in ipairs(objects) do
        if other == object then
            return true
        end
    end
    return false
end

-- Objects that have left the document (deleted, undone) are no longer selected.
function Selection.objects()
    local present = zoDMD.getDocument().meshes()
    local kept = {}
    for _, object in ipairs(selected) do
        if contains(present, object) then
            table.insert(kept, object)
        end
    end
    selected = kept
    return kept
end

function Selection.contains(object)
    return contains(Selection.objects(), object)
end

function Selection.set(objects)
    selected = {}
    for _, object in ipairs(objects) do
        table.insert(selected, object)
    end
end

function Selection.add(object)
    if not contains(selected, object) then
        table.insert(selected, object)
    end
end

function Selection.clear()
    selected = {}
end

return Selection
