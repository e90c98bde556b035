-- The addresses of the cloud platform, and the exchange with its update service.
--
-- That service is one JSON document at the address in LAYERDESK_UPDATE_URL. It names the newest
-- version and where to get it:
--
--     { "version": "1.7.0", "url": "https://example.org/Layerdesk-1.7.0.tar.gz" }
--
-- The file is saved in the user's download folder, and never run.

local kMaxDigits = 9 -- of a version's number, which the dialog takes as a 32-bit integer
local kProgressUnit = 1024 -- bytes, for the same reason

-- Major, minor, build and address; nothing for a text that is not such a document.
local function parseRelease(text)
    local ok, release = pcall(hyUtil.decodeJSON, text)
    if not ok or type(release) ~= "table" or type(release.version) ~= "string"
        or type(release.url) ~= "string" then
        return
    end
    local major, minor, build = release.version:match("^(%d+)%.(%d+)%.(%d+)$")
    if major and math.max(#major, #minor, #build) <= kMaxDigits then
        return tonumber(major), tonumber(minor), tonumber(build), release.url
    end
end

local function checkUpdate(address, report)
    zoQ.fetchText(address, function(text)
        local major, minor, build, url = parseRelease(text)
        report(major or 0, minor or 0, build or 0, url or "")
    end)
end

local function downloadUpdate(address, done, progress)
    zoQ.downloadFile(address, done, function(received, total)
        progress(received // kProgressUnit, total // kProgressUnit)
    end)
end

local function setServer(address)
    zoSRV.getRegistryValue("zo.setRegistryHalyardURL")(address)
    zoSRV.setRegistryValue("zo.halyard.url", address)
end

zoSRV.setRegistryValue("zo.halyard.url", zoSRV.getRegistryValue("zo.getRegistryHalyardURL")())
zoSRV.setRegistryValue("zo.halyard.update.url", os.getenv("LAYERDESK_UPDATE_URL") or "")
zoSRV.setRegistryValue("zo.setHalyardServer", setServer)
zoSRV.setRegistryValue("zo.halyard.checkUpdate", checkUpdate)
zoSRV.setRegistryValue("zo.halyard.downloadUpdate", downloadUpdate)
