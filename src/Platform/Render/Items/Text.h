// Text as a draw item: a rectangle with the lettering as its image, one unit to a pixel, y up. In
// screen space, whose y runs down, the draw's transform has to turn it over.
#pragma once

#include "Keel/String.h"
#include "Render/Items/Draw.h"

namespace zoGR {

struct Font {
    std::string family = "DejaVu Sans"; // The system substitutes for one that it lacks.
    int pixelSize = 13;
};

// Which point of the text lies at the origin.
struct TextLayout {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Bottom, Center, Top };

    Horizontal horizontal = Horizontal::Center;
    Vertical vertical = Vertical::Center;
};

// Emits one line in the draw's colour, and leaves the draw without shader and image.
void drawText(Draw& draw, const hyString::IString& text, const Font& font, TextLayout layout);

} // namespace zoGR
