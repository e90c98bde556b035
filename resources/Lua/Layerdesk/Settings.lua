-- What derives from the table of profile settings: the two schemas, validation and conversion.

local Units = require "Layerdesk/Units"

local Settings = { all = require "Layerdesk/SettingsTable" }

-- The entries of "ToolpathSchema.json".
function Settings.toolpathSchema()
    local schema = {}
    for i, setting in ipairs(Settings.all) do
        local kind = setting.choices and "choice" or setting.kind
        schema[i] = { name = setting.name, type = kind:upper(), [kind .. "_default"] = setting.default }
    end
    return schema
end

-- The settings of one printer technology, in the profile editor's form. The functions below take it.
function Settings.schema(technology)
    local schema = {}
    for _, setting in ipairs(Settings.all) do
        if (setting.technology or technology) == technology then
            table.insert(schema, {
                name = setting.name,
                user_name = setting.label,
                description = setting.description,
                category = setting.category,
                type = setting.kind,
                unit_type = setting.unit,
                number_validation = setting.min and { setting.min, setting.max },
                string_validation = setting.choices,
                in_use = not setting.hidden,
                default = setting.default,
                material_key = setting.materialKey,
            })
        end
    end
    return schema
end

local function copy(profile)
    local result = {}
    for key, value in pairs(profile or {}) do
        result[key] = value
    end
    return result
end

local function isOneOf(value, choices)
    for _, choice in ipairs(choices) do
        if choice == value then
            return true
        end
    end
end

-- Nil for a value that the entry allows; else what it should be, in words and default units.
function Settings.complaint(entry, value)
    if entry.type == "bool" then
        return type(value) ~= "boolean" and "true or false" or nil
    elseif entry.string_validation then
        return not isOneOf(value, entry.string_validation)
            and "one of " .. table.concat(entry.string_validation, ", ") or nil
    elseif entry.type == "string" then
        return type(value) ~= "string" and "a text" or nil
    end

    local min, max = table.unpack(entry.number_validation)
    local whole = entry.type == "int"
    if type(value) == "number" and value >= min and value <= max and (not whole or value % 1 == 0) then
        return nil
    end
    local unit = entry.unit_type
    return (string.format("a %s from %g to %g %s", whole and "whole number" or "number",
        Units.toDisplay(min, unit), Units.toDisplay(max, unit), Units.symbol(unit)):gsub(" $", ""))
end

-- A copy of the profile with the default for each setting that it lacks.
function Settings.completed(profile, schema)
    local result = copy(profile)
    for _, entry in ipairs(schema) do
        if result[entry.name] == nil then
            result[entry.name] = entry.default
        end
    end
    return result
end

-- A complete copy of the profile in which every setting has a value that it allows.
function Settings.validated(profile, schema)
    local result = Settings.completed(profile, schema)
    for _, entry in ipairs(schema) do
        local value, limits = result[entry.name], entry.number_validation
        if limits and type(value) == "number" then
            value = math.max(limits[1], math.min(value, limits[2]))
        end
        if Settings.complaint(entry, value) then
            value = entry.default
        end
        result[entry.name] = value
    end
    return result
end

local function converter(convert)
    return function(schema, profile, unitChoice)
        local result = copy(profile)
        for _, entry in ipairs(schema) do
            if type(result[entry.name]) == "number" then
                result[entry.name] = convert(result[entry.name], entry.unit_type, unitChoice)
            end
        end
        return result
    end
end

-- Each takes (schema, profile, unitChoice) and gives a copy; keys outside the schema pass through.
Settings.toDisplay = converter(Units.toDisplay)
Settings.toInternal = converter(Units.toInternal)

return Settings
