/*
 * Exercises the selection set, the selectors that edit it and the hit testing that proposes
 * candidates for it. Edits go through a selector or straight to the set, and the fixture logs the
 * objects named in each sigItemsModified report. Pointer tests go through hover, which runs a hit
 * test and reads back the candidates. A selector made without a set works on the fixture's
 * selection, while setOf builds separate sets to compare with or to pass in.
 */
#include "PickingScene.h"
#include "Sceneview/Selection/ObjectSelection.h"
#include "Sceneview/Selection/WFTMeshSelector.h"
#include "Support/Meshes.h"

namespace zoDMG {
namespace {

using Objects = std::set<zoDMD::Object*>;
using testing::ElementsAre;
using testing::IsEmpty;
using EventType = DocumentHitTester::EventType;

// Reduces items to their objects, so order is lost and several parts of one object count once.
template <class Items>
Objects objectsOf(const Items& items)
{
    Objects objects;
    for (const SelectionItem& item : items)
        objects.insert(item.object);
    return objects;
}

// The selector is a temporary that ends with its statement, so its edit is finished before the set
// is returned.
SelectionSet setOf(const std::vector<zoDMD::Object*>& objects)
{
    SelectionSet set;
    ObjectSelector(set).add(objects);
    return set;
}

class Selection : public PickingScene {
protected:
    Selection()
    {
        selection.sigItemsModified.addCallback(
            [this](const auto& changed) { reports.push_back(objectsOf(changed)); });
    }

    Objects hover(double x, double y, EventType type = EventType::Hover)
    {
        hitTester.hitTest(pixelAt(x, y), type);
        return objectsOf(candidates);
    }

