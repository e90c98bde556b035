-- The side panel's half in the scripts: the printer, the meshes on the plate, repair, supports,
-- the job and its estimates. The job comes from the same functions as that of `zo.prepare`.

local Jobs = require "Layerdesk/Jobs"
local Library = require "Layerdesk/Library"
local Plate = require "Layerdesk/Plate"
local Profiles = require "Desktop/Profiles"
local Repairs = require "Layerdesk/Repairs"
local Selection = require "Desktop/Selection"

local document = zoDMD.getDocument()

local Panel = {}

local job -- the latest result, until the scene or the setup changes
local jobOutput -- where that result was written
local jobFolder = zoSRV.getImageIO().appSupportDirectory .. "/Jobs"

-- The meshes the commands act on: the selected ones, or else all.
local function targets()
    local selected = Selection.objects()
    return #selected > 0 and selected or document.meshes()
end

local function fits(object)
    local volume, box = document.buildVolume, object.bounds
    for axis = 1, 3 do
        if box.min[axis] < volume.min[axis] - 1e-6 or box.max[axis] > volume.max[axis] + 1e-6 then
            return false
        end
    end
    return true
end

function Panel.printers()
    local list = {}
    for i, printer in ipairs(Library.list("printer")) do
        list[i] = { id = printer.id, name = printer.name, technology = Library.technologyOf(printer) }
    end
    return list
end

function Panel.state()
    local setup = document.setup
    local meshes = {}
    for i, object in ipairs(document.meshes()) do
        meshes[i] = {
            name = object.name,
            selected = Selection.contains(object),
            needsRepair = object.needsRepair,
            fits = fits(object),
            hasSupports = object.hasSupports,
            supportPoints = object.supportPointCount,
            unsupportedPoints = object.unsupportedPointCount,
        }
    end
    local state = {
        printer = setup.printerType.id,
        technology = Library.technologyOf(setup.printerType),
        profile = setup.profile.name or setup.profile.id or "",
        material = setup.material and (setup.material.name or setup.material.id) or "",
        meshes = meshes,
    }
    if job then
        local summary = Jobs.summary(job)
        state.job = { output = jobOutput, isResin = job.isResin, layers = summary.layers,
                      time = summary.time, material = summary.material, numLayers = job.numLayers }
    end
    return state
end

function Panel.setPrinter(id)
    if id ~= document.setup.printerType.id then
        document.setup = Library.setup(Library.resolve("printer", id))
    end
end

function Panel.select(indices)
    local objects, chosen = document.meshes(), {}
    for _, index in ipairs(indices) do
        table.insert(chosen, objects[index + 1])
    end
    Selection.set(chosen)
end

function Panel.pick(object, adding)
    if not object then
        if not adding then
            Selection.clear()
        end
    elseif adding then
        if Selection.contains(object) then
            local kept = {}
            for _, other in ipairs(Selection.objects()) do
                if other ~= object then
                    table.insert(kept, other)
                end
            end
            Selection.set(kept)
        else
            Selection.add(object)
        end
    else
        Selection.set({ object })
    end
end

function Panel.remove()
    local doomed = Selection.objects()
    Plate.edit(function()
        for _, object in ipairs(doomed) do
            document.removeObject(object)
        end
    end)
    Selection.clear()
end

-- Turns the targets about the vertical or a horizontal axis through their own middle, in radians,
-- and stands them on the plate again. A turn about the vertical keeps a model at the height at
-- which its supports hold it; after any other its supports go (Scene/SupportsPlacement).
function Panel.rotate(axis, angle)
    local c, s = math.cos(angle), math.sin(angle)
    local rotations = {
        x = { 1, 0, 0, 0, c, s, 0, -s, c },
        y = { c, 0, -s, 0, 1, 0, s, 0, c },
        z = { c, s, 0, -s, c, 0, 0, 0, 1 },
    }
    local r = rotations[axis] or error("There is no axis " .. tostring(axis), 0)
    Plate.edit(function()
        for _, object in ipairs(targets()) do
            local box = object.bounds
            local m = { (box.min[1] + box.max[1]) / 2, (box.min[2] + box.max[2]) / 2, (box.min[3] + box.max[3]) / 2 }
            local height = axis == "z" and object.hasSupports and box.min[3] or nil
            Plate.translate(object, -m[1], -m[2], -m[3])
            object.applyTransform({ r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], 0, 0, 0 })
            Plate.translate(object, m[1], m[2], 0)
            Plate.drop(object, height)
        end
    end)
