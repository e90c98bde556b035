#include "Resources/Images/ImageResource.h"

#include "Keel/OS/IOStream.h"

namespace zoRES {

namespace {

constexpr uint64_t kImageOverhead = 40; // bytes

struct PageHeader {
    int32_t width;
    int32_t height;
};

} // namespace

uint64_t ImageResource::onGetSize() const
{
    return m_image ? m_image->byteSize() + kImageOverhead : 0;
}

bool ImageResource::onSerialize(hyOS::IOStream& stream)
{
    const auto image = onIsHeld() ? nullptr : asByte4(m_image);
    if (!image)
        return false;
    const PageHeader header{image->width(), image->height()};
    if (stream.write(&header, sizeof header, nullptr) ||
        stream.write(image->bytes(), image->byteSize(), nullptr))
        return false;
    image->resize(0, 0);
    return true;
}

bool ImageResource::onDeserialize(hyOS::IOStream& stream)
{
    auto image = asByte4(std::exchange(m_image, nullptr));
    PageHeader header{};
    if (stream.readExactly(&header, sizeof header) || header.width < 0 || header.height < 0)
        return false;
    if (!image)
        image = hy::make<Byte4Image>();
    image->resize(header.width, header.height);
    if (stream.readExactly(image->bytes(), image->byteSize()))
        return false;
    m_image = image;
    return true;
}

} // namespace zoRES
