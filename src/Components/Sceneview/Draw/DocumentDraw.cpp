/*
 * Maps the objects of a document to the draws that emit them, and decides when either has to be
 * renewed. Document signals add and erase entries of m_draws directly, while rebuild() compares
 * the whole map with the document, for changes that may have come without such signals. Being
 * modified has two levels: a draw marks itself and then the document draw, and draw() visits the
 * objects only if the document's flag is set, leaving each draw to skip itself by its own flag.
 * Factories and policies are looked up by exact type, so a subclass needs an entry of its own.
 */
#include "Sceneview/Draw/DocumentDraw.h"

#include "Scene/ObjectIterator.h"
#include "Sceneview/Draw/MeshDraw.h"
#include "Sceneview/Selection/CandidateSet.h"
#include "Trellis/Debug.h"

#include <unordered_set>

namespace zoDMG {

using zoSupport::ci;

namespace {

SelectionRange rangeOf(const SelectionSet* set, zoDMD::Object* object)
{
    // The default range holds two value-initialised iterators, which compare equal, so a set that
    // is not published counts as empty.
    if (!set)
        return {};
    const auto [first, last] = set->itemsOf(object);
    return {first, last};
}

} // namespace

DocumentDraw::DocumentDraw(zoDMD::Document* document)
{
    setDrawFactory(typeid(zoDMD::MeshClass), &makeDrawOf<MeshDraw, zoDMD::Mesh>);
    document->sigObjectAdded.addCallback(m_client, [this](auto* added) { onObjectAdded(added); });
    document->sigObjectRemoved.addCallback(m_client, [this](auto* gone) { onObjectRemoved(gone); });
    document->sigTxnModified.addCallback(m_client, [this](auto* rolled) { onTxnModified(rolled); });
}

DocumentDraw::~DocumentDraw()
{
    // The draws go first, while the id that their items were emitted under is still allocated. A
    // document that was never drawn has no id to free.
    m_draws.clear();
    if (auto* system = ci().find<zoGR::DrawSystem>(); system && m_id != kNoID)
        system->freeID(m_id);
}

void DocumentDraw::draw()
{
    // Comes before the test of m_modified, because it can set that flag.
    rebuild();
    if (!m_modified)
        return;

    zoGR::DrawSystem& system = *ci().find<zoGR::DrawSystem>();
    if (m_id == kNoID)
        m_id = system.allocateID();
    zoGR::DrawContext context(system, m_id);
    const SelectionSet* selection = ci().find<SelectionSet>();
    const SelectionSet* candidates = ci().find<CandidateSet>();

    // In the document's order, which decides between surfaces at the same depth.
    for (zoDMD::Object* object : zoDMD::ObjectIterator()) {
        if (ObjectDraw* objectDraw = getDraw(object)) {
            objectDraw->draw(context, rangeOf(selection, object), rangeOf(candidates, object),
                             getDrawPolicy(typeid(*objectDraw)));
        }
    }
    // Last, so that the draws after one that throws get their turn at the next call.
    m_modified = false;
}

void DocumentDraw::setModified()
{
    m_modified = true;
    sigModified.send();
}

void DocumentDraw::rebuild()
{
    // Cleared before the work, so a listener of sigModified that calls rebuild() from within finds
    // nothing to do.
    if (!std::exchange(m_rebuildNeeded, false))
        return;

    std::unordered_set<zoDMD::Object*> live;
    for (zoDMD::Object* object : zoDMD::ObjectIterator()) {
        live.insert(object);
        if (!getDraw(object)) {
            addObject(object);
            setModified();
        }
    }

    // Taken after the additions, so that a difference can only come from erasures: with 4 entries
    // here, one of them stale, 3 are left and the document is marked.
    const size_t count = m_draws.size();
    for (auto entry = m_draws.begin(); entry != m_draws.end();)
        entry = live.count(entry->first) ? std::next(entry) : m_draws.erase(entry);
    if (m_draws.size() != count)
        setModified();
}

ObjectDraw* DocumentDraw::getDraw(zoDMD::Object* object) const
{
    const auto found = m_draws.find(object);
    return found == m_draws.end() ? nullptr : found->second.get();
}

void DocumentDraw::setDraw(zoDMD::Object* object, std::unique_ptr<ObjectDraw> draw)
{
    if (draw) {
        // Reaches the document draw as well, through ObjectDraw::setModified(), which is why only
        // the other branch calls setModified() itself.
        draw->setModified();
        m_draws[object] = std::move(draw);
    } else {
        m_draws.erase(object);
        setModified();
    }
}

void DocumentDraw::resetDraw(zoDMD::Object* object)
{
    // If the factory yields nothing, the present draw stays.
    if (auto draw = makeDraw(object))
        setDraw(object, std::move(draw));
}

void DocumentDraw::addObject(zoDMD::Object* object)
{
    // The new draw starts out modified, but draw() does not get to it until the caller has marked
    // the document too.
    if (auto draw = makeDraw(object))
        m_draws[object] = std::move(draw);
}

std::unique_ptr<ObjectDraw> DocumentDraw::makeDraw(zoDMD::Object* object)
{
    const zoDMD::ObjectClass& objectClass = object->getClass();
    const auto factory = m_factories.find(typeid(objectClass));
    return factory == m_factories.end() ? nullptr : factory->second(this, object);
}

void DocumentDraw::setDrawFactory(hy::TypeInfo objectClass, DrawFactory factory)
{
    m_factories[objectClass] = factory;
}

hy::Reference<zoGR::DrawPolicy> DocumentDraw::getDrawPolicy(hy::TypeInfo drawClass) const
{
    const auto stack = m_policies.find(drawClass);
    // popDrawPolicy() leaves an empty stack behind, so an entry that is found may still hold no
    // policy.
    return stack == m_policies.end() || stack->second.empty() ? nullptr : stack->second.back();
}

void DocumentDraw::setDrawPolicy(hy::TypeInfo drawClass, hy::Reference<zoGR::DrawPolicy> policy)
{
    // Replaces only the top: a stack of A, B becomes A, C when C is set, and an empty stack gets C
    // as its first policy.
    popDrawPolicy(drawClass);
    pushDrawPolicy(drawClass, std::move(policy));
}

void DocumentDraw::pushDrawPolicy(hy::TypeInfo drawClass, hy::Reference<zoGR::DrawPolicy> policy)
{
    m_policies[drawClass].push_back(std::move(policy));
    markMembersDirty(drawClass);
}

void DocumentDraw::popDrawPolicy(hy::TypeInfo drawClass)
{
    if (auto& stack = m_policies[drawClass]; !stack.empty())
        stack.pop_back();
    markMembersDirty(drawClass);
}

void DocumentDraw::markMembersDirty(hy::TypeInfo drawClass)
{
    for (const auto& entry : m_draws) {
        // Compares the exact dynamic type, just as draw() does when it looks up the policy, so the
        // draws marked are those that the policy applies to.
        if (ObjectDraw& draw = *entry.second; hy::TypeInfo(typeid(draw)) == drawClass)
            draw.setModified();
    }
}

void DocumentDraw::onSelectionModified(const std::set<SelectionItem>& changed)
{
    const zoSupport::DebugPrint print("onSelectionModified", zoSupport::DebugCode::Selection);
    print("DocumentDraw marking %d objects modified by selection.", int(changed.size()));

    // Forced, so that an object which has appeared unannounced has its draw before the items are
    // looked up below.
    m_rebuildNeeded = true;
    rebuild();
    for (const SelectionItem& item : changed) {
        if (ObjectDraw* draw = getDraw(item.object))
            draw->setModified();
    }
}

void DocumentDraw::onObjectAdded(zoDMD::Object* object)
{
    for (zoDMD::Object* each : zoDMD::ObjectIterator(object))
        addObject(each);
    setModified();
}

void DocumentDraw::onObjectRemoved(zoDMD::Object* object)
{
    for (zoDMD::Object* each : zoDMD::ObjectIterator(object))
        m_draws.erase(each);
    // The items of an erased draw go with it, so the host has to repaint, but there is nothing to
    // emit and m_modified is left alone.
    sigModified.send();
}

void DocumentDraw::onTxnModified(const zoDMD::Document*)
{
    m_rebuildNeeded = true;
    rebuild();
}

} // namespace zoDMG
