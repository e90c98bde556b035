/*
 * Converts between images and JPEG bytes with libjpeg, whose failures Failures::attempt() turns
 * into a false result. Encoder and Decoder are the libjpeg structs themselves, extended by their
 * error manager, and their destructors clean up whether the steps finished or jumped out. Decoding
 * takes two attempts, so that the size can be checked and the image allocated between them,
 * outside the reach of a jump.
 */
#include "Resources/Platform/Codecs.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// These need <cstdio> before them, and each other in this order.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace zoRES::codecs {

namespace {

// libjpeg reports a failure by never returning. It jumps out of the steps given to attempt(), so
// those must own nothing that needs a destructor.
class Failures : public jpeg_error_mgr {
public:
    Failures() : jpeg_error_mgr{}
    {
        // This fills in every handler, so it has to run before the two replacements below or it
        // would overwrite them.
        jpeg_std_error(this);
        error_exit = jumpOut;
        // A file that is cut short is a mere warning to libjpeg, which makes up the rest.
        emit_message = [](j_common_ptr codec, int) {
            if (codec->err->msg_code == JWRN_JPEG_EOF)
                jumpOut(codec);
        };
    }

    template <class Steps>
    bool attempt(Steps steps)
    {
        // The value is 0 on the first pass and 1 after a jump. The call must stay in this
        // function, whose frame is still alive while the steps run.
        if (setjmp(m_exit))
            return false;
        steps();
        return true;
    }

private:
    static void jumpOut(j_common_ptr codec)
    {
        std::longjmp(static_cast<Failures*>(codec->err)->m_exit, 1);
    }

    std::jmp_buf m_exit{};
};

struct Encoder : jpeg_compress_struct {
    // The base is zeroed so that the destructor can cope with a struct whose creation failed.
    // `err` is set now because even jpeg_create_compress reports through it.
    Encoder() : jpeg_compress_struct{} { err = &failures; }
    ~Encoder()
    {
        // Only this brings `output` up to date with a buffer that has grown.
        if (dest && dest->term_destination)
            dest->term_destination(this);
        jpeg_destroy_compress(this);
        std::free(output);
    }

    Failures failures;
    // Null makes jpeg_mem_dest allocate the buffer itself with malloc, hence the free() above.
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

struct Decoder : jpeg_decompress_struct {
    Decoder() : jpeg_decompress_struct{} { err = &failures; }
    ~Decoder() { jpeg_destroy_decompress(this); }

    Failures failures;
};

int asPercent(float quality)
{
    // The comparison is false for NaN as well, which gives 0. 0.85 gives 85 and 1.7 is held to
    // 100.
    return quality > 0 ? static_cast<int>(std::lround(100 * std::min(quality, 1.0f))) : 0;
}

} // namespace

std::string encodeJPEG(const hyImage::Image& image, float quality)
{
    using hyImage::PixelType;
    if (image.pixelCount() == 0 || image.pixelType() == PixelType::Float2)
        return {};

    Encoder jpeg;
    const bool encoded = jpeg.failures.attempt([&] {
        jpeg_create_compress(&jpeg);
        jpeg_mem_dest(&jpeg, &jpeg.output, &jpeg.outputSize);
        jpeg.image_width = static_cast<JDIMENSION>(image.width());
        jpeg.image_height = static_cast<JDIMENSION>(image.height());
        jpeg.input_components = image.bytesPerPixel();
        jpeg.in_color_space = image.pixelType() == PixelType::Grey ? JCS_GRAYSCALE : JCS_EXT_RGBA;
        // The defaults depend on the input colour space set above, and they reset the quality, so
        // the three steps must keep this order.
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, asPercent(quality), TRUE);
        jpeg_start_compress(&jpeg, TRUE);
        while (jpeg.next_scanline < jpeg.image_height) {
            auto row =
                const_cast<JSAMPROW>(image.bytes() + jpeg.next_scanline * image.bytesPerRow());
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
    });
    return encoded ? std::string(jpeg.output, jpeg.output + jpeg.outputSize) : std::string();
}

hy::Reference<hyImage::Image> decodeJPEG(std::string_view bytes)
{
    Decoder jpeg;
    const bool hasHeader = jpeg.failures.attempt([&] {
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&jpeg, TRUE);
    });
    // Widening first keeps the product from overflowing. A header that claims 20000 by 20000, or
    // 400 million pixels, is refused here before any are allocated.
    if (!hasHeader || uint64_t{jpeg.image_width} * jpeg.image_height > kMaxDecodedPixels)
        return nullptr;

    auto image = hy::make<hyImage::TypedImage<hyImage::Byte4>>(static_cast<int>(jpeg.image_width),
                                                               static_cast<int>(jpeg.image_height));
    const bool decoded = jpeg.failures.attempt([&] {
        // Reading the header chose a default colour space, and starting the decompression fixes
        // it, so the change belongs between the two.
        jpeg.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&jpeg);
        while (jpeg.output_scanline < jpeg.output_height) {
            JSAMPROW row = image->bytes() + jpeg.output_scanline * image->bytesPerRow();
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_decompress(&jpeg);
    });
    return decoded ? image : nullptr;
}

} // namespace zoRES::codecs
