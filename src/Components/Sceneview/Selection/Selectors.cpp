/*
 * Turns objects and hit records into edits of a selection set whose lock is held throughout.
 * RawSelector resolves a hit to an object's draw through objectDrawOf, and that draw supplies the
 * item to insert or the object to take out. Hits that do not resolve are passed over.
 */
#include "Sceneview/Selection/Selectors.h"

#include "Sceneview/Draw/DocumentDraw.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

SelectorBase::SelectorBase() : SelectorBase(*zoSupport::ci().find<SelectionSet>()) {}

SelectorBase::SelectorBase(SelectionSet& set) : m_set(set)
{
    if (DocumentDraw* draw = set.getDraw())
        draw->update();
    set.lock();
}

void ObjectSelector::add(const hy::vector<zoDMD::Object*>& objects)
{
    for (zoDMD::Object* object : objects)
        add(object);
}

void RawSelector::add(const hy::vector<zoGR::HitRecord>& hits)
{
    for (const zoGR::HitRecord& hit : hits) {
        ObjectDraw* const draw = objectDrawOf(hit, m_set.getDraw());
        if (!draw)
            continue;
        SelectionItem item = hit.subItem ? draw->getSubObjectItem(hit) : draw->getItem(hit);
        if (item.object)
            insert(std::move(item));
    }
}

void RawSelector::remove(const hy::vector<zoGR::HitRecord>& hits)
{
    for (const zoGR::HitRecord& hit : hits) {
        if (const ObjectDraw* draw = objectDrawOf(hit, m_set.getDraw()))
            eraseAll(draw->getObject());
    }
}

void RawSelector::set(const hy::vector<zoGR::HitRecord>& hits)
{
    clear();
    // Both steps run under the selector's lock, so listeners are not told of the emptied set in
    // between.
    add(hits);
}

ObjectDraw* objectDrawOf(const zoGR::HitRecord& hit, const DocumentDraw* documentDraw)
{
    // The id has to match before the cast, since only then is the owner known to be an ObjectDraw.
    const bool isOurs = documentDraw && hit.drawID == documentDraw->getID();
    return isOurs ? static_cast<ObjectDraw*>(hit.owner) : nullptr;
}

} // namespace zoDMG
