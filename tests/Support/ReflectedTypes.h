// A few classes that try every kind of member and ownership, and a database that exposes them.
#pragma once

#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"

#include <gtest/gtest.h>

namespace toys {

// Counts the toys alive, so that a leak or a second deletion shows.
struct Census {
    // The copy constructor has to count as well, since every destructor counts down. Declaring it
    // also leaves the class without a move constructor, so moving a toy counts as a copy and the
    // sum stays right.
    static inline int alive = 0;
    Census() { ++alive; }
    Census(const Census&) { ++alive; }
    ~Census() { --alive; }
};

// The virtual destructor lets a crate be deleted through either of its bases.
struct Named {
    virtual ~Named() = default;
    std::string name = "unnamed";
};

struct Sized {
    virtual ~Sized() = default;
    double size = 1;
};

// Its Sized part lies at another address than the crate.
struct Crate : Named, Sized, Census {
    std::vector<double> weights;
    std::map<std::string, int> stock;
    hyRTB::SignalArg<Crate*> sigShaken;
    hyRTB::Signal2Args<int, std::string> sigLabelled;
    std::function<void(double)> onWeighed;

    void shake() { sigShaken.send(this); }
};

// Neither reflected nor exposed, so the database can meet it only behind a pointer to a known
// base.
struct SecretCrate : Crate {};

// Lives by its reference count, unlike the crates, which have a single owner.
struct Token : hy::ReferenceCount, Census {};

struct Event {
    virtual ~Event() = default;
    int code = 7;
};

struct KeyEvent : Event {};

// Reflected below, but left out of exposeToys(), so the database never hears of it there.
struct Unexposed {};

} // namespace toys

// States for each class who ends its life. These lines stand outside the namespace and ahead of
// exposeToys(), which uses the classes.
ZO_REFLECT_CLASS(toys::Named, Deletable);
ZO_REFLECT_CLASS(toys::Sized, Deletable);
ZO_REFLECT_CLASS(toys::Crate, Deletable);
ZO_REFLECT_CLASS(toys::Token, RefCounted);
ZO_REFLECT_CLASS(toys::Event, Unmanaged);
ZO_REFLECT_CLASS(toys::KeyEvent, Unmanaged);
ZO_REFLECT_CLASS(toys::Unexposed, Unmanaged);

namespace toys {

inline void exposeToys(zoRFL::Database* database)
{
    // Before its bases, which are linked when they come.
    zoRFL::ExposeClass<Crate> crate(database);
    crate.addBase<Crate, Named>();
    crate.addBase<Crate, Sized>();
    crate.constructor<>("new");
    crate.method("shake", &Crate::shake);
    // Takes the crate by pointer, where the methods after it take a reference, so both forms are
    // tried.
    crate.method("load", [](Crate* self, std::vector<double> all) { self->weights = all; });
    crate.method("put", [](Crate& self, std::string what, int n) { self.stock[what] = n; });
    crate.method("take", [](Crate& self, std::string what) { self.stock.erase(what); });
    crate.method("label", [](Crate& self) { self.sigLabelled.send(3, "fragile"); });
    crate.method("watch", [](Crate& self, std::function<void(double)> f) { self.onWeighed = f; });
    // Needs a function set by watch() first, because calling an empty std::function throws.
    crate.method("weigh", [](Crate& self, double weight) { self.onWeighed(weight); });
    // The return type is spelled out because a lambda would otherwise return a copy of the name.
    crate.method("title", [](const Crate& self) -> const std::string& { return self.name; });
    crate.iterator("weights", &Crate::weights);
    crate.iterator("stock", &Crate::stock);
    crate.signal("onShaken", &Crate::sigShaken);
    crate.signal("onLabelled", &Crate::sigLabelled);
    // Shares its signal with onLabelled but turns the two arguments into one: label() sends 3 and
    // "fragile", and a listener here gets -3.
    crate.signal("onNumbered", &Crate::sigLabelled, [](int n, const std::string&) { return -n; });

    zoRFL::ExposeClass<Named>(database).property("name", &Named::name);
    zoRFL::ExposeClass<Sized>(database).property("size", &Sized::size);
    zoRFL::ExposeClass<Token>(database).constructor<>("new");

    zoRFL::ExposeClass<Event> event(database);
    event.getClass()->setFragile();
    event.propertyGet("code", &Event::code);
    zoRFL::ExposeClass<KeyEvent>(database).addBase<KeyEvent, Event>();

    // Free functions that pass toys by value, reference, pointer and smart pointer. A pointer
    // parameter such as that of isNull can take null, whereas asSized needs an object. The secret
    // function hands over a SecretCrate as a unique pointer to its Sized part, which is not where
    // the crate begins. The count includes the reference held by the parameter itself, and is 0
    // for a null token.
    zoRFL::ExposeFunction(database, "toys")
        .function("echo", [](const zoRFL::Value& value) { return value; })
        .function("asSized", [](Sized& sized) { return &sized; })
        .function("isNull", [](const Sized* sized) { return !sized; })
        .function("secret", [] { return std::unique_ptr<Sized>(new SecretCrate); })
        .function("copy", [](const Crate& original) { return original; })
        .function("copies",
                  [](const Crate& original) {
                      // The initializer list copies the crate twice and the vector copies those
                      // again, so four are made and two remain.
                      return std::vector{original, original};
                  })
        .function("paired", [](const Crate& original) { return std::pair(original, 2); })
        .function("count",
                  [](hy::Reference<Token> token) { return token ? token->refCount() : 0; });
}

// Checks, after each test, that every toy has died and every handle has gone.
class ToyTest : public testing::Test {
protected:
    ToyTest()
    {
        exposeToys(&database);
        // Reported errors are collected for the test to inspect.
        database.setErrorHandler(
            [this](const zoRFL::Exception& error) { reported.push_back(error.getMessage()); });
    }

    ~ToyTest() override
    {
        // The database is a member and is still alive here, so anything it keeps too long is
        // counted. Locals of the test body are already gone.
        EXPECT_EQ(Census::alive, 0);
        EXPECT_EQ(database.getHandleCount(), 0u);
    }

    zoRFL::Database database;
    std::vector<std::string> reported;
};

// The message of the reflection error that the action throws; empty if it throws none.
template <class Action>
std::string errorOf(Action action)
{
    // Only reflection errors are caught. Any other exception passes through and fails the test.
    try {
        action();
    } catch (const zoRFL::Exception& exception) {
        return exception.getMessage();
    }
    return {};
}

// Builds the text to compare with what errorOf() returns when an argument has the wrong type.
inline std::string typeError(const std::string& expected)
{
    return "Expected parameter of type: " + expected;
}

} // namespace toys
