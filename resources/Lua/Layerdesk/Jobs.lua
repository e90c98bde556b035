-- Makes the document into a printer's job, for either program.

local Library = require "Layerdesk/Library"
local Tasks = require "Layerdesk/Tasks"

local Jobs = {}

-- Writes a G-code file or a folder of layer images, and gives the `zoPRP.Job` that describes it.
-- The output may be no file that the program has read, nor the document's own or its meshes', nor
-- one of `inputs`.
function Jobs.prepare(output, wantsPreview, inputs)
    -- A document keeps the setup that it was saved with, which the job holds to the limits.
    Library.checkSetup(zoDMD.getDocument().setup)
    return Tasks.await(zoPRP.startJob(zoDMD.getDocument(), output, wantsPreview or false, inputs or {}))
end

-- Whether every value is a finite amount: estimates that are not are told as unknown, never as
-- "inf" or "nan".
local function known(...)
    for _, value in ipairs({ ... }) do
        if not (value >= 0 and value < math.huge) then
            return false
        end
    end
    return true
end

local function duration(seconds)
    local minutes = math.max(1, math.floor(seconds / 60 + 0.5))
    return minutes < 60 and string.format("%.0f min", minutes)
        or string.format("%.0f h %02.0f min", minutes // 60, minutes % 60)
end

-- The job's estimates as texts for people.
function Jobs.summary(job)
    local kUnknown = "unknown"
    local material
    if job.isResin then
        material = known(job.materialVolume) and string.format("%.1f ml", job.materialVolume)
    else
        material = known(job.filamentLength, job.materialVolume)
            and string.format("%.2f m (%.1f cm³)", job.filamentLength / 100, job.materialVolume)
    end
    return {
        layers = string.format("%.0f", job.numLayers),
        time = known(job.printTime) and duration(job.printTime) or kUnknown,
        material = material or kUnknown,
    }
end

return Jobs
