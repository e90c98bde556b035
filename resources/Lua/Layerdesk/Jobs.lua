-- Makes the document into a printer's job, for either program.

local Tasks = require "Layerdesk/Tasks"

local Jobs = {}

-- Writes a G-code file or a folder of layer images, and gives the `zoPRP.Job` that describes it.
-- `inputs` are the files besides the document's own and its meshes' that the job was made from;
-- the output may be none of them.
function Jobs.prepare(output, wantsPreview, inputs)
    return Tasks.await(zoPRP.startJob(zoDMD.getDocument(), output, wantsPreview or false, inputs or {}))
end

local function duration(seconds)
    local minutes = math.max(1, math.floor(seconds / 60 + 0.5))
    return minutes < 60 and string.format("%.0f min", minutes)
        or string.format("%.0f h %02.0f min", minutes // 60, minutes % 60)
end

-- The job's estimates as texts for people.
function Jobs.summary(job)
    return {
        layers = string.format("%.0f", job.numLayers),
        time = duration(job.printTime),
        material = job.isResin and string.format("%.1f ml", job.materialVolume)
            or string.format("%.2f m (%.1f cm³)", job.filamentLength / 100, job.materialVolume),
    }
end

return Jobs
