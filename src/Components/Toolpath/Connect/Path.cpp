#include "Toolpath/Connect/Path.h"

#include <optional>
#include <ostream>
#include <utility>

using namespace zoTLP;

double Path::cost(GetMoveTypeFunc* moveType) const
{
    double sum = 0;
    for (size_t i = 1; i < size(); ++i)
        sum += moveType->penaltyOf(moveBetween(*at(i - 1), *at(i), *moveType));
    return sum;
}

std::ostream& operator<<(std::ostream& out, const Path& path)
{
    for (const Node* node : path)
        out << node->id << ' ';
    return out;
}

MoveType moveBetween(const Node& from, const Node& to, GetMoveTypeFunc& moveType)
{
    return moveType(from.exit(), to.entry(), from.getMetadata(), to.getMetadata(), true);
}

ToolpathLinetype rapidLinetype(bool isDry)
{
    return isDry ? ToolpathLinetype::RapidDry : ToolpathLinetype::RapidLeaky;
}

ToolpathGroup pathToToolpathGroup(const Path& path, GetMoveTypeFunc* moveType,
                                  ToolpathPoint current)
{
    ToolpathGroup out;
    out.toolpaths.reserve(2 * path.size());
    ToolpathMetadata previous; // no fill, so the first move is never Wet
    for (size_t i = 1; i < path.size(); ++i) {
        ToolpathGroup piece = path[i]->getToolpaths();
        Toolpath travel{current, piece[0][0]};
        travel.metadata = path[i]->getMetadata();
        // Not by the cache: joins made since an answer was stored may now lie in the way.
        const MoveType type = (*moveType)(travel[0], travel[1], previous, travel.metadata, false);
        current = piece.getLastToolpath().getLastPoint();
        previous = travel.metadata;

        if (type == MoveType::Wet) {
            moveType->appendToLeakyCross({travel});
            out.getLastToolpath().push_back(piece[0]);
            continue;
        }
        travel.metadata.linetype = rapidLinetype(type == MoveType::Dry);
        travel.setDisplayColor(type == MoveType::Dry ? ToolpathColor::Green
                                                     : ToolpathColor::Yellow);
        out.push_back(std::move(travel));
        out.addToolpaths(std::move(piece));
    }
    return out;
}

ToolpathGroup removeShortFills(ToolpathGroup group, GetMoveTypeFunc* moveType, double minLength)
{
    ToolpathGroup kept;
    kept.layer = group.layer;
    kept.toolpaths.reserve(group.size());
    // Where the nozzle still is, while the travel after a dropped fill has yet to come.
    std::optional<ToolpathPoint> strandedAt;

    for (Toolpath& path : group) {
        if (strandedAt) {
            path.getPoint(0) = *std::exchange(strandedAt, std::nullopt);
            const MoveType type =
                (*moveType)(path[0], path.getPoint(1), path.metadata, path.metadata, true);
            path.metadata.linetype = rapidLinetype(type == MoveType::Dry);
        } else if (!kept.empty() && kept.getLastToolpath().isRapid() && path.isFill() &&
                   path.calculateLength() < minLength) {
            strandedAt = kept.getLastToolpath().getPoint(0);
            kept.toolpaths.pop_back();
            continue;
        }
        kept.push_back(std::move(path));
    }
    return kept;
}
