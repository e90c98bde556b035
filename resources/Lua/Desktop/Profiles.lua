-- The scripts' half of the profile editor.

local Library = require "Layerdesk/Library"
local Settings = require "Layerdesk/Settings"
local Units = require "Layerdesk/Units"
local UserProfiles = require "Desktop/UserProfiles"

local Profiles = {}

-- A document carries its own profile and material, which may have come from another computer or have
-- been edited since. The editor lists such a guest, read-only, under an id of its own.
local guests = {} -- by that id
local guestIds = {} -- by content, so that the editor knows a guest again

local function findById(list, id)
    for _, document in ipairs(list) do
        if document.id == id then
            return document
        end
    end
end

local function isSame(a, b)
    return hyUtil.encodeJSON(a) == hyUtil.encodeJSON(b)
end

local function named(key, name)
    return (zoQ.tr(key):gsub("{1}", function() return tostring(name) end))
end

local function copyOf(document)
    return Settings.completed(document, {})
end

-- The shipped profiles, then the user's.
function Profiles.list(technology)
    local list, own = Library.list("profile", technology), UserProfiles.list(technology)
    return table.move(own, 1, #own, #list + 1, list)
end

local function duplicate(id)
    local source = UserProfiles.find(id) or guests[id]
        or findById(Library.list("profile"), id) or error("There is no profile " .. id, 0)
    local copy = copyOf(source)
    copy.id, copy.user_profile = zoRFL.generateUuid(), true
    copy.name = named("PROFILES_NAME_OF_COPY", source.name or "")
    copy.technology = Library.technologyOf(zoDMD.getDocument().setup.printerType)
    return copy
end

-- The editor's boxes round their limits, so its values may lie a hair outside.
local function update(profile)
    UserProfiles.update(Settings.validated(profile, Settings.schema(profile.technology)))
end

-- The id under which the document's own `current` is found in `list`, to which it is added if need be.
local function listedId(list, current, normalized)
    local known = findById(list, current.id)
    if known and isSame(normalized(known), normalized(current)) then
        return known.id
    end
    local content = hyUtil.encodeJSON(current)
    local id = guestIds[content] or zoRFL.generateUuid()
    local listed = copyOf(current)
    listed.id, listed.user_profile, listed.materials = id, false, nil
    listed.name = named("PROFILES_NAME_IN_DOCUMENT", current.name or "")
    guestIds[content], guests[id] = id, current
    table.insert(list, listed)
    return id
end

-- The editor turns to the first profile when the material changes or a profile is deleted.
local function withFirst(list, id)
    for i, profile in ipairs(list) do
        if profile.id == id then
            table.insert(list, 1, table.remove(list, i))
            break
        end
    end
    return list
end

-- Lets the user choose the document's profile and material. A change is one step of the history.
function Profiles.edit()
    local document = zoDMD.getDocument()
    local setup = document.setup
    local printer = setup.printerType
    local technology = Library.technologyOf(printer)
    local schema = Settings.schema(technology)

    local profiles = withFirst(Profiles.list(technology), printer.default_profile)
    local materials = Library.list("material", technology)
    local profileId = listedId(profiles, setup.profile, function(profile)
        return Settings.validated(profile, schema)
    end)
    local materialId = listedId(materials, setup.material, copyOf)
    local ids = zoQ.openProfilesDialog(profiles, profileId, schema, printer, materials, materialId)

    local chosen = Library.setup(printer, guests[ids[1]] or findById(Profiles.list(technology), ids[1]),
        guests[ids[2]] or findById(materials, ids[2]))
    if not isSame(chosen, setup) then
        document.setup = chosen
    end
    UserProfiles.save()
end

local function converter(convert)
    return function(schema, profile, _printerType, unitChoice)
        return convert(schema, profile, unitChoice)
    end
end

zoSRV.setRegistryValue("zo.halyardDB.duplicateProfile", duplicate)
zoSRV.setRegistryValue("zo.halyardDB.updateProfile", update)
zoSRV.setRegistryValue("zo.VeldtDMD.getValidatedProfile", Settings.validated)
zoSRV.setRegistryValue("zo.VeldtDMD.unitSymbol", Units.symbol)
zoSRV.setRegistryValue("zo.VeldtDMD.convertProfileToDisplay", converter(Settings.toDisplay))
zoSRV.setRegistryValue("zo.VeldtDMD.convertProfileToInternal", converter(Settings.toInternal))
zoSRV.setRegistryValue("zo.printerManufacturer", function()
    return (zoDMD.getDocument().setup.printerType or {}).manufacturer or ""
end)

return Profiles
