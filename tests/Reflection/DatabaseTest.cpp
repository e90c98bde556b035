#include "Reflection/Names.h"
#include "Reflection/Property.h"
#include "Support/ReflectedTypes.h"

#include <gmock/gmock.h>

#include <thread>

namespace zoRFL {
namespace {

using namespace toys;
using testing::ElementsAre;
using Databases = ToyTest;

TEST(Names, OnlyALastEmptyComponentIsDropped)
{
    EXPECT_THAT(impl::split("a::b::C"), ElementsAre("a", "b", "C"));
    EXPECT_THAT(impl::split("::a::::b::"), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(impl::split(""), ElementsAre());
}

TEST_F(Databases, ClassesAreFoundAtAnyDepth)
{
    for (const char* name : {"Bare", "a::b::C"}) {
        auto* cls = new Class(name, impl::TypedTypeUtil<Unexposed>::instance());
        database.addClass(cls);
        EXPECT_EQ(database.getClass(name), cls);
        EXPECT_EQ(database.getClass(typeid(Unexposed)), cls);
    }
    EXPECT_TRUE(database.getNamespace("")->findClass("Bare"));
    EXPECT_EQ(database.getNamespace("a")->findNamespace("b")->getName(), "a::b");
    for (const char* name : {"", "a", "a::C", "a::x::C", "x::b::C"})
        EXPECT_FALSE(database.getClass(name)) << name;
    EXPECT_FALSE(database.getClass(Object()));
}

TEST_F(Databases, FunctionsAreFoundInTopLevelNamespacesAndAmongOwnMethods)
{
    ExposeFunction(&database, "toys::inner").function("f", [] {});
    for (const char* name : {"toys::echo", "toys::Crate::shake", "toys::Crate::shake::more"})
        EXPECT_TRUE(database.getFunction(name)) << name;
    for (const char* name : {"echo", "toys::Crate::new", "toys::inner::f", "none::echo"})
        EXPECT_FALSE(database.getFunction(name)) << name;

    ExposeFunction again(&database, "toys");
    again.function("echo", [] {});
    EXPECT_EQ(database.getFunction("toys::echo"), again.getLastFunction());
}

TEST_F(Databases, LateBasesAreLinkedAndLendTheirMembers)
{
    Class* crate = database.getClass("toys::Crate");
    Class* sized = database.getClass("toys::Sized");
    EXPECT_THAT(crate->getBases(), ElementsAre(database.getClass("toys::Named"), sized));
    EXPECT_THAT(sized->getSubClasses(), ElementsAre(crate));
    EXPECT_EQ(crate->findProperty("size"), sized->getProperties().at("size"));
    EXPECT_FALSE(sized->findMethod("shake"));
}

TEST_F(Databases, SignaturesNameResultObjectAndParameters)
{
    const Class& crate = *database.getClass("toys::Crate");
    EXPECT_THAT(crate.findMethod("load")->getSignature(),
                ElementsAre("void", "toys::Crate", "array(number)"));
    EXPECT_THAT(crate.findStaticMethod("new")->getSignature(), ElementsAre("toys::Crate"));
    EXPECT_THAT(crate.findIterator("stock")->getDereference()->getSignature(),
                ElementsAre("pair(string, number)", "zoRFL::IteratorState"));
    EXPECT_EQ(crate.findProperty("name")->getTypeName(), "string");
    EXPECT_EQ(Property(nullptr, nullptr).getTypeName(), "<unknown>");

    const Value callable = Value::of(&database, std::function([](std::string, bool) { return 1; }));
    EXPECT_THAT(callable.getFunction()->getSignature(), ElementsAre("string", "boolean"));
}

TEST_F(Databases, AnObjectHasOneHandleThroughEveryBase)
{
    Crate plain;
    SecretCrate secret;
    SecretCrate secondSecret; // found through the cache
    for (Crate* crate : std::initializer_list<Crate*>{&plain, &secret, &secondSecret}) {
        const auto handle = database.resolve(Object(static_cast<Sized*>(crate)));
        EXPECT_EQ(handle->getObject().getAddress(), crate);
        EXPECT_EQ(handle->getObject().getType(), typeid(Crate));
        EXPECT_EQ(database.resolve(Object(static_cast<Named*>(crate))), handle);
        EXPECT_EQ(&database.objectAs<Sized>(handle->getObject()), crate);
        EXPECT_EQ(&database.objectAs<Named>(Object(static_cast<Sized*>(crate))), crate);
    }
}

TEST_F(Databases, AnObjectWithoutAClassKeepsItsType)
{
    Unexposed object;
    EXPECT_EQ(database.resolve(Object(&object))->getObject().getType(), typeid(Unexposed));
    EXPECT_FALSE(database.getClass(Object(&object)));
    for (const Object& unclassed : {Object(), Object(&object)})
        EXPECT_FALSE(database.findDynamicClass(unclassed));
    EXPECT_EQ(Value::of(&database, &object).as<Unexposed*>(), &object);
}

TEST_F(Databases, OnlyAnOwnedObjectDiesWithItsHandle)
{
    const Object crate(new Crate);
    auto handle = database.resolve(crate);
    database.own(crate);
    database.disown(crate);
    handle = nullptr;
    EXPECT_EQ(Census::alive, 1);

    handle = database.resolve(crate);
    database.own(crate);
    handle = nullptr;
    EXPECT_EQ(Census::alive, 0);
}

TEST_F(Databases, AHandleHoldsOneReferenceOfACountedObject)
{
    const auto token = hy::make<Token>();
    {
        const auto first = database.resolve(Object(token.get()));
        const auto second = database.resolve(Object(token.get()));
        EXPECT_EQ(first->refs(), 2);
        EXPECT_EQ(token->refCount(), 2);
    }
    EXPECT_EQ(token->refCount(), 1);
}

TEST_F(Databases, HandlesComeAndGoOnManyThreads)
{
    SecretCrate crate;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int round = 0; round < 2000; ++round)
                ASSERT_EQ(database.resolve(Object(static_cast<Sized*>(&crate)))->getObject(),
                          Object(static_cast<Crate*>(&crate)));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace
} // namespace zoRFL
