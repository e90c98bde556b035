// A row of bits that knows how many of them are set.
#pragma once

#include <vector>

namespace hyUtil {

class BitField {
public:
    void resizeAndReset(std::size_t size)
    {
        m_bits.assign(size, false);
        m_numSet = 0;
    }
    void setAll()
    {
        m_bits.assign(size(), true);
        m_numSet = size();
    }
    void setBit(std::size_t index, bool value)
    {
        m_numSet += int(value) - int(m_bits[index]);
        m_bits[index] = value;
    }

    bool operator[](std::size_t index) const { return m_bits[index]; }
    std::size_t size() const { return m_bits.size(); }
    std::size_t numSet() const { return m_numSet; }

private:
    std::vector<bool> m_bits;
    std::size_t m_numSet = 0;
};

} // namespace hyUtil
