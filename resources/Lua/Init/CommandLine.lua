-- Publishes the command line's entry points.

local CommandLine = require "Layerdesk/CommandLine"
local Tasks = require "Layerdesk/Tasks"

zoSRV.setRegistryValue("zo.prepare", CommandLine.prepare)
enableProgress = CommandLine.enableProgress

zoSRV.setRegistryValue("zo.runScriptFile", function(path, ...)
    arg = { [0] = path, ... }
    -- Read as the program reads every file, so that no job writes over the script. A first line
    -- for the shell, "#!...", is skipped as loadfile would, and the lines keep their numbers.
    local read, text = pcall(zoSRV.readFile, path)
    if not read then
        error(Tasks.describe(text), 0)
    end
    local script, failure = load(text:gsub("^#", "--"), "@" .. path)
    if not script then
        error(failure, 0)
    end
    script(...)
end)
