-- JSON text for the values of the tables that the build derives files from.

local JsonText = {}

-- A string, quoted with its control characters escaped, or a number or a boolean as it is.
function JsonText.literal(value)
    if type(value) == "string" then
        return '"' .. value:gsub('[%c"\\]', function(c) return ("\\u%04x"):format(c:byte()) end) .. '"'
    end
    return (tostring(value):gsub("%.0$", ""))
end

return JsonText
