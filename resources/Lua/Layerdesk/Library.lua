-- The printer types, profiles and materials that can be chosen. Each is a JSON document with an "id";
-- profiles and materials serve the printers of their "technology".

local Settings = require "Layerdesk/Settings"
local Tasks = require "Layerdesk/Tasks"
local Units = require "Layerdesk/Units"

local Library = {}

local folders = { printer = "Printers", profile = "Profiles", material = "Materials" }
local shipped = {}

function Library.readDocument(path)
    local text = zoSRV.readFile(path)
    local ok, document = pcall(hyUtil.decodeJSON, text)
    if not ok or type(document) ~= "table" or type(document.id) ~= "string" then
        error(path .. " is not a JSON document with an \"id\"", 0)
    end
    document.name = document.name or document.id
    return document
end

-- The shipped documents of a kind ("printer", "profile" or "material"), for one technology or all.
function Library.list(kind, technology)
    if not shipped[kind] then
        local documents = {}
        for i, path in ipairs(zoSRV.listFiles(zoSRV.runtimeDirectory() .. "/Resources/" .. folders[kind])) do
            documents[i] = Library.readDocument(path)
        end
        shipped[kind] = documents
    end
    local matching = {}
    for _, document in ipairs(shipped[kind]) do
        if document.technology == (technology or document.technology) then
            table.insert(matching, document)
        end
    end
    return matching
end

-- The shipped document with this id, or else the one in the file of this name.
function Library.resolve(kind, idOrPath, technology)
    local ids = {}
    for i, document in ipairs(Library.list(kind, technology)) do
        if document.id == idOrPath then
            return document
        end
        ids[i] = document.id
    end
    if not idOrPath:find("[./]") then
        error(string.format("Unknown %s \"%s\": choose %s, or give a JSON file", kind, idOrPath,
            table.concat(ids, ", ")), 0)
    end
    local document = Library.readDocument(idOrPath)
    if technology and (document.technology or technology) ~= technology then
        error(string.format("%s is a %s for another kind of printer", idOrPath, kind), 0)
    end
    return document
end

function Library.technologyOf(printer)
    return printer.technology == "DLP" and "DLP" or "FDM"
end

-- What a number of the printer table must be, in words: "a number from 0.1 to 1000 mm/s".
function Library.printerRule(number)
    local entry = { type = number.kind, number_validation = { number.min, number.max },
                    unit_type = number.unit }
    if not number.triple then
        return Settings.complaint(entry, nil)
    end
    return (string.format("three numbers from %g to %g %s", Units.toDisplay(number.min, number.unit),
        Units.toDisplay(number.max, number.unit), Units.symbol(number.unit)):gsub(" $", ""))
end

-- Raises an error that names the first number of the setup's printer type outside its range, or a
-- bed colder than its material. Every job holds its setup to the same where it begins; this tells
-- it in one line before a job is started. Parts of the setup may be absent.
function Library.checkSetup(setup)
    local ok, failure = pcall(zoPRP.checkSetup, setup)
    if not ok then
        error(Tasks.describe(failure), 0)
    end
end

-- The printer type's own choice of a profile or a material; without one, that of a shipped printer.
local function default(kind, printer)
    local key, technology = "default_" .. kind, Library.technologyOf(printer)
    return Library.resolve(kind, printer[key] or Library.list("printer", technology)[1][key], technology)
end

-- What a document is printed with. The profile, completed here, and the material may be nil.
function Library.setup(printer, profile, material)
    local schema = Settings.schema(Library.technologyOf(printer))
    return {
        printerType = printer,
        profile = Settings.completed(profile or default("profile", printer), schema),
        material = material or default("material", printer),
    }
end

function Library.defaultSetup()
    return Library.setup(Library.resolve("printer", "fdm"))
end

return Library
