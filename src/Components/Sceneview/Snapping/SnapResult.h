// What a snap yields: a position, perhaps with a direction or a frame, the item that it came from,
// and a way to show it.
#pragma once

#include "Keel/Linear/Line.h"
#include "Keel/Linear/Plane.h"
#include "Sceneview/Selection/SelectionItem.h"

#include <memory>
#include <optional>

namespace zoGR {
class Draw;
}

namespace zoDMG {

class SnapItem;
class SnapResultDraw;

class SnapResult : public hy::ReferenceCount {
public:
    SnapResult();
    ~SnapResult() override;

    // A value that was never set reads as zeros.
    bool hasPosition() const { return m_position.has_value(); }
    hyLinear::Point getPosition() const { return m_position.value_or(hyLinear::Point()); }
    void setPosition(const hyLinear::Point& position) { m_position = position; }

    bool hasVector() const { return m_vector.has_value(); }
    hyLinear::ParamLine getVector() const { return m_vector.value_or(hyLinear::ParamLine()); }
    void setVector(const hyLinear::ParamLine& vector) { m_vector = vector; }

    bool hasFrame() const { return m_frame.has_value(); }
    hyLinear::ParamPlane getFrame() const { return m_frame.value_or(hyLinear::ParamPlane()); }
    void setFrame(const hyLinear::ParamPlane& frame) { m_frame = frame; }

    const hy::Reference<const SnapItem>& creator() const { return m_creator; }
    void setCreator(hy::Reference<const SnapItem> creator);
    // What of the document the creator stands for; an empty item if nothing.
    SelectionItem datamodelCreator() const;

    bool hasDraw() const { return m_draw != nullptr; }
    SnapResultDraw* getDraw() const { return m_draw.get(); }
    void setDraw(std::unique_ptr<SnapResultDraw> draw);

private:
    std::optional<hyLinear::Point> m_position;
    std::optional<hyLinear::ParamLine> m_vector;
    std::optional<hyLinear::ParamPlane> m_frame;
    hy::Reference<const SnapItem> m_creator;
    std::unique_ptr<SnapResultDraw> m_draw;
};

// Shows a result, which owns it.
class SnapResultDraw {
public:
    explicit SnapResultDraw(const hy::Reference<SnapResult>& result) : m_result(result.get()) {}
    virtual ~SnapResultDraw() = default;

    hy::Reference<SnapResult> result() const { return m_result; }

    void drawPosition(zoGR::Draw& draw) const { onDrawPosition(draw); }
    void drawVector(zoGR::Draw& draw) const { onDrawVector(draw); }
    void drawFrame(zoGR::Draw& draw) const { onDrawFrame(draw); }

protected:
    virtual void onDrawPosition(zoGR::Draw& draw) const = 0;
    virtual void onDrawVector(zoGR::Draw&) const {}
    virtual void onDrawFrame(zoGR::Draw&) const {}

private:
    SnapResult* m_result; // Not counted, or the two would keep each other alive.
};

} // namespace zoDMG

namespace zoTXN {

// A snapshot shares a result, so it adds nothing to the size of the history.
inline size_t getSize(const hy::Reference<zoDMG::SnapResult>&)
{
    return 0;
}

} // namespace zoTXN
