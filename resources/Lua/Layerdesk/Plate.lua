-- What can be done to the meshes of the document, in either program. Each function is one step of
-- the undo history, and raises an error, having changed nothing, when it cannot do its job.

local Library = require "Layerdesk/Library"
local Tasks = require "Layerdesk/Tasks"

local Plate = {}

local document = zoDMD.getDocument()

-- Runs `change` as one step of the history, which is taken back if it raises an error.
function Plate.edit(change, ...)
    document.startTransaction()
    local ok, result = pcall(change, ...)
    if not ok then
        document.abortTransaction()
        error(result, 0)
    end
    document.commitTransaction()
    return result
end

function Plate.translate(object, x, y, z)
    object.applyTransform({ 1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z })
end

-- Moves the object up or down until its lowest point is at this height, or on the plate.
function Plate.drop(object, height)
    Plate.translate(object, 0, 0, (height or 0) - object.bounds.min[3])
end

-- Within a step: lays all meshes out around the middle of the plate. False, with nothing moved, if
-- there is no room.
local function arranged()
    local objects = document.meshes()
    local motions = zoPRP.arrange(document)
    for i, motion in ipairs(motions) do
        objects[i].applyTransform(motion)
    end
    return #motions == #objects
end

-- Lays all meshes out around the middle of the plate. False, with nothing moved, if there is no room.
function Plate.arrange()
    return Plate.edit(arranged)
end

-- Copies of the objects, supports and all, laid out with every mesh of the plate as `arrange` lays
-- them, so that no copy stands on another mesh and the job never fuses them into one part. Nil,
-- with nothing changed, when there is no room for them all.
function Plate.duplicate(objects)
    local noRoom = {}
    local ok, result = pcall(Plate.edit, function()
        local copies = {}
        for i, object in ipairs(objects) do
            copies[i] = document.duplicateMesh(object)
        end
        if not arranged() then
            error(noRoom, 0)
        end
        return copies
    end)
    if ok then
        return result
    elseif result == noRoom then
        return nil
    end
    error(result, 0)
end

-- The meshes in an STL, OBJ or 3MF file, for `Plate.add`.
function Plate.read(path)
    return Tasks.await(zoPRP.startImport(path))
end

-- A mesh made with +Y up stands with +Z up, as this system has it, once given this turn: a quarter
-- turn about the x axis, which takes +Y to +Z.
Plate.yUpToZUp = { 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0 }

-- Stands a mesh on the middle of the plate, the same way up as in its file, or first given the turn
-- (such as `yUpToZUp`). The turn is the object's placement, as the side panel's turns are: the mesh
-- stays as it was read.
function Plate.add(namedMesh, turn)
    return Plate.edit(function()
        local object = document.addMesh(namedMesh.name, namedMesh.mesh)
        object.importedFrom = namedMesh.file
        if turn then
            object.applyTransform(turn)
        end
        local box = object.bounds
        Plate.translate(object, -(box.min[1] + box.max[1]) / 2, -(box.min[2] + box.max[2]) / 2, -box.min[3])
        return object
    end)
end

-- Heals those of the objects that need it, and stands them on the plate again without supports.
function Plate.repair(objects)
    local healed = {}
    for i, object in ipairs(objects) do
        healed[i] = object.needsRepair and Tasks.await(zoPRP.startRepair(object))
    end
    Plate.edit(function()
        for i, mesh in ipairs(healed) do
            if mesh then
                objects[i].replaceMesh(mesh)
                Plate.drop(objects[i])
            end
        end
    end)
end

-- Gives the objects supports of a kind, "tree" or "posts", in place of those that they have. On a
-- resin printer the supports carry the whole model, a little above the plate.
function Plate.addSupports(objects, kind)
    local setup = document.setup
    local height = Library.technologyOf(setup.printerType) == "DLP" and setup.profile.support_lift or 0
    local supports = {}
    for i, object in ipairs(objects) do
        supports[i] = Tasks.await(zoPRP.startSupports(object, kind, height - object.bounds.min[3]))
    end
    Plate.edit(function()
        for i, object in ipairs(objects) do
            Plate.drop(object, height)
            object.setSupports(supports[i])
        end
    end)
end

-- Stands those of the objects that have supports on the plate again, without them.
function Plate.removeSupports(objects)
    Plate.edit(function()
        for _, object in ipairs(objects) do
            if object.hasSupports then
                object.setSupports(nil)
                Plate.drop(object)
            end
        end
    end)
end

return Plate
