-- Publishes the command line's entry points.

local CommandLine = require "Layerdesk/CommandLine"

zoSRV.setRegistryValue("zo.prepare", CommandLine.prepare)
enableProgress = CommandLine.enableProgress

zoSRV.setRegistryValue("zo.runScriptFile", function(path, ...)
    arg = { [0] = path, ... }
    local script, failure = loadfile(path)
    if not script then
        error(failure, 0)
    end
    script(...)
end)
