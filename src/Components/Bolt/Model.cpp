#include "Bolt/Model.h"

#include <cstring>
#include <utility>

namespace zoBLT {

uint64_t getFormatSizeInBytes(Format format)
{
    static constexpr uint64_t kSizes[] = {1, 2, 4, 2, 4, 8};
    return kSizes[static_cast<int32_t>(format)];
}

Array::Array(const void* data, uint64_t size) : m_size(size)
{
    allocate();
    if (data && size)
        std::memcpy(m_data.get(), data, size);
}

void Array::allocate()
{
    // Zeroed, so that no unset byte can ever reach a file.
    m_data.reset(new unsigned char[m_size]());
}

void Array::swap(Array& other)
{
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
}

} // namespace zoBLT
