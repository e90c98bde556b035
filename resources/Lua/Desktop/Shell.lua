-- The desktop's start-up, and the functions that its window calls: import, export, the tools of
-- the plate and the messages to the user.

local Library = require "Layerdesk/Library"
local Plate = require "Layerdesk/Plate"
local Selection = require "Desktop/Selection"
local Tasks = require "Layerdesk/Tasks"
require "Desktop/Halyard"
require "Desktop/Preferences"
require "Desktop/Profiles"
require "Desktop/Panel"

local document = zoDMD.getDocument()

local kMeshFilter = "Meshes (*.stl *.STL *.obj *.OBJ *.3mf *.3MF)"
local kStlFilter = "STL (*.stl)"

-- What a task that the user cancelled raises: it ends the command, which then says nothing.
local cancelled = setmetatable({}, { __tostring = function() return "Cancelled" end })

-- Long work shows its progress and can be cancelled, and the window is drawn meanwhile.
function Tasks.wait(task)
    if not zoQ.waitForTask(task) then
        error(cancelled, 0)
    end
end

local function call(name, ...)
    return zoSRV.getRegistryValue(name)(...)
end

local function message(key, ...)
    local text = zoQ.tr(key)
    for i, value in ipairs({ ... }) do
        text = text:gsub("{" .. i .. "}", function() return tostring(value) end)
    end
    return text
end

-- True when the file gave at least one mesh; a failure is told to the user, and the rest stays. A
-- cancelled import ends the whole command. Every import of the window comes here, whether from the
-- menu, a drop or the command line, and so each is turned to Z up when the user's meshes come with
-- Y up. Documents are opened elsewhere and keep their meshes as they were saved.
local function importFile(path)
    local turn = zoQ.getSessionProperty("zo.tools.import.yup") and Plate.yUpToZUp or nil
    local ok, failure = pcall(function()
        local meshes = Plate.read(path)
        for _, mesh in ipairs(meshes) do
            Selection.add(Plate.add(mesh, turn))
        end
    end)
    if failure == cancelled then
        error(cancelled, 0)
    end
    if not ok then
        zoQ.showMessage("warning", message("VELDTUI_MESSAGE_IMPORT_FILE_FAILED", path, Tasks.describe(failure)))
    end
    return ok
end

-- After an import: lay out, warn about what does not fit, and turn to the rotate tool.
local function afterImport()
    if zoQ.getSessionProperty("zo.tools.import.autolayout") then
        call("zo.invokeTool", "PackBedAction")
    end
    call("zo.checkImportedMeshSize")
    call("zo.invokeTool", "RotateTool")
end

-- Whether any of the files came in.
local function importFiles(paths)
    Selection.clear()
    local any = false
    for _, path in ipairs(paths) do
        any = importFile(path) or any
    end
    if any then
        afterImport()
    end
    return any
end

local function importChosenFiles()
    local paths = zoQ.chooseFilesToOpen(zoQ.tr("VELDTQT_IMPORT"), kMeshFilter)
    if #paths > 0 and not importFiles(paths) then
        call("zo.uiMessageImportFailed")
    end
end

local function exportStl(objects, titleKey)
    if #objects == 0 then
        zoQ.showMessage("info", zoQ.tr("VELDTUI_MESSAGE_NOTHING_TO_EXPORT"))
        return
    end
    local path = zoQ.chooseFileToSave(zoQ.tr(titleKey), "Meshes.stl", kStlFilter)
    if path == "" then
        return
    end
    if not path:lower():find("%.stl$") then
        path = path .. ".stl"
    end
    zoQ.exportStl(objects, path)
end

local function tellNoRoom()
    zoQ.showMessage("warning", zoQ.tr("VELDTUI_MESSAGE_PACK_FAILED"))
end

local function pack()
    if #document.meshes() > 0 and not Plate.arrange() then
        tellNoRoom()
    end
end

-- The copies are laid out with the rest of the plate, as an import is, and become the selection.
local function duplicate()
    local originals = Selection.objects()
    if #originals == 0 then
        return
    end
    local copies = Plate.duplicate(originals)
    if copies then
        Selection.set(copies)
    else
        tellNoRoom()
    end
end

local tools = {
    ImportFileAction = importChosenFiles,
    ExportFileAllAction = function() exportStl(document.meshes(), "VELDTQT_EXPORT_ALL") end,
    ExportFileSelectedAction = function() exportStl(Selection.objects(), "VELDTQT_EXPORT_SELECTED") end,
    DuplicateAction = duplicate,
    PackBedAction = pack,
    -- The plate's manipulations are in the side panel, which is always at hand.
    RotateTool = function() end,
}

