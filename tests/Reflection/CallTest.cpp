#include "Reflection/Invocation.h"
#include "Support/ReflectedTypes.h"

#include <gmock/gmock.h>

namespace toys {
struct Loose : Census {};
} // namespace toys

ZO_REFLECT_CLASS(toys::Loose, Deletable);

namespace zoRFL {
namespace {

using namespace toys;
using testing::ElementsAre;

class Calls : public ToyTest {
protected:
    // The single result; errors are thrown.
    template <class... Args>
    Value call(Function* function, Args&&... args)
    {
        auto stack = std::make_shared<Stack>(&database);
        Writer writer(*stack);
        impl::writeArgs(writer, std::forward<Args>(args)...);
        function->call(*stack);
        return {&database, stack};
    }

    template <class... Args>
    std::string errorCalling(const char* name, Args&&... args)
    {
        return errorOf([&] { call(database.getFunction(name), args...); });
    }

    template <class Callable>
    Value function(Callable callable)
    {
        return Value::of(&database, std::function(callable));
    }

    const Class& crateClass = *database.getClass("toys::Crate");
};

TEST_F(Calls, ArgumentsAreCheckedBeforeTheTargetRuns)
{
    Crate crate;
    const auto token = hy::make<Token>();
    EXPECT_EQ(errorCalling("toys::Crate::take", &crate, "a", 1),
              "Invalid number of arguments: actual(3) expected(2)");
    EXPECT_EQ(errorCalling("toys::Crate::put", &crate, "a", "b"), typeError("number"));
    EXPECT_EQ(errorCalling("toys::Crate::watch", &crate, 1), typeError("function"));
    EXPECT_EQ(errorCalling("toys::Crate::shake", token), typeError("object"));
    EXPECT_EQ(errorCalling("toys::Crate::shake", Value()), typeError("object"));
    EXPECT_EQ(errorCalling("toys::asSized", static_cast<Crate*>(nullptr)), typeError("object"));
    EXPECT_EQ(errorCalling("toys::isNull", token), typeError("object"));
    EXPECT_TRUE(crate.stock.empty());

    EXPECT_TRUE(call(database.getFunction("toys::isNull"), Value()));
    EXPECT_EQ(call(database.getFunction("toys::count"), Value()).as<int>(), 0);
    EXPECT_EQ(call(database.getFunction("toys::Crate::shake"), &crate).stack()->numArgs(), 0);
}

// Ownership follows the type of what was made, which need not have a class or be there at all.
TEST_F(Calls, AConstructorMayMakeAnObjectWithoutAClassOrNone)
{
    for (Loose* made : {static_cast<Loose*>(nullptr), new Loose}) {
        const Value maker = function([made] { return made; });
        const hy::Reference<Function> constructor = maker.getFunction();
        constructor->markConstructor();
        EXPECT_EQ(call(constructor.get()).as<Loose*>(), made);
    }
}

TEST_F(Calls, AResultMayPointIntoAnArgumentThatOnlyTheStackHolds)
{
    auto crate = std::make_unique<Crate>();
    const std::string name = crate->name = std::string(100, 'x');
    EXPECT_EQ(call(crateClass.findMethod("title"), std::move(crate)).as<std::string>(), name);
}

// The stack points at objects, so what a function gives by value, alone or in a vector or a pair,
// has to live as long as the result: the result owns copies.
TEST_F(Calls, ObjectsGivenByValueLiveAsLongAsTheResult)
{
    Crate crate;
    crate.name = "box";
    const std::pair<const char*, int> cases[] = {
        {"toys::copy", 1}, {"toys::copies", 2}, {"toys::paired", 1}};
    for (const auto& [name, copies] : cases) {
        Value result = call(database.getFunction(name), &crate);
        EXPECT_EQ(Census::alive, 1 + copies) << name;
        result = Value();
        EXPECT_EQ(Census::alive, 1) << name;
    }

    const Value copies = call(database.getFunction("toys::copies"), &crate);
    for (const Crate* copy : copies.as<std::vector<Crate*>>())
        EXPECT_EQ(copy->name, "box");
}

TEST_F(Calls, AValueRoutesErrorsToTheHandler)
{
    EXPECT_EQ(function([](int a, int b) { return a - b; })(5, 3).as<int>(), 2);
    EXPECT_TRUE(function([] {})().isNull());
    EXPECT_TRUE(function([]() -> int { throw Exception("no"); })().isNull());
    EXPECT_THAT(reported, ElementsAre("no"));

    EXPECT_EQ(errorOf([&] { Value::of(&database, 1)(); }), typeError("function"));
    EXPECT_THROW(Value::of(&database, std::function<void()>())(), std::bad_function_call);
}

TEST_F(Calls, AnInvocationGivesTheObjectOrNull)
{
    Stack stack(&database);
    const hy::Reference<Handle> made =
        Invocation(crateClass.findStaticMethod("new"), &database, &stack);
    EXPECT_TRUE(made->owned());

    Invocation failing(crateClass.findMethod("take"), &database, &stack);
    const Object result = failing;
    EXPECT_TRUE(result.isNull() && failing.invoked());
    EXPECT_THROW(failing.invoke(), Exception);
}

TEST_F(Calls, AnIterationKeepsItsObjectAndRefusesMisuse)
{
    auto crate = std::make_unique<Crate>();
    crate->weights = {4};
    const Iterator& weights = *crateClass.findIterator("weights");
    const auto state =
        call(weights.getInitializer(), std::move(crate)).as<hy::Reference<IteratorState>>();

    EXPECT_EQ(call(weights.getDereference(), state).as<int>(), 4);
    EXPECT_THROW(call(crateClass.findIterator("stock")->getDereference(), state), Exception);
    EXPECT_THROW(call(weights.getDereference(), Value()), Exception);
    state->next();
    state->next();
    EXPECT_FALSE(state->valid());
    EXPECT_THROW(call(weights.getDereference(), state), Exception);

    // A map has no position past its end to step to.
    auto keyed = std::make_unique<Crate>();
    keyed->stock = {{"a", 1}, {"b", 2}};
    const Iterator& stock = *crateClass.findIterator("stock");
    const auto pairs =
        call(stock.getInitializer(), std::move(keyed)).as<hy::Reference<IteratorState>>();
    pairs->next();
    pairs->next();
    for (int step = 0; step < 3; ++step) {
        EXPECT_FALSE(pairs->valid()) << step;
        pairs->next();
    }
}

class Connections : public Calls {
protected:
    std::unique_ptr<Crate> crate = std::make_unique<Crate>();
    hy::Reference<SignalConnection> connection =
        crateClass.findSignal("onShaken")->createConnection(Object(crate.get()));
    int calls = 0;
};

TEST_F(Connections, TheSlotRunsWhileTheConnectionLives)
{
    EXPECT_EQ(connection->attachedFunctors(), 1);
    crate->shake();

    connection->setSlot(
        function([&](Crate& sender) { calls += &sender == crate.get(); }).getFunction());
    connection->setDisconnectFunc([] { ADD_FAILURE() << "called by the connection's destructor"; });
    crate->shake();
    connection = nullptr;
    crate->shake();
    EXPECT_EQ(calls, 1);
}

TEST_F(Connections, AConnectionMayDestroyItselfInItsDisconnectFunction)
{
    connection->setDisconnectFunc([this, padding = std::string(100, 'x')] {
        connection = nullptr;
        calls += padding.back() == 'x';
    });
    crate.reset();
    EXPECT_EQ(calls, 1);
}

TEST_F(Connections, AFailingSlotMayDropItsConnection)
{
    connection->setSlot(function([&](Crate*) {
                            connection = nullptr;
                            throw Exception("gone");
                        }).getFunction());
    crate->shake();
    crate->shake();
    EXPECT_THAT(reported, ElementsAre("gone"));
}

TEST_F(Connections, OnlyAnObjectOfTheSignalsClassCanBeConnected)
{
    Sized other;
    const Signal& signal = *crateClass.findSignal("onShaken");
    EXPECT_EQ(errorOf([&] { signal.createConnection(Object(&other)); }), typeError("object"));
    EXPECT_EQ(errorOf([&] { signal.createConnection(Object()); }), typeError("object"));
}

} // namespace
} // namespace zoRFL
