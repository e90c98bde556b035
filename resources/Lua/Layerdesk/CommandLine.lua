-- `zo.prepare FILE... output=PATH [NAME=VALUE]...`: from mesh files to a job, without a window.

local Jobs = require "Layerdesk/Jobs"
local Library = require "Layerdesk/Library"
local Plate = require "Layerdesk/Plate"
local Repairs = require "Layerdesk/Repairs"
local Settings = require "Layerdesk/Settings"
local Tasks = require "Layerdesk/Tasks"
local Units = require "Layerdesk/Units"

local CommandLine = {}

local document = zoDMD.getDocument()

-- The names that are not profile settings, in the order of the usage text.
local options = {
    { name = "output", help = "the G-code file, or the folder of layer images, to write" },
    { name = "printer", help = "%s, or a JSON file (default: fdm)" },
    { name = "profile", help = "%s, or a JSON file" },
    { name = "material", help = "%s, or a JSON file" },
    { name = "repair", help = "false to leave the meshes that need healing as they are (default: true)",
      values = { "true", "false" } },
    { name = "supports", help = "none, tree or posts (default: none, but a document keeps its own)",
      values = { "none", "tree", "posts" } },
}

local function fail(...)
    error(string.format(...), 0)
end

local function findByName(list, name)
    for _, entry in ipairs(list) do
        if entry.name == name then
            return entry
        end
    end
end

local function printSettings(title, technology)
    print(string.format("\nSettings of %s printers, with the values of the default profile:", title))
    local schema = Settings.schema(technology)
    local profile = Settings.toDisplay(schema, Library.setup(Library.list("printer", technology)[1]).profile)
    for _, entry in ipairs(schema) do
        if entry.in_use or entry.material_key then
            local value = profile[entry.name]
            value = type(value) == "number" and string.format("%g", value) or tostring(value)
            print(string.format("  %-46s %s", entry.name .. "=" .. value, Settings.complaint(entry, nil)))
        end
    end
end

local function printUsage()
    print("Usage: VeldtServer [--progress] --function zo.prepare FILE... output=PATH [NAME=VALUE]...\n")
    print("FILE is an STL, OBJ or 3MF mesh, or a .3ld document. NAME is a setting or one of:")
    for _, option in ipairs(options) do
        local ids = {}
        if option.help:find("%%s") then
            for i, choice in ipairs(Library.list(option.name)) do
                ids[i] = choice.id
            end
        end
        print(string.format("  %-10s " .. option.help, option.name, table.concat(ids, ", ")))
    end
    printSettings("filament", "FDM")
    printSettings("resin", "DLP")
end

local function parse(arguments)
    local request = { meshFiles = {}, options = {}, settings = {} }
    for _, argument in ipairs(arguments) do
        local name, value = argument:match("^([%w_]+)=(.*)$")
        if name and findByName(options, name) then
            request.options[name] = value
        elseif name then
            table.insert(request.settings, { name = name, text = value })
        elseif not argument:lower():find("%.3ld$") then
            table.insert(request.meshFiles, argument)
        elseif request.documentFile then
            fail("Only one document can be prepared at a time")
        else
            request.documentFile = argument
        end
    end
    if #request.meshFiles == 0 and not request.documentFile then
        fail("No mesh file or document is given")
    elseif (request.options.output or "") == "" then
        fail("No output is given: add output=PATH")
    end
    for _, option in ipairs(options) do
        local value = request.options[option.name]
        local complaint = value and option.values and Settings.complaint({ string_validation = option.values }, value)
        if complaint then
            fail("%s must be %s", option.name, complaint)
        end
    end
    return request
end

-- The internal value that a text stands for; the text itself where it stands for none.
local function settingValue(entry, text)
    if entry.type == "bool" and (text == "true" or text == "false") then
        return text == "true"
    elseif entry.number_validation and tonumber(text) then
        return Units.toInternal(tonumber(text), entry.unit_type)
    end
    return text
end

local function applySettings(setup, settings)
    local schema = Settings.schema(Library.technologyOf(setup.printerType))
    for _, setting in ipairs(settings) do
        local entry = findByName(schema, setting.name)
        if not entry then
            fail(findByName(Settings.all, setting.name) and "%s is not a setting of this printer"
                or "Unknown name \"%s\": run without arguments for the list", setting.name)
        end
        local owner = entry.material_key and setup.material or setup.profile
        owner[entry.material_key or entry.name] = settingValue(entry, setting.text)
    end
    -- Documents from files are held to the same limits as the command line.
    for _, entry in ipairs(schema) do
        local owner = entry.material_key and setup.material or setup.profile
        local complaint = Settings.complaint(entry, owner[entry.material_key or entry.name])
        if complaint then
            fail("%s must be %s", entry.name, complaint)
        end
    end
