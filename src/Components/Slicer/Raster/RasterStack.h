// The layers of a resin job: one encoded grey image for each slice, the bottom one first.
#pragma once

#include "Keel/Thread/Buffer.h"

#include <cstdint>
#include <vector>

namespace zoSLC {

class RasterStack : public hy::ReferenceCount {
public:
    using Slices = std::vector<hy::Reference<hyThread::Buffer>>;

    explicit RasterStack(Slices slices) : m_slices(std::move(slices)) {}

    const Slices& slices() const { return m_slices; }

    // An estimate, for the undo history's budget.
    uint64_t sizeInBytes() const
    {
        uint64_t size = kOwnSize;
        for (const auto& slice : m_slices)
            size += slice ? slice->size() : 0;
        return size;
    }

private:
    static constexpr uint64_t kOwnSize = 40; // bytes

    Slices m_slices;
};

} // namespace zoSLC

namespace zoTXN {

inline uint64_t getSize(const zoSLC::RasterStack& stack)
{
    return stack.sizeInBytes();
}

} // namespace zoTXN
