// What a click would select: the items under the pointer, after filters and a rule. The host
// publishes it as a service under this class, after the hit tester, which it listens to.
#pragma once

#include "Sceneview/Selection/DocumentHitTester.h"
#include "Sceneview/Selection/SelectionFilter.h"
#include "Trellis/Services/Broadcaster.h"

namespace zoDMG {

class CandidateSet : public SelectionSet {
public:
    using Filters = hy::vector<hy::Reference<SelectionFilter>>;

    CandidateSet();
    CandidateSet(const CandidateSet&) = delete;

    const zoGR::HitTestConfig& hitTestConfig() const { return m_config; }
    // Either may be null.
    void setOcclusionFilters(hy::Reference<zoGR::HitFilter> occluderFilter,
                             hy::Reference<zoGR::HitFilter> itemFilter);

    // Filters run in the order of their addition, the precedence filters last. Null is ignored.
    void addFilter(const hy::Reference<SelectionFilter>& filter) { addFilter(m_filters, filter); }
    void removeFilter(const hy::Reference<SelectionFilter>& filter)
    {
        removeFilter(m_filters, filter);
    }
    void addPrecedenceFilter(const hy::Reference<SelectionFilter>& filter)
    {
        addFilter(m_precedenceFilters, filter);
    }
    void removePrecedenceFilter(const hy::Reference<SelectionFilter>& filter)
    {
        removeFilter(m_precedenceFilters, filter);
    }
    static void addFilter(Filters& filters, const hy::Reference<SelectionFilter>& filter);
    static void removeFilter(Filters& filters, const hy::Reference<SelectionFilter>& filter);

    // Asked about the first item that the filters leave. Null removes it.
    void setDefaultRule(hy::Reference<SelectionRule> rule) { m_defaultRule = std::move(rule); }

    void onHitsChanged(const DocumentHitTester::Hits& hits, DocumentHitTester::EventType type);

    // After the signals of the selection set.
    hyRTB::SignalArg<DocumentHitTester::EventType> sigCandidatesChanged;

private:
    void listenToHitTester();
    void applyDefaultRule(SelectionSet& candidates) const;

    zoGR::HitTestConfig m_config;
    Filters m_filters;
    Filters m_precedenceFilters;
    hy::Reference<SelectionRule> m_defaultRule;
    hyRTB::SignalClient m_client;
};

// The host has made the candidate set: time to give it filters and a rule.
class InitializeCandidateSetMsg : public zoSupport::Message {
public:
    explicit InitializeCandidateSetMsg(CandidateSet& candidateSet) : m_candidateSet(&candidateSet)
    {}

    CandidateSet* candidateSet() const { return m_candidateSet; }

private:
    CandidateSet* m_candidateSet;
};

} // namespace zoDMG
