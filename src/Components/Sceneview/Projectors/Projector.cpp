/*
 * Ties each projector to the published transaction manager, and projects a point in space by way
 * of its pixel in the document's camera, leaving the result to doProject().
 */
#include "Sceneview/Projectors/Projector.h"

#include "Scene/Undo/TxnManager.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

Projector::Projector() : RefCountedObject(zoSupport::ci().find<zoDMA::TxnManager>()->get()) {}

hyLinear::Point Projector::project(const hyLinear::Point& point) const
{
    hyLinear::Point2 screen;
    return documentCamera().project(point, screen) ? doProject(screen) : point;
}

void Projector::onTxnDestroyed()
{
    txnWillChange();
    RefCountedObject::onTxnDestroyed();
}

} // namespace zoDMG
