// Puts the toolpaths of a layer into printing order, with a travel before each piece that needs one
// and fill pieces joined where the move between them may be extruded.
#pragma once

#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zoTLP {

// A layer's pieces laid out for ordering, with all that does not depend on where it starts.
class PreparedLayer {
public:
    PreparedLayer(PreparedLayer&&) noexcept;
    PreparedLayer& operator=(PreparedLayer&&) noexcept;
    ~PreparedLayer();

private:
    friend struct ConnectToolpaths;
    struct Parts;

    explicit PreparedLayer(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> m_parts;
};

// One object connects consecutive layers in order, each from where the one before ended. Separate
// objects share nothing and may work on separate threads.
struct ConnectToolpaths {
    // `regions` are the outlines of the same layer, `regionsBelow` those of the layer before. The
    // group is let go as soon as its pieces are laid out for ordering. Throws std::out_of_range,
    // and changes nothing, if the layer does not fit `extruderIds`.
    ToolpathGroup connectToolpaths(ToolpathGroup group, const std::vector<Region>& regions,
                                   const std::vector<Region>& regionsBelow);

    // The same in two steps. The first depends on neither `startPoint` nor `startTool` and changes
    // nothing here, so that later layers may be prepared on other threads meanwhile.
    PreparedLayer prepare(ToolpathGroup group, const std::vector<Region>& regions) const;
    // With the `regions` given to `prepare`. Most of the time goes into lists made on `pool`.
    ToolpathGroup connect(PreparedLayer layer, const std::vector<Region>& regions,
                          const std::vector<Region>& regionsBelow,
                          const hyUtil::ThreadPool& pool = hyUtil::ThreadPool::get());

    // The first order of a prepared layer from `startPoint` with `startTool`, which `connect`
    // makes unless it has been made from there: the part of it that is quickly done. Changes
    // nothing here. A layer of one extruder may be ordered again from elsewhere; one of several
    // is ordered once, else this throws std::logic_error.
    void order(PreparedLayer& layer) const;
    // Where `connect` is likely to leave a layer in its first order: where the order's last piece
    // ends, as that piece stays last; but a short fill that a travel leads to is dropped, so where
    // the last pieces are such fills, where the piece before them ends, unless improving the order
    // changes that one. So the next layer may be ordered from there meanwhile. Nothing for a layer
    // of several extruders.
    std::optional<ToolpathPoint> likelyEnd(const PreparedLayer& layer) const;
    // Whether the next layer starts at `point` to the bit: an order from a point that is only
    // equal within the points' tolerance may differ.
    bool startsAt(const ToolpathPoint& point) const;

    ToolpathPoint startPoint;
    std::vector<uint32_t> extruderIds;
    uint32_t startTool = 0;
    ConnectSettings settings;
};

// The first travel of a layer passes over the layer below while nothing of its own is printed yet:
// it is dry when it crosses an outline of `regionsBelow` or, over a layer below, one of the layer's
// own `regions`, where the part has narrowed and it would ooze outside its wall; else leaky.
void typeFirstTravel(ToolpathGroup& layer, const std::vector<Region>& regionsBelow,
                     const std::vector<Region>& regions);

} // namespace zoTLP
