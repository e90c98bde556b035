-- The units that people see, and the way between them and the internal ones: centimetres, radians
-- and seconds. A choice of units is a table from entity name to unit name, in which any may be absent.

local Units = {}

local function unit(name, symbol, perInternal)
    return { name = name, symbol = symbol, perInternal = perInternal }
end

-- The first unit of an entity is its default.
Units.entities = {
    { name = "length", displayString = "Length", units = {
        unit("millimeters", "mm", 10), unit("centimeters", "cm", 1), unit("inches", "in", 1 / 2.54) } },
    { name = "speed", displayString = "Speed", units = {
        unit("mm/s", "mm/s", 10), unit("mm/min", "mm/min", 600), unit("in/s", "in/s", 1 / 2.54) } },
    { name = "angle", displayString = "Angle", units = {
        unit("degrees", "°", 180 / math.pi), unit("radians", "rad", 1) } },
    { name = "temperature", displayString = "Temperature", units = { unit("celsius", "°C", 1) } },
    { name = "time", displayString = "Time", units = { unit("seconds", "s", 1) } },
    { name = "percent", displayString = "Percentage", units = { unit("percent", "%", 1) } },
}

local entitiesByName = {}
for _, entity in ipairs(Units.entities) do
    entitiesByName[entity.name] = entity
end

local unitless = unit("", "", 1)

local function chosenUnit(entityName, choice)
    local entity = entitiesByName[entityName]
    if not entity then
        return unitless
    end
    for _, candidate in ipairs(entity.units) do
        if choice and candidate.name == choice[entityName] then
            return candidate
        end
    end
    return entity.units[1]
end

-- Drops the rounding error of a conversion, so that 0.025 mm is exactly 0.0025 cm.
-- Display values keep more digits than internal ones, so that those come back unchanged.
local kDisplayFormat, kInternalFormat = "%.15g", "%.13g"

local function tidy(format, value)
    local decimal = string.format(format, value):gsub("[^%w+-]+", ".")
    return tonumber(decimal) or value
end

function Units.symbol(entityName, choice)
    return chosenUnit(entityName, choice).symbol
end

function Units.toDisplay(value, entityName, choice)
    return tidy(kDisplayFormat, value * chosenUnit(entityName, choice).perInternal)
end

function Units.toInternal(value, entityName, choice)
    return tidy(kInternalFormat, value / chosenUnit(entityName, choice).perInternal)
end

return Units
