-- Runs one job as `zo.prepare` does, and writes the seconds of its stages and its peak MiB to a file.
-- Arguments: the mesh file, the printer, the kind of supports, the output and that file.

local Jobs = require "Layerdesk/Jobs"
local Library = require "Layerdesk/Library"
local Plate = require "Layerdesk/Plate"

local meshFile, printer, supports, output, report = ...
local document = zoDMD.getDocument()
document.setup = Library.setup(Library.resolve("printer", printer))

local start = zoSRV.seconds()
for _, mesh in ipairs(Plate.read(meshFile)) do
    Plate.add(mesh)
end
local read = zoSRV.seconds() - start
if supports ~= "none" then
    Plate.addSupports(document.meshes(), supports)
end
local supported = zoSRV.seconds() - start
Plate.arrange()

local slicing, planning, writing = table.unpack(Jobs.prepare(output).stageTimes)
-- Asked here, since the figure that a parent gets includes the parent's own memory at the fork.
local peak = zoSRV.readFile("/proc/self/status"):match("VmHWM:%s*(%d+)") / 1024

local file = assert(io.open(report, "w"))
assert(file:write(table.concat({ read, slicing, supported - read, planning, writing, peak }, " ")))
assert(file:close())
