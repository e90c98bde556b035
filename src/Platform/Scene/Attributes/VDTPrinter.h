// The printer that the document is prepared for, with the chosen profile and material. The plate is
// z = 0 and centred on the origin.
#pragma once

#include "Keel/Linear/Plane.h"
#include "Scene/PrintSetup.h"
#include "Scene/Undo/Undoable.h"

#include <array>

namespace zoDMD {

class VDTPrinter : public Attribute {
public:
    // A face of the build volume, from parameter 0 to 1 on both axes. Its normal points inwards.
    struct Wall {
        hyLinear::ParamPlane plane;
        bool shown = false; // some mesh reaches beyond it
    };
    // The four sides, with u along the floor, then the ceiling and the floor.
    using Walls = std::array<Wall, 6>;

    explicit VDTPrinter(Object& owner);

    const PrintSetup& setup() const { return m_setup.get(); }
    void setSetup(PrintSetup setup);

    const hyUtil::JSON& printerType() const { return setup().printerType; }
    std::string printerTypeID() const;
    bool isDLP() const { return setup().isDLP(); }

    hyLinear::Range3d bbox() const { return setup().buildVolume(); }
    double envelopeX() const { return bbox().size().x; }
    double envelopeY() const { return bbox().size().y; }
    bool meshFitsInBuildVolume(const Object& object) const;
    Walls walls() const;

    // Whether the bed is drawn; a matter of the view, without history.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

private:
    void onDocumentChanged();

    Undoable<PrintSetup> m_setup;
    bool m_visible = true;
    unsigned m_shownWalls = 0; // a bit for each, as last announced
    hyRTB::SignalClient m_client;
};

} // namespace zoDMD
