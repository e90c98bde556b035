/*
 * Checks how nodes are wired into a graph and run on demand. Split, Add and Total are small stages
 * that fan out, join and drain their input, and SplitFlow wraps a Split node and counts its
 * setups. Values are pulled from the reading end, so connecting nodes sets up no flow until
 * something primes or reads it.
 */
#include "Toolpath/QZFlow/Flow.h"

#include "Support/FlowFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace QZFlow;
using fixtures::Graph;
using fixtures::readAll;
using Ints = std::vector<int>;

struct Split : Algorithm<std::tuple<const int>, std::tuple<int, int>> {
    void iterate(Output<int> same, Output<int> tenfold)
    {
        if (atEnd())
            return;
        const int item = next();
        *same++ = item;
        *tenfold++ = 10 * item;
    }
};

struct Add : Algorithm<std::tuple<const int, const int>, std::tuple<int>> {
    void iterate(Output<int> out)
    {
        // Both inputs must have an item before either is taken, so no sum is written once one
        // stream has run out.
        if (!atEnd<0>() && !atEnd<1>())
            *out++ = next<0>() + next<1>();
    }
};

// Reads all its input while it is primed, as the stages that measure a whole job do.
struct Total : Algorithm<std::tuple<const int>, std::tuple<int>> {
    void prime(Output<int> out)
    {
        int total = 0;
        while (!atEnd())
            total += next();
        *out++ = total;
    }
    // Nothing is left to do here, because prime() has already written the one total, which is 0
    // for an empty input.
    void iterate(Output<int>) {}
};

struct SplitFlow : Flow<SplitFlow, std::tuple<const int>, std::tuple<int, int>> {
    void setup()
    {
        ++setups;
        auto& split = makeNodeObserved(AlgoFactory<Split>(), observer, input());
        output<0>().consume(split);
        output<1>().consume(makeProduct<1>(split));
    }

    int setups = 0;
    Ints seen;
    // The lambda holds this, so a copied SplitFlow would still record into the original's list.
    std::function<void(int)> observer = [this](int item) { seen.push_back(item); };
};

TEST(Flow, IsSetUpOnceAndOnlyComputesWhatIsAskedFor)
{
    const Ints source{1, 2, 3};
    Graph graph;
    auto& unused = graph.makeFlow<SplitFlow>();
    auto& flow = graph.makeFlow<SplitFlow>();
    flow.input().consume(source);
    unused.input().consume(flow);
    auto& sums = graph.makeNode(AlgoFactory<Add>(), flow.output<0>(), flow.output<1>());
    EXPECT_EQ(flow.setups, 0);

    sums.prime();
    sums.prime();
    // Taking the first pair, 1 and 10, moves the readers on to the next, so Split has run for 1
    // and 2 but not for 3. The second prime() adds nothing.
    EXPECT_EQ(flow.seen, (Ints{1, 10, 2, 20}));
    EXPECT_EQ(readAll(sums), (Ints{11, 22, 33}));
    EXPECT_EQ(flow.setups, 1);
    EXPECT_EQ(unused.setups, 0);
}

TEST(Flow, AReaderThatRunsAheadWhilePrimingCostsTheOthersNothing)
{
    Ints source{1, 2, 3, 4, 5, 6};
    Graph graph;
    auto& shared = graph.makeNode(
        AlgoFactory<FunctionAlgorithm<int, int>>([](int item) { return 2 * item; }), source);
    auto& total = graph.makeNode(AlgoFactory<Total>(), shared);
    auto& late = graph.makeFlow<SplitFlow>();
    late.input().consume(shared);
    auto& lateTotal = graph.makeNode(AlgoFactory<Total>(), late);
    graph.makeNode(AlgoFactory<Total>(), shared); // never activated, so it must hold nothing

    // shared yields 2, 4, 6, 8, 10 and 12, which sum to 42. Both totals must see all six items to
    // reach 84, whichever drains shared first.
    EXPECT_EQ(readAll(graph.makeNode(AlgoFactory<Add>(), total, lateTotal)), Ints{84});
    EXPECT_TRUE(shared.cache<0>().empty());
}

TEST(Flow, AnUnconnectedInputIsAnEmptyStream)
{
    SplitFlow flow;
    EXPECT_EQ(readAll(flow), Ints{});
}

TEST(Flow, AFailedSetUpIsNotRetried)
{
    struct Broken : Flow<Broken, std::tuple<>, std::tuple<int>> {
        void setup() { throw std::runtime_error("setup"); }
    } flow;
    EXPECT_THROW(flow.prime(), std::runtime_error);
    EXPECT_NO_THROW(flow.prime());
}

TEST(Flow, DestroysWhatItOwnsLastFirst)
{
    Ints order;
    {
        Graph graph;
        // A shared_ptr made from nullptr with a deleter still runs that deleter, so each entry
        // records its own destruction without owning an object.
        for (int i : {1, 2, 3})
            graph.add(std::shared_ptr<void>(nullptr, [&order, i](void*) { order.push_back(i); }));
    }
    EXPECT_EQ(order, (Ints{3, 2, 1}));
}

} // namespace