end

-- Scales the targets about the plate under their middle. Supports are made again for the new size,
-- and hold the model at their scaled height (Scene/SupportsPlacement).
function Panel.scale(factor)
    if not (factor > 0) then
        error("A scale is a positive number", 0)
    end
    Plate.edit(function()
        for _, object in ipairs(targets()) do
            local box = object.bounds
            local mx, my = (box.min[1] + box.max[1]) / 2, (box.min[2] + box.max[2]) / 2
            local height = object.hasSupports and factor * box.min[3] or nil
            Plate.translate(object, -mx, -my, 0)
            object.applyTransform({ factor, 0, 0, 0, factor, 0, 0, 0, factor, 0, 0, 0 })
            Plate.translate(object, mx, my, 0)
            Plate.drop(object, height)
        end
    end)
end

-- Moves the targets on the plate, in centimetres.
function Panel.move(dx, dy)
    Plate.edit(function()
        for _, object in ipairs(targets()) do
            Plate.translate(object, dx, dy, 0)
        end
    end)
end

-- Says what was set right and what is left, as the summary of `zo.prepare` does.
function Panel.repair()
    local lines, left = {}, false
    for _, outcome in ipairs(Repairs.run(targets())) do
        if #outcome.mended > 0 then
            table.insert(lines, "Repaired: " .. Repairs.mended(outcome))
        end
        if outcome.needsRepair then
            table.insert(lines, Repairs.stillOpen(outcome.name))
            left = true
        end
    end
    if #lines > 0 then
        zoQ.showMessage(left and "warning" or "info", table.concat(lines, "\n"))
    end
end

function Panel.addSupports(kind)
    Plate.addSupports(targets(), kind)
end

function Panel.removeSupports()
    Plate.removeSupports(targets())
end

function Panel.slice()
    job = nil
    if #document.meshes() == 0 then
        error(zoQ.tr("VELDTUI_MESSAGE_NOTHING_TO_SLICE"), 0)
    end
    local isResin = Library.technologyOf(document.setup.printerType) == "DLP"
    zoQ.makeFolder(jobFolder)
    jobOutput = jobFolder .. (isResin and "/Layers" or "/Job.gcode")
    job = Jobs.prepare(jobOutput, true)
end

-- The latest job, for the view to show its layers; nil when there is none.
function Panel.job()
    return job
end

-- The job is out of date once the scene or the setup has changed.
function Panel.discardJob()
    job = nil
end

function Panel.saveJob()
    local current = job
    if not current then
        return false
    end
    -- A resin job is a folder of layer images.
    local title = zoQ.tr("VELDTQT_PANEL_SAVE_JOB")
    local path = current.isResin and zoQ.chooseFolderToSave(title, "Layers")
        or zoQ.chooseFileToSave(title, "Job.gcode", "G-code (*.gcode)")
    if path == "" then
        return false
    end
    -- The file of an open model or of the document itself is never written over: the user is told
    -- why, and chooses again.
    local refusal = current.inputReplacedBy(path)
    if refusal ~= "" then
        zoQ.showMessage("warning", refusal)
        return Panel.saveJob()
    end
    current.saveCopy(path)
    return true
end

for name, action in pairs({
    printers = Panel.printers, state = Panel.state, setPrinter = Panel.setPrinter,
    select = Panel.select, pick = Panel.pick, isSelected = Selection.contains,
    remove = Panel.remove, rotate = Panel.rotate, scale = Panel.scale,
    move = Panel.move, repair = Panel.repair, addSupports = Panel.addSupports,
    removeSupports = Panel.removeSupports, slice = Panel.slice, job = Panel.job,
    discardJob = Panel.discardJob,
    saveJob = Panel.saveJob, editProfiles = Profiles.edit,
}) do
    zoSRV.setRegistryValue("zo.panel." .. name, action)
end

return Panel
