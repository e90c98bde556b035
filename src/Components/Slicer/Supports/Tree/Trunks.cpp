// Which trunks are built: a greedy cover of the tips, from which those that others can replace are
// dropped. Each tip then goes to the nearest trunk that is left.
#include "Slicer/Supports/Tree/TreeBuilder.h"

#include <algorithm>

namespace zoSLC {
namespace {

using Trunk = TreeBuilder::Trunk;

// A trunk serves no tip that has one this many times nearer.
constexpr double kMaxDetour = 5;

// Trunks of equal score and height count as one, and only the first of them stays in a ranking.
struct IsBetter {
    bool operator()(const Trunk& a, const Trunk& b) const
    {
        return std::tie(a.score, a.position.z) > std::tie(b.score, b.position.z);
    }
};
using Ranking = std::set<Trunk, IsBetter>;

// Takes out, and returns in their order, the tips for which `leaves` holds.
template <class Predicate>
std::vector<int> takeTips(Trunk& trunk, Predicate leaves)
{
    const auto first =
        std::stable_partition(trunk.tips.begin(), trunk.tips.end(), std::not_fn(leaves));
    std::vector<int> taken(first, trunk.tips.end());
    trunk.tips.erase(first, trunk.tips.end());
    return taken;
}

} // namespace

class TreeBuilder::TrunkSelection {
public:
    TrunkSelection(const TreeBuilder& builder, const Bases& bases, const BestDistances& best)
        : m_builder(builder), m_bases(bases), m_best(best), m_covered(bases.size())
    {}

    Trunks cover(Trunks candidates, int tipCount);
    void dropRedundant(Trunks& trunks) const;

private:
    void considerBest();
    void acceptTrunk(Trunk trunk);
    void rescore(Trunk& trunk) const;
    bool handOverTips(const Trunk& trunk, Trunks& trunks) const;

    const TreeBuilder& m_builder;
    const Bases& m_bases;
    const BestDistances& m_best;
    std::vector<bool> m_covered; // by tip index
    int m_coveredCount = 0;
    Ranking m_candidates;
    Ranking m_selected;
};

TreeBuilder::Trunks TreeBuilder::TrunkSelection::cover(Trunks candidates, int tipCount)
{
    for (Trunk& trunk : candidates) {
        if (trunk.score > 0)
            m_candidates.insert(std::move(trunk));
    }
    while (!m_candidates.empty() && m_coveredCount < tipCount)
        considerBest();
    return {m_selected.begin(), m_selected.end()};
}

// Collision tests are dear, so a trunk's tips are tested only once it leads the ranking.
void TreeBuilder::TrunkSelection::considerBest()
{
    Trunk trunk = std::move(m_candidates.extract(m_candidates.begin()).value());
    const size_t tipsBefore = trunk.tips.size();
    const bool wasValidated = std::exchange(trunk.validated, true);
    if (!wasValidated) {
        takeTips(trunk, [&](int tip) {
            return m_covered[tip] || !m_builder.hasFreeWay(trunk.position, m_bases[tip]);
        });
    }
    rescore(trunk);
    if (trunk.score <= 0)
        return;

    const bool unchanged = wasValidated && trunk.tips.size() == tipsBefore;
    if (unchanged || m_candidates.empty() || trunk.score >= m_candidates.begin()->score)
        acceptTrunk(std::move(trunk));
    else
        m_candidates.insert(std::move(trunk));
}

void TreeBuilder::TrunkSelection::acceptTrunk(Trunk trunk)
{
    takeTips(trunk, [&](int tip) {
        return distanceToTrunk(trunk.position, m_bases[tip]) >= kMaxDetour * m_best.at(tip);
    });
    for (int tip : trunk.tips)
        m_covered[tip] = true;
    m_coveredCount += int(trunk.tips.size());
    if (!trunk.tips.empty())
        m_selected.insert(std::move(trunk));

    for (auto next = m_candidates.begin(); next != m_candidates.end();) {
        auto candidate = m_candidates.extract(next++);
        rescore(candidate.value());
        if (candidate.value().score > 0)
            m_candidates.insert(std::move(candidate));
    }
}

// Counts, and keeps, only the tips that are not covered yet.
void TreeBuilder::TrunkSelection::rescore(Trunk& trunk) const
{
    takeTips(trunk, [&](int tip) { return m_covered[tip]; });
    trunk.score = 0;
    for (int tip : trunk.tips)
        trunk.score += m_builder.scoreFunc(trunk.position, m_bases[tip], m_best.at(tip));
}

void TreeBuilder::TrunkSelection::dropRedundant(Trunks& trunks) const
{
    for (size_t i = trunks.size(); i-- > 0;) {
        if (handOverTips(trunks[i], trunks))
            trunks.erase(trunks.begin() + i);
    }
}

// All of them or none.
bool TreeBuilder::TrunkSelection::handOverTips(const Trunk& trunk, Trunks& trunks) const
{
    std::map<int, Trunk*> heirs;
    for (int tip : trunk.tips) {
        const auto heir = std::find_if(trunks.begin(), trunks.end(), [&](const Trunk& other) {
            return &other != &trunk && m_builder.hasFreeWay(other.position, m_bases[tip]);
        });
        if (heir == trunks.end())
            return false;
        heirs.emplace(tip, &*heir);
    }
    for (const auto& [tip, heir] : heirs)
        heir->tips.push_back(tip);
    return true;
}

void TreeBuilder::selectTrunks(const Bases& bases, Trunks& trunks, BestDistances& best,
                               int tipCount) const
{
    TrunkSelection selection(*this, bases, best);
    trunks = selection.cover(std::move(trunks), tipCount);
    selection.dropRedundant(trunks);
}

void TreeBuilder::tradeAssociations(const Bases& bases, Trunks& trunks) const
{
    const auto takeTipsNearerTo = [&](const Trunk& other, Trunk& own) {
        return takeTips(own, [&](int tip) {
            return distanceToTrunk(other.position, bases[tip]) <
                       distanceToTrunk(own.position, bases[tip]) &&
                   hasFreeWay(other.position, bases[tip]);
        });
    };
    for (auto a = trunks.begin(); a != trunks.end(); ++a) {
        for (auto b = std::next(a); b != trunks.end(); ++b) {
            const std::vector<int> toB = takeTipsNearerTo(*b, *a);
            const std::vector<int> toA = takeTipsNearerTo(*a, *b);
            a->tips.insert(a->tips.end(), toA.begin(), toA.end());
            b->tips.insert(b->tips.begin(), toB.begin(), toB.end());
        }
    }
}

} // namespace zoSLC
