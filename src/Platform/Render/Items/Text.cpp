/*
 * Draws one line of text: fontconfig finds a font file, FreeType renders the glyphs into an image,
 * and a rectangle of the image's size is emitted with it. drawText drives this, taking a face from
 * Typefaces, passing it to rasterize and placing the rectangle with alignedSpan. The opened faces
 * are shared between calls. Pixel size and current glyph are state inside a face, so the size has
 * to be set before the text is measured, and a glyph used before the next one is loaded.
 */
#include "Render/Items/Text.h"

#include "Resources/Images/UniqueImageKeyData.h"
#include "Shapes/Mesh/Construct.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace zoGR {
namespace {

// Room for glyphs that overhang their advance, and a clear border for texture filtering.
constexpr int kPadding = 2; // pixels
// FreeType gives these metrics in 26.6 fixed point: 448 units are 7 pixels.
constexpr int kUnitsPerPixel = 64;

template <class T, auto destroy>
struct Deleter {
    void operator()(T* object) const { destroy(object); }
};

template <class T, auto destroy>
using Owned = std::unique_ptr<T, Deleter<T, destroy>>;

// Empty on a system without fonts.
std::string findFontFile(const std::string& family)
{
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, FcPatternDestroy> wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    const Owned<FcPattern, FcPatternDestroy> match(
        FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    // The characters belong to the matched pattern. The returned string copies them before `match`
    // is destroyed.
    return reinterpret_cast<const char*>(file);
}

class Typefaces {
public:
    Typefaces()
    {
        if (FT_Library library; FT_Init_FreeType(&library) == 0)
            m_library.reset(library);
    }

    // Null when the font cannot be had.
    FT_Face find(const Font& font)
    {
        // A family that fails to open keeps its null entry, so later calls give up without
        // searching again.
        const auto [entry, isNew] = m_faces.try_emplace(font.family);
        FT_Face face = entry->second.get();
        if (isNew && FT_New_Face(m_library.get(), findFontFile(font.family).c_str(), 0, &face) == 0)
            entry->second.reset(face);
        const bool usable =
            entry->second && font.pixelSize > 0 && FT_Set_Pixel_Sizes(face, 0, font.pixelSize) == 0;
        return usable ? face : nullptr;
    }

private:
    // Declared before the faces and so destroyed after them, since FT_Done_FreeType would take the
    // open faces with it.
    Owned<FT_LibraryRec_, FT_Done_FreeType> m_library;
    std::map<std::string, Owned<FT_FaceRec, FT_Done_Face>> m_faces;
};

// Calls visit(glyph, x) for each glyph with the pen's position, and returns the width in pixels.
template <class Visit>
int forEachGlyph(FT_Face face, const hyString::IString& text, Visit visit)
{
    int pen = 0;
    for (wchar_t character : text) {
        // Embedded bitmaps are refused because they may be packed differently, while stamp reads
        // one byte of coverage per pixel. A character that fails to load takes no width.
        if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
            continue;
        visit(*face->glyph, pen);
        pen += int(face->glyph->advance.x / kUnitsPerPixel);
    }
    return pen;
}

void stamp(const FT_Bitmap& glyph, int left, int top, zoRES::Byte4Image& image)
{
    // Clipped to the image, while the source index still counts from the unclipped corner: with
    // top = -1, row 0 reads glyph row 1. The maximum keeps a glyph from erasing a neighbour that
    // it overlaps.
    for (int y = std::max(top, 0); y < std::min(top + int(glyph.rows), image.height()); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + int(glyph.width), image.width()); ++x) {
            const uint8_t coverage =
                std::max(image.at(x, y).a, glyph.buffer[(y - top) * glyph.pitch + x - left]);
            image.at(x, y) = {coverage, coverage, coverage, coverage};
        }
    }
}

// White, premultiplied by its coverage.
hy::Reference<zoRES::Byte4Image> rasterize(FT_Face face, const hyString::IString& text)
{
    // The first walk only measures. The second repeats the same rounding, so its pen positions fit
    // the width.
    const int width = forEachGlyph(face, text, [](const auto&, int) {});
    const int ascent = int(face->size->metrics.ascender / kUnitsPerPixel);
    // The descender is negative below the baseline. Values of 832 and -192 give 13 and 3, and with
    // padding a height of 20.
    const int descent = int(-face->size->metrics.descender / kUnitsPerPixel);

    auto image = hy::make<zoRES::Byte4Image>(width + 2 * kPadding, ascent + descent + 2 * kPadding);
    forEachGlyph(face, text, [&](const FT_GlyphSlotRec& glyph, int pen) {
        stamp(glyph.bitmap, kPadding + pen + glyph.bitmap_left,
              kPadding + ascent - glyph.bitmap_top, *image);
    });
    return image;
}

// The alignments count halves of the size. Whole pixels keep the lettering sharp.
template <class Alignment>
hyLinear::Range1d alignedSpan(int size, Alignment alignment)
{
    // Relies on the enumerators' order, 0 to 2. A size of 21 gives 0 to 21, -10 to 11, or -21 to
    // 0.
    const int start = -size * int(alignment) / 2;
    return {double(start), double(start + size)};
}

} // namespace

void drawText(Draw& draw, const hyString::IString& text, const Font& font, TextLayout layout)
{
    static Typefaces typefaces;
    // Without text or a usable face the draw is left untouched, its shader and image included.
    const FT_Face face = text.empty() ? nullptr : typefaces.find(font);
    if (!face)
        return;

    const auto image = rasterize(face, text);
    const auto rectangle = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructRectangle(alignedSpan(image->width(), layout.horizontal),
                               alignedSpan(image->height(), layout.vertical), 0, 2, *rectangle);
    draw.setShader(nullptr);
    draw.setImageKey(zoRES::UniqueImageKey::create(image));
    draw.setMesh(rectangle);
    draw.emit();
    draw.setImageKey({});
}

} // namespace zoGR
