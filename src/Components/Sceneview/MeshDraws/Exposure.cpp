/*
 * Registers the mesh draws, their policies and the editable-mesh selector with the reflection
 * database. The two initialize functions only add callbacks to the message that carries the
 * database, so the classes are exposed when that message is sent and not during the call. Policy
 * members are bound directly, while selector methods that take objects from a script go through
 * lambdas that check them first.
 */
#include "Sceneview/MeshDraws/Exposure.h"

#include "Reflection/Conversions/Linear.h"
#include "Reflection/ExposeClass.h"
#include "Scene/Exposure.h"
#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Sceneview/Priorities.h"
#include "Sceneview/Selection/SelectionSet.h"
#include "Sceneview/Selection/WFTMeshSelector.h"
#include "Trellis/Services/Messages.h"

namespace zoDMG {

namespace {

// A script may pass nil where an object is due.
template <class T>
T& required(T* object)
{
    // The check relies on throwTypeError() leaving by an exception, as the pointer is dereferenced
    // right after it. A script then gets a type error where a null reference would otherwise reach
    // the selector.
    if (!object)
        zoRFL::throwTypeError("object");
    return *object;
}

void exposePrintPreparation(zoSupport::InitializeReflectionMsg& message)
{
    zoRFL::Database* const database = message.getDB();

    zoRFL::ExposeClass<VDTMeshDraw> draw(database);
    // The base is exposed by exposeEditableMeshes(), in a callback of its own. What is registered
    // there, such as showEdges on the policy's base, is not repeated here.
    draw.addBase<VDTMeshDraw, WFTMeshDraw>();

    zoRFL::ExposeClass<VDTMeshDrawPolicy> policy(database);
    policy.addBase<VDTMeshDrawPolicy, WFTMeshDrawPolicy>();
    // A policy can be created from a script, whereas the draw above gets no "new" here.
    policy.staticMethod("new", [] { return hy::make<VDTMeshDrawPolicy>(); });
    policy.method("addClippingPlane", &VDTMeshDrawPolicy::addClippingPlane);
    policy.method("addSelectionClippingPlane", &VDTMeshDrawPolicy::addSelectionClippingPlane);
    policy.method("clearClippingPlanes", &VDTMeshDrawPolicy::clearClippingPlanes);
    // Scripts set isolation but cannot read it back.
    policy.method("setIsolationMode", &VDTMeshDrawPolicy::setIsolationMode);
    policy.property("highlightMode", &VDTMeshDrawPolicy::highlightMode,
                    &VDTMeshDrawPolicy::setHighlightMode);
    policy.property("wireframeMode", &VDTMeshDrawPolicy::wireframeMode,
                    &VDTMeshDrawPolicy::setWireframeMode);
    policy.property("showErrorsMode", &VDTMeshDrawPolicy::showErrorsMode,
                    &VDTMeshDrawPolicy::setShowErrorsMode);
}

void exposeEditableMeshes(zoSupport::InitializeReflectionMsg& message)
{
    zoRFL::Database* const database = message.getDB();

    zoRFL::ExposeClass<WFTMeshDraw> draw(database);
    draw.addBase<WFTMeshDraw, ObjectDraw>();

    zoRFL::ExposeClass<WFTMeshDrawPolicy> policy(database);
    policy.addBase<WFTMeshDrawPolicy, zoGR::DrawPolicy>();
    policy.property("showEdges", &WFTMeshDrawPolicy::showEdges, &WFTMeshDrawPolicy::setShowEdges);
    policy.property("showParts", &WFTMeshDrawPolicy::showParts, &WFTMeshDrawPolicy::setShowParts);
    policy.property("showOverhangs", &WFTMeshDrawPolicy::showOverhangs,
                    &WFTMeshDrawPolicy::setShowOverhangs);

    zoRFL::ExposeClass<WFTMeshSelector> selector(database);
    selector.addBase<WFTMeshSelector, SelectorBase>();
    // The selection set is looked up each time a script calls "new", not at registration, so it
    // may be created later than this callback runs. If there is none by then, the script gets the
    // type error and no selector is made.
    selector
        .staticMethod(
            "new",
            [] { return new WFTMeshSelector(required(zoSupport::ci().find<SelectionSet>())); })
        ->markConstructor();
    // The lambda stands between the script and the member so that a nil mesh is caught before the
    // call. Taking the address of the checked reference gives back the same pointer.
    selector.method("addObject", [](WFTMeshSelector& self, zoDMD::WFTMesh* mesh) {
        self.addObject(&required(mesh));
    });
    selector.method("removeObject", [](WFTMeshSelector& self, zoDMD::WFTMesh* mesh) {
        // Unlike the add and toggle methods, this one passes the member's result on to the script.
        return self.removeObject(&required(mesh));
    });
    selector.method("toggleObject", [](WFTMeshSelector& self, zoDMD::WFTMesh* mesh) {
        self.toggleObject(&required(mesh));
    });
    // The reference keeps a selection that the script holds alive through the call, and releases
    // one that nothing else holds afterwards.
    selector.method("addSelection",
                    [](WFTMeshSelector& self, zoDMD::WFTMesh* mesh, zoWFT::Selection* selection) {
                        const hy::Reference<zoWFT::Selection> held(&required(selection));
                        self.addSelection(&required(mesh), held);
                    });
    selector.method("clearSelection", [](WFTMeshSelector& self, zoDMD::WFTMesh* mesh) {
        self.clearSelection(&required(mesh));
    });
    selector.method("selectAll", &WFTMeshSelector::selectAll);
}

} // namespace

void veldtInitializeReflection()
{
    static bool firstTime = true;
    // The static flag outlasts the call. A broadcaster comes back only for the call that claims
    // the flag, so later calls add no second callback and the classes are not exposed twice.
    if (auto* broadcaster = zoSupport::claimFirstTime(firstTime))
        broadcaster->getSignal<zoSupport::InitializeReflectionMsg>(kPrintPreparationPriority)
            .addCallback(&exposePrintPreparation);
}

void wftInitializeReflection()
{
    static bool firstTime = true;
    // This flag is separate from the one in veldtInitializeReflection(), so a call to either
    // function does not use up the registration of the other.
    if (auto* broadcaster = zoSupport::claimFirstTime(firstTime))
        broadcaster->getSignal<zoSupport::InitializeReflectionMsg>(kEditableMeshPriority)
            .addCallback(&exposeEditableMeshes);
}

} // namespace zoDMG
