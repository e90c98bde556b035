-- Derives "ToolpathSchema.json" from the table of profile settings.
-- Usage: lua ToolpathSchema.lua LUA-FOLDER OUTPUT

package.path = arg[1] .. "/?.lua;" .. arg[0]:gsub("[^/]*$", "") .. "?.lua"

local literal = require("JsonText").literal

local lines = {}
for i, entry in ipairs(require("Layerdesk/Settings").toolpathSchema()) do
    local defaultKey = entry.type:lower() .. "_default"
    lines[i] = string.format('  {"name": "%s", "type": "%s", "%s": %s}', entry.name, entry.type,
        defaultKey, (literal(entry[defaultKey])))
end

local output = assert(io.open(arg[2], "w"))
assert(output:write("[\n", table.concat(lines, ",\n"), "\n]\n"))
assert(output:close())
