-- The scripts' half of the preferences dialog.

local Units = require "Layerdesk/Units"

local Preferences = {}

local function isEditable(entity)
    return #entity.units > 1
end

-- The user's choice of units, for the functions of `Units`. Where none is stored, the default is.
function Preferences.units()
    local choice = {}
    for _, entity in ipairs(Units.entities) do
        if isEditable(entity) then
            local property = "zo.app.units." .. entity.name
            if zoQ.getSessionProperty(property) == "" then
                zoQ.setSessionProperty(property, entity.units[1].name)
            end
            choice[entity.name] = zoQ.getSessionProperty(property)
        end
    end
    return choice
end

local function entities()
    local list = {}
    for i, entity in ipairs(Units.entities) do
        list[i] = { name = entity.name, displayString = entity.displayString, units = entity.units,
                    editable = isEditable(entity) }
    end
    return list
end

local function show()
    -- The dialog shows a property only once it exists, and reading one creates it with its default.
    for _, name in ipairs({ "zo.tools.import.yup", "zo.tools.import.autolayout", "zo.view.reversezoom" }) do
        zoQ.getSessionProperty(name)
    end
    Preferences.units()
    if zoQ.openPreferencesDialog() then
        zoQ.callDomainFunction("writeSessionProperties")
    end
end

zoSRV.setRegistryValue("zo.VeldtDMD.entites", entities)
zoSRV.setRegistryValue("zo.showPrefsDialog", show)

return Preferences
