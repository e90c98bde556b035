#include "Reflection/Exposures/Foundation.h"

#include "Reflection/Conversions/Foundation.h"
#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Reflection/Exposures/LinearAlgebra.h"

namespace zoRFL {

namespace {

using hyOS::Filename;
using hyOS::IOStream;
using hyOS::StopWatch;
using hyThread::Buffer;
using hyThread::StringBuffer;
using hyUtil::JSON;
using hyUtil::Progress;
using hyUtil::UniqueNames;

using Phase = std::function<void(Progress*)>;

void runSubPhase(Database* database, Progress& parent, double fraction, const Phase& phase)
{
    if (!phase)
        throwTypeError("function");

    // The script may keep the child, so it belongs to its handle and only reports during the call.
    const auto detach = [](Progress* progress) { progress->detach(); };
    const Value owner = Value::of(database, std::make_unique<Progress>());
    const std::unique_ptr<Progress, decltype(detach)> child(owner.as<Progress*>(), detach);
    parent.subPhase(fraction, *child);
    phase(child.get());
}

std::string generateUuid()
{
    return hyString::toUpperCase(hyOS::Uuid().generate().asRFCString());
}

template <class Operation>
auto withReflectionErrors(Operation operation)
{
    try {
        return operation();
    } catch (const std::exception& exception) {
        throw Exception(exception.what());
    }
}

JSON decodeJSON(const std::string& text)
{
    return withReflectionErrors([&] { return JSON::parse(text); });
}

std::string encodeJSON(const JSON& document)
{
    return withReflectionErrors([&] { return document.dump(1); });
}

bool writeText(IOStream& stream, const std::string& text)
{
    return !stream.write(text.data(), text.size(), nullptr);
}

void exposeProgress(Database* database)
{
    const auto subPhase = [database](Progress& parent, double fraction, const Phase& phase) {
        runSubPhase(database, parent, fraction, phase);
    };

    ExposeClass<Progress> progress(database);
    progress.constructor<>("new");
    progress.signal("onUpdate", &Progress::getSigUpdate);
    progress.signal("onCaption", &Progress::getSigCaption);
    progress.signal("onCancel", &Progress::getSigCheckCancel);
    progress.property("value", &Progress::get, &Progress::set);
    progress.method("add", &Progress::add);
    progress.property("caption", &Progress::getCaption, &Progress::setCaption);
    progress.method("cancel", &Progress::cancel);
    progress.method("subPhase", subPhase);
    progress.method("subPhaseProgress", &Progress::subPhase);
    progress.propertyGet("cancelled", &Progress::cancelled);
}

void exposeUtilities(Database* database)
{
    ExposeClass<UniqueNames> names(database);
    names.constructor<>("new");
    names.constructor<std::string>("newWithSeparator");
    names.method("insert", &UniqueNames::insert);

    ExposeFunction(database, "zoRFL")
        .function("RGBtoHSL", &hyUtil::RGBtoHSL)
        .function("HSLtoRGB", [](hyUtil::HSL hsl) { return hyUtil::HSLtoRGB(hsl); })
        .function("generateUuid", &generateUuid);

    ExposeFunction(database, "hyUtil")
        .function("decodeJSON", &decodeJSON)
        .function("encodeJSON", &encodeJSON);
}

void exposeOperatingSystem(Database* database)
{
    ExposeClass<Filename> filename(database);
    filename.constructor<hyString::IString>("new");
    filename.propertyGet("name", &Filename::name);
    filename.propertyGet("prefix", &Filename::prefix);
    filename.propertyGet("dirname", &Filename::dirname);
    filename.propertyGet("basename", &Filename::basename);
    filename.propertyGet("baseTrunk", &Filename::baseTrunk);
    filename.propertyGet("baseSuffix", &Filename::baseSuffix);
    filename.propertyGet("components", &Filename::components);
    filename.propertyGet("isAbsolute", &Filename::isAbsolute);
    filename.method("makeDir", &Filename::makeDir);
    filename.staticMethod("pathSeparator", [] { return std::string{Filename::pathSeparator()}; });
    filename.staticMethod("join", &Filename::join);

    ExposeClass<IOStream> stream(database);
    stream.method("write", &writeText);

    ExposeClass<StopWatch> watch(database);
    watch.constructor<>("new");
    watch.method("start", &StopWatch::start);
    watch.method("stop", &StopWatch::stop);
    watch.method("clear", &StopWatch::clear);
    watch.method("check", &StopWatch::check);
    watch.propertyGet("running", &StopWatch::running);
}

void exposeBuffers(Database* database)
{
    ExposeClass<Buffer> buffer(database);
    buffer.propertyGet("data", [](const Buffer& self) { return std::string(self.view()); });

    ExposeClass<StringBuffer> stringBuffer(database);
    stringBuffer.addBase<StringBuffer, Buffer>();
    stringBuffer.constructor<std::string>("new");
    stringBuffer.method("setData", &StringBuffer::setData);
}

} // namespace

void initializeBaseReflection(Database* database)
{
    exposeProgress(database);
    exposeUtilities(database);
    exposeLinearAlgebra(database);
    exposeOperatingSystem(database);
    exposeBuffers(database);
}

} // namespace zoRFL
