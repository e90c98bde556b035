-- Derives "PrinterTable.json" from the table of printer numbers: for each, where the printer type
-- holds it, its range in internal units and that range in words.
-- Usage: lua PrinterTable.lua LUA-FOLDER OUTPUT

package.path = arg[1] .. "/?.lua;" .. arg[0]:gsub("[^/]*$", "") .. "?.lua"

local Library = require "Layerdesk/Library"
local literal = require("JsonText").literal

local lines = {}
for i, number in ipairs(require "Layerdesk/PrinterTable") do
    local fields = {
        { "section", literal(number.section) },
        { "technology", number.technology and literal(number.technology) or "null" },
        { "name", literal(number.name) },
        { "whole", literal(number.kind == "int") },
        { "triple", literal(number.triple == true) },
        -- As many digits as bring the same double back.
        { "min", string.format("%.17g", number.min) },
        { "max", string.format("%.17g", number.max) },
        { "rule", literal(Library.printerRule(number)) },
    }
    for j, field in ipairs(fields) do
        fields[j] = string.format('"%s": %s', field[1], field[2])
    end
    lines[i] = "  {" .. table.concat(fields, ", ") .. "}"
end

local output = assert(io.open(arg[2], "w"))
assert(output:write("[\n", table.concat(lines, ",\n"), "\n]\n"))
assert(output:close())
