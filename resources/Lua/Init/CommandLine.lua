-- Publishes the command line's entry points.

local CommandLine = require "Layerdesk/CommandLine"

zoSRV.setRegistryValue("zo.prepare", CommandLine.prepare)
enableProgress = CommandLine.enableProgress

zoSRV.setRegistryValue("zo.runScriptFile", function(path, ...)
    arg = { [0] = path, ... }
    -- Read as the program reads every file, so that no job writes over the script. A first line
    -- for the shell, "#!...", is skipped as loadfile would, and the lines keep their numbers.
    local text = zoSRV.readFile(path):gsub("^#", "--")
    local script, failure = load(text, "@" .. path)
    if not script then
        error(failure, 0)
    end
    script(...)
end)
