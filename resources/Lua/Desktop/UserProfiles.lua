-- The profiles that the user has made: a JSON file each, named by its id, in the user's own folder.
-- Changes wait in memory until `save`.

local Library = require "Layerdesk/Library"

local UserProfiles = {}

local profiles -- by id, once they have been read
local unsaved = {} -- the ids whose file is out of date

local function folder()
    return zoSRV.getImageIO().appSupportDirectory .. "/Profiles"
end

local function pathOf(id)
    if type(id) ~= "string" or not id:find("^[%w_-]+$") then
        error("A user profile's id consists of letters, digits and dashes", 0)
    end
    return folder() .. "/" .. id .. ".json"
end

-- A damaged file is left as it is, for its owner to mend.
local function all()
    if not profiles then
        profiles = {}
        for _, path in ipairs(zoSRV.listFiles(folder())) do
            local id = path:match("/([%w_-]+)%.json$")
            local ok, profile = pcall(Library.readDocument, path)
            if id and ok then
                profile.id, profile.name, profile.user_profile = id, tostring(profile.name), true
                profiles[id] = profile
            elseif id then
                io.stderr:write("Warning: the profile ", path, " cannot be read\n")
            end
        end
    end
    return profiles
end

local function write(id, profile)
    if profile then
        hyOS.Filename.new(folder()).makeDir()
        zoSRV.writeFile(pathOf(id), hyUtil.encodeJSON(profile))
    else
        zoSRV.deleteFile(pathOf(id))
    end
    unsaved[id] = nil
end

function UserProfiles.find(id)
    return all()[id]
end

-- In the order of their names.
function UserProfiles.list(technology)
    local list = {}
    for _, profile in pairs(all()) do
        if profile.technology == technology then
            table.insert(list, profile)
        end
    end
    table.sort(list, function(a, b)
        return a.name < b.name or a.name == b.name and a.id < b.id
    end)
    return list
end

function UserProfiles.add(profile)
    pathOf(profile.id)
    all()[profile.id], unsaved[profile.id] = profile, true
end

function UserProfiles.delete(id)
    if all()[id] then
        profiles[id], unsaved[id] = nil, true
    end
end

-- Writes at once, and raises an error, having changed nothing, when that fails.
function UserProfiles.update(profile)
    write(profile.id, profile)
    all()[profile.id] = profile
end

function UserProfiles.save()
    for id in pairs(unsaved) do
        write(id, profiles[id])
    end
end

zoSRV.setRegistryValue("zo.halyardDB.addProfile", UserProfiles.add)
zoSRV.setRegistryValue("zo.halyardDB.deleteProfile", UserProfiles.delete)
zoSRV.setRegistryValue("zo.halyardDB.saveUserProfiles", UserProfiles.save)

return UserProfiles
