// Holds a drag to a line: the result is the line's point that is nearest to the cursor's ray.
#pragma once

#include "Keel/Linear/Line.h"
#include "Sceneview/Projectors/Projector.h"

namespace zoDMG {

class LineProjector : public Projector {
public:
    static hy::Reference<LineProjector> create(const hyLinear::Line& line)
    {
        return new LineProjector(line);
    }
    // Null for a projector of another kind.
    static hy::Reference<LineProjector> tryTypeCast(const hy::Reference<Projector>& projector)
    {
        return hy::dynamicCast<LineProjector>(projector);
    }

    const hyLinear::Line& getLine() const { return m_line; }
    void setLine(const hyLinear::Line& line);

private:
    explicit LineProjector(const hyLinear::Line& line) : m_line(line) {}

    hyLinear::Point doProject(const hyLinear::Point2& screen) const override;
    void doUpdate(const hyLinear::Point& point) override { setLine({point, m_line.direction}); }
    void onTransact(zoTXN::Serializer& serializer) override;

    hyLinear::Line m_line;
};

} // namespace zoDMG
