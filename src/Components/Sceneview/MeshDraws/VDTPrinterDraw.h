// The printer in the print-preparation scene: its bed model, shipped with the printer type, the
// edges of the build volume, the walls that some mesh reaches beyond, and a floor grid with a line
// every 0.25 length units and stronger lines at whole units.
#pragma once

#include "Keel/OS/Filename.h"
#include "Render/Shaders/Shader.h"
#include "Scene/Attributes/VDTPrinter.h"
#include "Sceneview/Draw/ObjectDraw.h"

#include <list>

namespace zoDMG {

class VDTPrinterDraw : public ObjectDraw {
public:
    struct BedElement {
        hy::Reference<hyGeom::CompactMesh> mesh;
        hy::Reference<zoGR::Shader> shader;
    };

    VDTPrinterDraw(DocumentDraw* documentDraw, zoDMD::VDTPrinter* printer);
    ~VDTPrinterDraw() override;

    const std::list<BedElement>& bedElements() const;
    // Fills the bed elements from the printer type's bed archive, if it names one that holds a
    // model.
    void loadBedElements();

    // Grid positions along an axis of the plate of this size: the borders and every multiple of
    // 0.25 between them, and which of them are major, at whole units.
    static std::vector<std::pair<float, bool>> gridPositions(double size);

protected:
    void onDraw(zoGR::DrawContext& context, SelectionRange selection, SelectionRange candidates,
                const hy::Reference<zoGR::DrawPolicy>& policy) override;
    void onObjectModified(const zoDMD::Modification& change) override;

private:
    struct Impl;

    // Drops the bed, and the folder that its textures load from, if the type has changed.
    void followPrinterType();
    void dropBedElements();

    zoDMD::VDTPrinter& m_printer;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zoDMG
