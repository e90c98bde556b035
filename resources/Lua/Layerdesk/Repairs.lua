-- Repair of the meshes that need it, and what it did, in the same words wherever it is told: the
-- summary of `zo.prepare` and the window's message.

local Plate = require "Layerdesk/Plate"

local Repairs = {}

-- Heals those of the objects that need it. For each object, in their order: its name, the defects
-- that repair set right, and whether it still needs repair.
function Repairs.run(objects)
    local before = {}
    for i, object in ipairs(objects) do
        before[i] = object.defects
    end
    Plate.repair(objects)
    local outcomes = {}
    for i, object in ipairs(objects) do
        local left, mended = {}, {}
        for _, defect in ipairs(object.defects) do
            left[defect] = true
        end
        for _, defect in ipairs(before[i]) do
            if not left[defect] then
                table.insert(mended, defect)
            end
        end
        outcomes[i] = { name = object.name, mended = mended, needsRepair = object.needsRepair }
    end
    return outcomes
end

-- What was set right in one mesh, as "name: defect, defect".
function Repairs.mended(outcome)
    return string.format("%s: %s", outcome.name, table.concat(outcome.mended, ", "))
end

-- For a mesh that repair could not close.
function Repairs.stillOpen(name)
    return string.format("%s is still not a closed solid and may not print as it looks", name)
end

return Repairs
