// Marks the position of a snap result with an image.
#pragma once

#include "Keel/String.h"
#include "Sceneview/Overlays/ImageAffordance.h"
#include "Sceneview/Snapping/SnapResult.h"

namespace zoDMG {

class ImageSnapResultDraw : public SnapResultDraw {
public:
    ImageSnapResultDraw(const hy::Reference<SnapResult>& result, const hyString::CString& imageName)
        : SnapResultDraw(result),
          m_image(hy::make<ImageAtPoint>(imageName, AffordanceAlignment::Center))
    {}

protected:
    void onDrawPosition(zoGR::Draw& draw) const override
    {
        m_image->setWorldPosition(result()->getPosition());
        m_image->draw(draw);
    }

private:
    hy::Reference<ImageAtPoint> m_image;
};

// Gives the result such a draw, and returns it.
inline hy::Reference<SnapResult> markedWith(const char* imageName, hy::Reference<SnapResult> result)
{
    result->setDraw(std::make_unique<ImageSnapResultDraw>(result, imageName));
    return result;
}

} // namespace zoDMG
