// The node that fills regions: one group for each, empty when the region gets no fill.
#pragma once

#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/Flows/WorkAhead.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <functional>

namespace zoTLP {

// The layers take the angles of the settings in turn.
float fillAngle(const FillSettings& settings, std::int32_t layer);

class GenerateFills : public Stage<Region, ToolpathGroup> {
public:
    // Chooses the settings by a region's first toolpath, or returns false to leave it unfilled.
    using Selector = std::function<bool(FillSettings&, const Toolpath&)>;

    explicit GenerateFills(Selector select) : m_select(std::move(select)) {}

    void iterate(QZFlow::Output<ToolpathGroup> out);

private:
    struct Result {
        ToolpathGroup lines;
        bool filled = false;
        bool sparse = false;
    };

    static Result fill(const FillSettings& settings, const Region& region);

    Selector m_select;
    WorkAhead<Result> m_work;
};

} // namespace zoTLP