local function invokeTool(name)
    local tool = tools[name]
    if not tool then
        error("There is no tool \"" .. tostring(name) .. "\"", 0)
    end
    tool()
end

-- The meshes that stand outside the printer's build volume.
local function outsiders()
    local volume = document.buildVolume
    local outside = {}
    for _, object in ipairs(document.meshes()) do
        local box = object.bounds
        for axis = 1, 3 do
            if box.min[axis] < volume.min[axis] - 1e-6 or box.max[axis] > volume.max[axis] + 1e-6 then
                table.insert(outside, object.name)
                break
            end
        end
    end
    return outside
end

local function checkImportedMeshSize()
    local outside = outsiders()
    if #outside > 0 then
        zoQ.showMessage("warning", message("VELDTUI_MESSAGE_MESH_TOO_LARGE", table.concat(outside, ", ")))
    end
end

local function isDocument(path)
    return path:lower():find("%.3ld$") ~= nil
end

-- Words of a command line, which may come from an outside address: known options only. A
-- document is opened, as File > Open opens it, and the meshes are imported into it; when it stays
-- closed, so do they.
local function handleCmd(words, done)
    local documents, paths = {}, {}
    local i = 2
    while i <= #words do
        if words[i] == "-import" and words[i + 1] then
            table.insert(isDocument(words[i + 1]) and documents or paths, words[i + 1])
            i = i + 2
        else
            print("Ignored on the command line: " .. tostring(words[i]))
            i = i + 1
        end
    end
    for j = 2, #documents do
        print("Ignored on the command line, as only one document opens at a time: " .. documents[j])
    end
    local opened = #documents == 0 or call("zo.veldt.openDocument", documents[1])
    if opened and #paths > 0 then
        importFiles(paths)
    end
    if done then
        done()
    end
end

local function initialize(ready)
    call("zo.veldt.showSplashMessage", "VELDTQT_SPLASH_STARTING")
    -- A new document starts on the first shipped printer, and with no history.
    if not document.setup.printerType then
        document.setup = Library.defaultSetup()
        zoQ.callDomainFunction("newDocument")
    end
    call("zo.veldt.onImportEnabled", true)
    zoQ.setReverseZoom(zoQ.getSessionProperty("zo.view.reversezoom"))
    ready()
    call("zo.goHome")
    call("zo.veldt.showTourGuide")
    -- What the program was started with. A cancelled import leaves the program running.
    local args = zoQ.callDomainFunction("getAppInitParameters").args
    if args and #args > 1 then
        local ok, failure = pcall(handleCmd, args)
        if not ok and failure ~= cancelled then
            error(failure, 0)
        end
    end
end

zoSRV.setRegistryValue("zo.veldt.initialize", initialize)
zoSRV.setRegistryValue("zo.handleCmd", handleCmd)
zoSRV.setRegistryValue("zo.invokeTool", invokeTool)
zoSRV.setRegistryValue("zo.importFile", importFile)
zoSRV.setRegistryValue("zo.checkImportedMeshSize", checkImportedMeshSize)
zoSRV.setRegistryValue("zo.uiMessageImportFailed", function()
    zoQ.showMessage("warning", zoQ.tr("VELDTUI_MESSAGE_IMPORT_FAILED"))
end)
zoSRV.setRegistryValue("zo.isDocumentEmpty", function() return #document.meshes() == 0 end)
zoSRV.setRegistryValue("zo.uiMessageDialog", function(key)
    zoQ.showMessage("warning", zoQ.tr(key))
end)
zoSRV.setRegistryValue("zo.uiOnMessage", function(text, kind, done)
    zoQ.showStatus(text, kind)
    if done then
        done()
    end
end)
zoSRV.setRegistryValue("zo.selectAll", function() Selection.set(document.meshes()) end)
zoSRV.setRegistryValue("zo.clearAllSelections", Selection.clear)
zoSRV.setRegistryValue("zo.fitAll", function() zoQ.fitView(document.meshes()) end)
zoSRV.setRegistryValue("zo.fitSelection", function() zoQ.fitView(Selection.objects()) end)
zoSRV.setRegistryValue("zo.goHome", function() zoQ.fitView({}) end)
zoSRV.setRegistryValue("zo.veldt.getHelpContext", function() return "" end)
zoSRV.setRegistryValue("zo.onDeviceCapabilitiesChanged", function() zoQ.redraw() end)
zoSRV.setRegistryValue("zo.reverseZoomSense", zoQ.setReverseZoom)
-- The panel shows no values in units; what does is read anew.
zoSRV.setRegistryValue("zo.updateUnitsPanel", function() zoQ.redraw() end)

return {}
