/*
 * Turns the hit tester's records into the set of items that a click would select. Each change of
 * hits is gathered in a temporary set, run through the filters and then the default rule, and
 * swapped into this set before the listeners are told. The configuration decides which hits
 * arrive, so the set connects anew whenever its occlusion filters change.
 */
#include "Sceneview/Selection/CandidateSet.h"

#include "Sceneview/Selection/Selectors.h"
#include "Trellis/Debug.h"
#include "Trellis/Environment.h"

namespace zoDMG {

namespace {

constexpr zoSupport::DebugPrint print("CandidateSet", zoSupport::DebugCode::Selection);
constexpr int kAllHits = 0x40000000;

} // namespace

CandidateSet::CandidateSet()
{
    m_config.radius = int(zoSupport::getHitTestRadius());
    m_config.maxHits = kAllHits;
    // A click or a hover is meant for the mesh under the pointer, not a nearer one beside it.
    m_config.reach = zoGR::Reach::MissedPixel;
    listenToHitTester();
}

void CandidateSet::setOcclusionFilters(hy::Reference<zoGR::HitFilter> occluderFilter,
                                       hy::Reference<zoGR::HitFilter> itemFilter)
{
    m_config.occluderFilter = std::move(occluderFilter);
    m_config.itemFilter = std::move(itemFilter);
    listenToHitTester();
}

void CandidateSet::listenToHitTester()
{
    // The old connection has to go first, or hits of the former configuration would still arrive.
    // Its channel in the hit tester is then dropped at the next hit test, unless someone else
    // listens to it.
    m_client.disconnectAll();
    zoSupport::ci()
        .find<DocumentHitTester>()
        ->sigHitsChanged(m_config, true)
        ->addCallback(m_client, [this](const auto& hits, auto type) { onHitsChanged(hits, type); });
}

void CandidateSet::addFilter(Filters& filters, const hy::Reference<SelectionFilter>& filter)
{
    if (filter)
        filters.push_back(filter);
}

void CandidateSet::removeFilter(Filters& filters, const hy::Reference<SelectionFilter>& filter)
{
    // Takes out one entry only, so a filter that was added twice has to be removed twice. An
    // unknown filter changes nothing.
    const auto found = std::find(filters.begin(), filters.end(), filter);
    if (found != filters.end())
        filters.erase(found);
}

void CandidateSet::onHitsChanged(const DocumentHitTester::Hits& hits,
                                 DocumentHitTester::EventType type)
{
    print("CandidateSet::onHitsChanged");
    if (type == DocumentHitTester::EventType::Drag)
        return;

    SelectionSet candidates;
    RawSelector(candidates).add(hits);
    print("Number of hit records obtained = %d ", int(hits.size()));
    for (const Filters* filters : {&m_filters, &m_precedenceFilters}) {
        for (const auto& filter : *filters)
            (*filter)(candidates);
    }
    if (equivalent(candidates))
        return;

    applyDefaultRule(candidates);
    swap(candidates);
    print("CandidateSet changed (have %d items).", int(items().size()));
    sigCandidatesChanged.send(type);
}

void CandidateSet::applyDefaultRule(SelectionSet& candidates) const
{
    // Only the first candidate is put to the rule. If it applies, its result replaces the whole
    // set: of three candidates, the other two are dropped.
    if (!m_defaultRule || candidates.empty() || !m_defaultRule->appliesTo(*candidates.begin()))
        return;
    SelectionSet result;
    m_defaultRule->applyTo(*candidates.begin(), result);
    candidates.swap(result);
}

} // namespace zoDMG
