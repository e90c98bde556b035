-- Every number of a printer type, once, with the range that it may take. The build derives
-- "PrinterTable.json" from it, to which every job, on every road, holds its printer before it
-- begins; scripts ask the same of a setup beforehand (`Library.checkSetup`).
--
-- Limits are written in the default display units (mm, mm/s, °C, s) and stored in internal ones.
-- They leave room to spare around real printers; image sizes count pixels, so they are whole.
-- "bed_size" is held by the job itself: three positive numbers, none above 10 m.

local Units = require "Layerdesk/Units"

local numbers = {}
local section, technology

-- Starts the numbers of a section of the document, for "FDM" printers, "DLP" printers or (nil) both.
local function group(name, onlyFor)
    section, technology = name, onlyFor
end

-- A triple is a list of which the job reads the first three numbers: x, y and z.
local function numeric(kind, unit, triple)
    return function(name, min, max)
        table.insert(numbers, { section = section, technology = technology, name = name,
                                kind = kind, unit = unit, triple = triple,
                                min = Units.toInternal(min, unit), max = Units.toInternal(max, unit) })
    end
end

local length, speed = numeric("double", "length"), numeric("double", "speed")
local celsius, seconds = numeric("double", "temperature"), numeric("double", "time")
local pixels, position = numeric("int"), numeric("double", "length", true)

group("printer_capabilities", "FDM")
length("nozzle_retraction_length", 0, 100)
speed("z_speed_max", 0.1, 1000)
speed("e_speed_max", 0.1, 1000)
-- Below 1 °C it is a printer without a heated bed, whose jobs leave the bed cold.
celsius("bed_temp_max", 0, 300)

group("build_volume", "FDM")
position("park_position", -10000, 10000)
position("home_position", -10000, 10000)
position("bed_offset", -10000, 10000)

group("printer_capabilities", "DLP")
pixels("img_width", 1, 32768)
pixels("img_height", 1, 32768)
seconds("seconds_per_layer", 0.1, 600)

return numbers
