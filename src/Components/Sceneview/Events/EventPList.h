// Events as property lists and back. Presses, releases, moves and motion of the mouse, and touch
// and pen events have such a form; their historical samples and the logical start are not part of
// it.
#pragma once

#include "Sceneview/Events/TouchEvent.h"
#include "Trellis/PropertyList/Item.h"

namespace zoEV {

// Null for a type that has no form.
hy::Reference<zoPLST::Dictionary> asPList(const Event& event);
// Null for such a type too, and when a value is missing, of the wrong kind or out of range.
hy::Reference<Event> asEvent(const hy::Reference<const zoPLST::Item>& item);

} // namespace zoEV

namespace zoPLST {

// [x, y]
void convert(hy::Reference<Item>& item, const zoEV::Point& point);
bool convert(zoEV::Point& point, const hy::Reference<const Item>& item);

void convert(hy::Reference<Item>& item, const zoEV::Touch& touch);
bool convert(zoEV::Touch& touch, const hy::Reference<const Item>& item);

} // namespace zoPLST
