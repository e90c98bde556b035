#include "Sceneview/Events/EventPList.h"

#include "Sceneview/Events/PenEvent.h"
#include "Trellis/PropertyList/Value.h"

#include <climits>

namespace zoEV {

namespace {

using zoPLST::ConstValue;

// Reads required values, and remembers whether all of them were sound.
class StrictReader {
public:
    bool ok() const { return m_ok; }

    template <class T>
    T read(const ConstValue& source)
    {
        T value{};
        m_ok &= zoPLST::convert(value, source.item());
        return value;
    }

    int readInt(const ConstValue& source, int min = INT_MIN, int max = INT_MAX)
    {
        const double whole = std::trunc(read<double>(source));
        m_ok &= whole >= min && whole <= max;
        return m_ok ? int(whole) : 0;
    }

private:
    bool m_ok = true;
};

bool hasMouseForm(EventType type)
{
    return type >= EventType::MouseButtonPress && type <= EventType::MouseMotion;
}

bool hasPenForm(EventType type)
{
    return type >= EventType::PenDown && type <= EventType::PenHover;
}

hy::Reference<Event> readMouseEvent(EventType type, const ConstValue& form, StrictReader& in)
{
    return hy::make<MouseEvent>(type, in.readInt(form["button"]), in.readInt(form["buttonMask"]),
                                in.readInt(form["modifierMask"]), in.readInt(form["clickCount"]),
                                in.read<Point>(form["position"]),
                                in.read<double>(form["timestamp"]));
}

hy::Reference<Event> readPenEvent(EventType type, const ConstValue& form, StrictReader& in)
{
    return hy::make<PenEvent>(
        type, in.read<Point>(form["position"]), in.read<double>(form["timestamp"]),
        float(in.read<double>(form["pressure"])), in.read<bool>(form["erase"]));
}

hy::Reference<Event> readTouchEvent(const ConstValue& form, StrictReader& in)
{
    const auto list = zoPLST::asArray(form["touches"].item());
    if (!list)
        return nullptr;
    Touches touches;
    for (const auto& element : *list) {
        const Touch touch = in.read<Touch>(element);
        touches[touch.getID()] = touch.clone();
    }
    return hy::make<TouchEvent>(std::move(touches));
}

} // namespace

hy::Reference<zoPLST::Dictionary> asPList(const Event& event)
{
    zoPLST::Value form;
    form.set("type", int(event.getType()));
    if (const auto* mouse = dynamic_cast<const MouseEvent*>(&event);
        mouse && hasMouseForm(event.getType())) {
        form.set("button", mouse->getButton());
        form.set("buttonMask", mouse->getButtonMask());
        form.set("modifierMask", mouse->getModifierMask());
        form.set("clickCount", mouse->getClickCount());
        form.set("position", mouse->getPosition());
        form.set("timestamp", mouse->getTimestamp());
    } else if (const auto* pen = dynamic_cast<const PenEvent*>(&event)) {
        form.set("position", pen->getPosition());
        form.set("timestamp", pen->getTimestamp());
        form.set("pressure", pen->getPressure());
        form.set("erase", pen->isErase());
    } else if (const auto* touches = dynamic_cast<const TouchEvent*>(&event)) {
        const auto list = hy::make<zoPLST::Array>();
        for (const auto& [id, touch] : touches->getTouches())
            list->insert(zoPLST::toItem(*touch));
        form.set("touches", list);
    } else {
        return nullptr;
    }
    return zoPLST::asDictionary(form.item());
}

hy::Reference<Event> asEvent(const hy::Reference<const zoPLST::Item>& item)
{
    const ConstValue form(item);
    StrictReader in;
    const auto type = EventType(in.readInt(form["type"]));

    hy::Reference<Event> event;
    if (hasMouseForm(type))
        event = readMouseEvent(type, form, in);
    else if (hasPenForm(type))
        event = readPenEvent(type, form, in);
    else if (type == EventType::ScrenTouch)
        event = readTouchEvent(form, in);
    return in.ok() ? event : nullptr;
}

} // namespace zoEV

namespace zoPLST {

void convert(hy::Reference<Item>& item, const zoEV::Point& point)
{
    item = makeArray(point.x, point.y);
}

bool convert(zoEV::Point& point, const hy::Reference<const Item>& item)
{
    const ConstValue form(item);
    zoEV::StrictReader in;
    const zoEV::Point read{in.readInt(form[0]), in.readInt(form[1])};
    if (in.ok())
        point = read;
    return in.ok();
}

void convert(hy::Reference<Item>& item, const zoEV::Touch& touch)
{
    Value form;
    form.set("id", touch.getID());
    form.set("position", touch.getPosition());
    form.set("prevPosition", touch.getPreviousPosition());
    form.set("tapCount", touch.getTapCount());
    form.set("phase", int(touch.getPhase()));
    form.set("timestamp", touch.getTimestamp());
    item = form.item();
}

bool convert(zoEV::Touch& touch, const hy::Reference<const Item>& item)
{
    using zoEV::TouchPhase;
    const ConstValue form(item);
    zoEV::StrictReader in;
    const zoEV::Touch read(
        in.readInt(form["id"]), in.read<zoEV::Point>(form["position"]),
        in.read<zoEV::Point>(form["prevPosition"]), in.readInt(form["tapCount"]),
        TouchPhase(in.readInt(form["phase"], 0, int(TouchPhase::TouchCancelled))),
        in.read<double>(form["timestamp"]));
    if (in.ok())
        touch = read;
    return in.ok();
}

} // namespace zoPLST