end

-- An opened document keeps its own choices, as far as the command line and the printer allow.
local function chooseSetup(request)
    local chosen, stored = request.options, document.setup
    -- A document saved before its printer was chosen is printed as a new one would be.
    if not stored.printerType then
        stored = Library.defaultSetup()
    end
    local function resolve(kind, technology)
        return Library.resolve(kind, chosen[kind], technology)
    end
    local printer = chosen.printer and resolve("printer") or stored.printerType
    Library.checkSetup({ printerType = printer })
    local technology = Library.technologyOf(printer)
    if technology ~= Library.technologyOf(stored.printerType) then
        stored = {}
    end
    local function choose(kind)
        return chosen[kind] and resolve(kind, technology) or stored[kind]
    end
    -- Read back from the document, the tables are copies that can be changed.
    document.setup = Library.setup(printer, choose("profile"), choose("material"))
    local setup = document.setup
    applySettings(setup, request.settings)
    document.setup = setup
end

-- Heals the meshes that need it, and tells for each what it set right, as lines of the summary.
local function repair()
    local lines = {}
    for _, outcome in ipairs(Repairs.run(document.meshes())) do
        if #outcome.mended > 0 then
            table.insert(lines, "\n  Repaired:    " .. Repairs.mended(outcome))
        end
    end
    return table.concat(lines)
end

local function warnAboutDefects(repaired)
    for _, object in ipairs(document.meshes()) do
        if object.needsRepair then
            local warning = repaired and Repairs.stillOpen(object.name)
                or string.format("%s needs repair and may not print as it looks; try without repair=false",
                    object.name)
            io.stderr:write("Warning: " .. warning .. "\n")
        end
    end
end

-- A supported model is never left with overhangs in mid-air without a word.
local function warnAboutUnsupported()
    for _, object in ipairs(document.meshes()) do
        if object.hasSupports and object.unsupportedPointCount > 0 then
            io.stderr:write(string.format("Warning: %d of %d overhang points of %s get no support\n",
                object.unsupportedPointCount, object.supportPointCount, object.name))
        end
    end
end

local function prepare(request)
    if request.documentFile then
        document.open(request.documentFile)
    else
        document.setup = Library.defaultSetup()
    end
    chooseSetup(request)

    for _, path in ipairs(request.meshFiles) do
        for _, mesh in ipairs(Plate.read(path)) do
            Plate.add(mesh)
        end
    end
    local repairs = request.options.repair ~= "false" and repair()
    warnAboutDefects(repairs)
    local supports = request.options.supports
    if supports == "none" then
        Plate.removeSupports(document.meshes())
    elseif supports then
        Plate.addSupports(document.meshes(), supports)
        warnAboutUnsupported()
    end
    -- Only now is it known how much room each model takes. One alone stays in the middle, turned
    -- if only that lets it fit.
    local meshes = document.meshes()
    local crowded = #meshes > 1 or (#meshes == 1 and not meshes[1].fits)
    if #request.meshFiles > 0 and crowded and not Plate.arrange() then
        fail("The models do not fit on the plate together")
    end

    local summary = Jobs.summary(Jobs.prepare(request.options.output, false))
    print(string.format("Wrote %s\n  Layers:      %s\n  Print time:  %s\n  Material:    %s%s",
        request.options.output, summary.layers, summary.time, summary.material, repairs or ""))
end

function CommandLine.prepare(...)
    if select("#", ...) == 0 then
        return printUsage()
    end
    local ok, failure = pcall(function(...) prepare(parse({ ... })) end, ...)
    if not ok then
        error(Tasks.describe(failure), 0)
    end
end

-- Makes every task report on the standard error stream while it works.
function CommandLine.enableProgress()
    local kInterval = 0.1 -- seconds
    function Tasks.wait(task)
        local reported
        repeat
            local ended = task.wait(kInterval)
            local line = string.format("%3.0f%% %s\n", 100 * task.progress, task.caption)
            if line ~= reported then
                io.stderr:write(line)
                reported = line
            end
        until ended
    end
end

return CommandLine
