#include "Prepare/Jobs/PrinterLimits.h"

#include "Keel/OS/AppMain.h"
#include "Keel/OS/File.h"
#include "Keel/String.h"
#include "Prepare/Failure.h"
#include "Torpedo/JobSettings.h"

#include <cmath>

namespace zoPRP {
namespace {

using hyUtil::JSON;

// What a bed is set to in order to leave it cold, and so the least that a material may ask.
constexpr double kColdBed = 0; // °C

JSON printerTable()
{
    const hyOS::Filename installation = hyOS::AppMain::getInstance().getRuntimeDirectory();
    const hyOS::Filename path = installation / "Resources" / "PrinterTable.json";
    std::string text;
    throwIfFailed(hyOS::readFile(path, text));
    hyUtil::Error error;
    JSON table = JSON::parse(text, error);
    if (error || !table.isArray())
        throw Failure("Cannot use " + path.utf8() + ": it is not a list");
    return table;
}

bool allows(const JSON& number, const JSON& value)
{
    if (!value.isNumber())
        return false;
    const double x = value.get<double>();
    return x >= number["min"].get<double>() && x <= number["max"].get<double>() &&
           (!number["whole"].get<bool>() || x == std::floor(x));
}

// A triple is a list of which the job reads the first three numbers; anything else has none.
bool allowsValue(const JSON& number, const JSON& value)
{
    if (!number["triple"].get<bool>())
        return allows(number, value);
    for (size_t i = 0; i < 3; ++i) {
        if (!allows(number, value[i]))
            return false;
    }
    return true;
}

void requirePrinterWithinLimits(const JSON& printerType)
{
    const std::string technology = printerType["technology"] == "DLP" ? "DLP" : "FDM";
    const JSON table = printerTable();
    for (const JSON& number : table.elements()) {
        const JSON& onlyFor = number["technology"];
        const std::string name = number["name"].get<std::string>();
        const JSON& value = printerType[number["section"].get<std::string>()][name];
        if (value.isNull() || (onlyFor.isString() && onlyFor.get<std::string>() != technology))
            continue;
        if (!allowsValue(number, value))
            throw Failure(name + " must be " + number["rule"].get<std::string>());
    }
}

} // namespace

void requireSetupWithinLimits(const zoDMD::PrintSetup& setup)
{
    requirePrinterWithinLimits(setup.printerType);
    if (setup.isDLP())
        return;

    // Waiting for a temperature that the bed cannot reach, the print would never start.
    const JSON& most = setup.printerType["printer_capabilities"]["bed_temp_max"];
    const JSON& asked = setup.material["temp_bed"];
    if (!most.isNumber() || !asked.isNumber() ||
        most.get<double>() < zoTPD::kMinHeatedBedTemperature)
        return;
    if (asked.get<double>() > most.get<double>())
        throw Failure(hyString::format("temp_bed must be a number from %g to %g °C (the printer's "
                                       "bed_temp_max), not %g",
                                       kColdBed, most.get<double>(), asked.get<double>()));
}

} // namespace zoPRP
