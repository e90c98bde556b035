#include "Sceneview/Events/Exposure.h"

#include "Reflection/ExposeClass.h"
#include "Trellis/Services/Messages.h"

namespace zoRFL {

void write(Writer& writer, const zoEV::Point& point)
{
    writer.startArray(2);
    writer.writeNumber(point.x);
    writer.writeNumber(point.y);
    writer.endArray();
}

void read(Reader& reader, zoEV::Point& point)
{
    reader.startArrayOf(2);
    point = {reader.readInt(), reader.readInt()};
    reader.endArray();
}

void write(Writer& writer, const zoEV::EventType& type)
{
    writer.writeString(asString(type));
}

void read(Reader& reader, zoEV::EventType& type)
{
    eventType(reader.readString(), type);
}

void write(Writer& writer, const zoEV::InteractionType& type)
{
    writer.writeString(asString(type));
}

void read(Reader& reader, zoEV::InteractionType& type)
{
    interactionType(reader.readString(), type);
}

void write(Writer& writer, const zoEV::KeyCode& code)
{
    writer.writeString(asString(code));
}

void read(Reader& reader, zoEV::KeyCode& code)
{
    if (!getKeyCode(reader.readString(), code))
        code = zoEV::KeyCode::KeyNone;
}

} // namespace zoRFL

namespace zoEV {

namespace {

constexpr zoSupport::Priority kPriority(1, 0);

void exposeEvents(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Event> event(database);
    event.getClass()->setHasHiddenSubclasses();
    event.propertyGet("type", [](const Event& self) { return asString(self.getType()); });

    zoRFL::ExposeClass<MouseEvent> mouse(database);
    mouse.addBase<MouseEvent, Event>();
    mouse.propertyGet("button", &MouseEvent::getButton);
    mouse.propertyGet("position", &MouseEvent::getPosition);
    mouse.propertyGet("clickCount", &MouseEvent::getClickCount);
    mouse.propertyGet("modifierMask", &MouseEvent::getModifierMask);

    zoRFL::ExposeClass<TextInput> textInput(database);
    textInput.getClass()->setHasHiddenSubclasses();
    textInput.propertyGet("enabled", &TextInput::getEnable);

    zoRFL::ExposeClass<WheelEvent> wheel(database);
    wheel.addBase<WheelEvent, Event>();

    zoRFL::ExposeClass<KeyEvent> key(database);
    key.addBase<KeyEvent, Event>();
    key.propertyGet("keyCode", &KeyEvent::getKeyCode);
}

void exposeTimers(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Timer> timer(database);
    timer.getClass()->setHasHiddenSubclasses();
    timer.signal("sigTimer", &Timer::sigTimer);
    timer.method("start", &Timer::start);
    timer.method("stop", &Timer::stop);

    zoRFL::ExposeClass<Timers> timers(database);
    timers.getClass()->setHasHiddenSubclasses();
    // Not the script's to own: it has to fire even when the script lets go of it.
    timers.method("create", &Timers::createUnowned);
}

void onInitializeReflection(zoSupport::InitializeReflectionMsg& message)
{
    exposeEvents(message.getDB());
    exposeTimers(message.getDB());
}

} // namespace

void initializeReflection()
{
    static bool firstTime = true;
    if (auto* broadcaster = zoSupport::claimFirstTime(firstTime))
        broadcaster->getSignal<zoSupport::InitializeReflectionMsg>(kPriority).addCallback(
            &onInitializeReflection);
}

} // namespace zoEV