    // Unit cubes with gaps of one unit between them: a covers x 0 to 1, b 2 to 3 and c 4 to 5.
    zoDMD::Object* a = addCube(0, 0, 0);
    zoDMD::Object* b = addCube(2, 0, 0);
    zoDMD::Object* c = addCube(4, 0, 0);
    std::vector<Objects> reports;
};

TEST_F(Selection, EachEditReportsWhatEnteredOrLeft)
{
    struct Edit {
        void (SelectionSet::*apply)(const SelectionSet&);
        Objects items, changed;
    };
    // Each row starts from {a, b} and applies {b, c}. Toggle, for example, drops b and brings in
    // c, leaving {a, c} and reporting {b, c}; add reports only c, since b was there already.
    for (const auto& [apply, items, changed] :
         {Edit{&SelectionSet::add, {a, b, c}, {c}}, Edit{&SelectionSet::remove, {a}, {b}},
          Edit{&SelectionSet::toggle, {a, c}, {b, c}},
          Edit{&SelectionSet::assign, {b, c}, {a, c}}}) {
        selection.assign(setOf({a, b}));
        // The assign above reports too, so the log is emptied to leave just the edit under test.
        reports.clear();
        (selection.*apply)(setOf({b, c}));
        EXPECT_EQ(objectsOf(selection), items);
        EXPECT_THAT(reports, ElementsAre(changed));
    }

    // The last row left {b, c}. Adding the set to itself still sends a report, with nothing in it,
    // whereas clearing a set that is already empty sends none.
    reports.clear();
    selection.add(selection);
    selection.clear();
    selection.clear();
    EXPECT_THAT(reports, ElementsAre(Objects{}, Objects{b, c}));
}

TEST_F(Selection, EditsUnderOneLockAreAllReportedOnce)
{
    SelectionSet other = setOf({c});
    // Each of these changes the set directly, not through the selector, and is held back all the
    // same. The swap also brings in c, so its report may name more than a and b; hence the
    // superset check below.
    const std::function<void()> laterEdits[] = {[&] { selection.clear(); },
                                                [&] { selection.toggle(setOf({b})); },
                                                [&] { other.swap(selection); }};
    for (const auto& laterEdit : laterEdits) {
        selection.assign(setOf({a, b}));
        reports.clear();
        {
            // Reports wait for as long as this selector lives. The inner scope ends it, and one
            // report then covers both its own edit and the later one.
            ObjectSelector selector;
            selector.eraseAll(a);
            laterEdit();
            EXPECT_THAT(reports, IsEmpty());
        }
        EXPECT_THAT(reports, ElementsAre(testing::IsSupersetOf({a, b})));
    }
}

TEST_F(Selection, AListenerMayEditTheSet)
{
    selection.sigModified.addCallback([&](SelectionSet* set) {
        // Adding b calls this listener again from within the first call; the check ends the
        // recursion there. The nested edit finishes first, so {b} is logged ahead of {a}.
        if (!set->contains(setOf({b})))
            ObjectSelector().add(b);
    });
    ObjectSelector().add(a);
    EXPECT_THAT(reports, ElementsAre(Objects{b}, Objects{a}));
}

TEST_F(Selection, QueriesTellWholeObjectsFromParts)
{
    {
        ObjectSelector selector;
        selector.add(a);
        // Together with the whole a this makes four items: one whole object, one part of a and two
        // parts of b. Both parts of b count as items because each has a Selection of its own.
        for (zoDMD::Object* owner : {a, b, b})
            selector.add(zoDMD::SubObject{owner, hy::make<zoWFT::Selection>()});
    }
    const ObjectSelection query;
    EXPECT_EQ(query.numItems(), 4u);
    EXPECT_EQ(query.numObjects(), 1u);
    EXPECT_EQ(query.numUniqueObjects(), 2u);
    EXPECT_EQ(query.firstObject(), a);

    std::vector<zoDMD::Object*> whole, owners;
    query.uniqueObjects(whole);
    query.subObjectOwners(owners);
    EXPECT_THAT(whole, ElementsAre(a));
    EXPECT_THAT(owners, testing::UnorderedElementsAre(a, b));

    // An empty set does not count as contained. Only parts of b are selected, so the whole b does
    // not intersect either, while the whole a does.
    EXPECT_FALSE(selection.contains(setOf({})));
    EXPECT_FALSE(selection.intersects(setOf({b, c})));
    EXPECT_TRUE(selection.intersects(setOf({a, c})));
}

TEST_F(Selection, OnlyASingleItemHasATurnedBox)
{
    EXPECT_TRUE(getBoundingBox(selection).isEmpty());
    // Two items give a box along the axes that spans both, from the start of a at 0 to the end of
    // c at 5.
    EXPECT_EQ(getOrientedBox(setOf({a, c})).asRange3d(), hyLinear::Range3d({0, 0, 0}, {5, 1, 1}));
    const hyGeom::OrientedBox turned =
        getOrientedBox(setOf({addCube(hyLinear::AffineMatrix().rotateZ(0.5))}));
    EXPECT_TRUE(equivalent(turned.edges[0], hyLinear::Vector(std::cos(0.5), std::sin(0.5), 0)));
}

TEST_F(Selection, TheCandidateIsTheNearestObjectUnderThePointer)
{
    zoDMD::Object* const onTop = addCube(0, 0, 3);
    std::vector<EventType> changes;
    candidates.sigCandidatesChanged.addCallback([&](EventType type) { changes.push_back(type); });

    // The second hover finds the same object and announces nothing, and a drag over c leaves the
    // candidate as it was. The press on b and the first clear each announce a change; the second
    // clear has nothing left to drop.
    EXPECT_EQ(hover(0.5, 0.5), Objects{onTop});
    EXPECT_EQ(hover(0.6, 0.5), Objects{onTop});
    EXPECT_EQ(hover(4.5, 0.5, EventType::Drag), Objects{onTop});
    EXPECT_EQ(hover(2.5, 0.5, EventType::Press), Objects{b});
    hitTester.clear();
    hitTester.clear();
    EXPECT_TRUE(candidates.empty());
    EXPECT_THAT(changes, ElementsAre(EventType::Hover, EventType::Press, EventType::Leave));

    ObjectSelector().add(a);
    // With this filter the selected a is found although onTop lies nearer to the camera.
    candidates.setOcclusionFilters(nullptr, hy::make<SelectionSetHitFilter>());
    EXPECT_EQ(hover(0.5, 0.5), Objects{a});
}

TEST_F(Selection, AHandleHidesTheDocumentOnlyFromThoseWhoGiveItPrecedence)
{
    addHandle(0.5, 0, 3);
    SelectionSet seenThrough;
    int tests = 0;
    hyRTB::SignalClient client;
    // Both listeners ask with the same arguments and share one hit test. The camera getter runs
    // once per test, so the first hover counts two: one for the candidates and one for this pair.
    for (int listener = 0; listener < 2; ++listener)
        hitTester.sigHitsChanged({}, false)->addCallback(
            client, [&](const auto& hits, EventType) { RawSelector(seenThrough).set(hits); });
    hitTester.setCameraGetter([&] {
        ++tests;
        return document.camera().get();
    });

    EXPECT_EQ(hover(0.75, 0.5), Objects{});
    EXPECT_EQ(objectsOf(seenThrough), Objects{a});
    EXPECT_EQ(tests, 2);

    // With the listeners gone each hover costs a single test, which takes the count from 2 to 4.
    client.disconnectAll();
    EXPECT_EQ(hover(0.49, 0.5), Objects{a}) << "the pointer is on the mesh, beside the handle";
    EXPECT_EQ(hover(1.52, 0.5), Objects{}) << "a near miss of everything finds the handle";
    EXPECT_EQ(tests, 4);
}

TEST_F(Selection, TheMeshUnderThePointerWinsOverANearerOneBesideIt)
{
    // Nearer to the camera, and 3 pixels beyond the edge of a.
    zoDMD::Object* const near = addCube(0, 1.03, 2);
    // One unit is 100 pixels. At 0.99 the pointer is on a and 4 pixels short of near; at 1.015 it
    // is in the gap, 1.5 pixels from both.
    EXPECT_EQ(hover(0.5, 0.99), Objects{a});
    EXPECT_EQ(hover(0.5, 1.05), Objects{near});
    // Where the pointer meets nothing, what lies within reach is taken.
    EXPECT_EQ(hover(0.5, 1.015), (Objects{a, near}));
    EXPECT_EQ(hover(0.5, 0.5), Objects{a});
    EXPECT_EQ(hover(1.02, 0.5), Objects{a});
}

TEST_F(Selection, FiltersAndTheRuleShapeTheCandidates)
{
    struct AlsoThis : SelectionRule {
        explicit AlsoThis(zoDMD::Object* companion) : companion(companion) {}
        bool appliesTo(const SelectionItem& item) const override
        {
            return item.object != companion;
        }
        // Replaces the result with the item and its companion. An empty hit never gets this far,
        // so c does not appear alone when the filter holds back a.
        void applyTo(const SelectionItem& item, SelectionSet& result) override
        {
            result.assign(setOf({item.object, companion}));
        }
        zoDMD::Object* companion;
    };
    const auto notA = hy::make<ObjectFilter>(setOf({a}));
    candidates.addPrecedenceFilter(notA);
    candidates.setDefaultRule(hy::make<AlsoThis>(c));
    EXPECT_EQ(hover(0.5, 0.5), Objects{});
    EXPECT_EQ(hover(2.5, 0.5), (Objects{b, c}));
    candidates.removePrecedenceFilter(notA);
    EXPECT_EQ(hover(0.5, 0.5), (Objects{a, c}));
}

TEST_F(Selection, FacesOfAMeshAreOneItemThatCountsRepeats)
{
    auto* mesh = document.addMesh("cube", meshes::cube())->find<zoDMD::WFTMesh>();
    const auto faces = hy::make<zoWFT::Selection>();
    faces->faces() = {2, 4};
    // Fetches the faces afresh on every call, so each check sees the latest edit. With nothing
    // selected it gives an empty selection, not null, and adds no item to the set.
    const auto selected = [&] { return WFTMeshSelector().getSelection(mesh); };
    EXPECT_THAT(selected()->faces(), IsEmpty());
    EXPECT_TRUE(selection.empty());

    WFTMeshSelector().addSelection(mesh, faces);
    WFTMeshSelector().addSelection(mesh, selected());
    EXPECT_THAT(selected()->faces(), ElementsAre(2, 4, 2, 4));
    // Takes away one occurrence of each face: 2, 4, 2, 4 becomes 2, 4. Once the last faces go, the
    // item itself stays in the set without faces.
    WFTMeshSelector().removeSelection(mesh, faces);
    EXPECT_THAT(selected()->faces(), ElementsAre(2, 4));
    WFTMeshSelector().removeSelection(mesh, selected());
    EXPECT_THAT(selected()->faces(), IsEmpty());
    EXPECT_EQ(selection.items().size(), 1u);
    EXPECT_EQ(reports, std::vector(4, Objects{mesh->owner()}));

    // Toggling the item without faces selects the whole object, which clearSelection, dealing in
    // faces, leaves selected. Further down, toggling a mesh that is already selected whole takes
    // it out along with the faces just added.
    WFTMeshSelector().toggleObject(mesh);
    WFTMeshSelector().clearSelection(mesh);
    EXPECT_TRUE(selection.equivalent(setOf({mesh->owner()})));

    ObjectSelector().add(a);
    WFTMeshSelector().addSelection(mesh, faces);
    WFTMeshSelector().selectAll();
    EXPECT_TRUE(selection.equivalent(setOf({a, mesh->owner()})));

    WFTMeshSelector().addSelection(mesh, faces);
    WFTMeshSelector().toggleObject(mesh);
    EXPECT_TRUE(selection.equivalent(setOf({a})));
}

} // namespace
} // namespace zoDMG
