/*
 * Passes property trees through the reflection layer's values and back, and checks which
 * conversions are accepted. A tree is converted when the value is made and again when it is read
 * with as, so errors can surface at either end. The registry test stores such values by name and
 * finds the registry through its published interface.
 */
#include "Trellis/PropertyList/Reflection.h"

#include "Reflection/Database.h"
#include "Trellis/PropertyList/JSON.h"
#include "Trellis/PropertyList/Value.h"
#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Registry.h"

#include <gtest/gtest.h>

using namespace zoPLST;
using hy::Reference;

TEST(PropertyListReflection, ATreeCrossesTheStackAsOneItem)
{
    const std::string json = R"({"a":[1,null,{"b":true}],"c":"text","d":{}})";
    zoRFL::Database database;
    const auto value = zoRFL::Value::of(&database, convertFromJSON(json));
    // The nested arrays and dictionaries do not take up arguments of their own.
    EXPECT_EQ(value.stack()->numArgs(), 1);

    std::string back;
    ASSERT_TRUE(convertToJSON(value.as<Reference<const Dictionary>>(), back));
    EXPECT_EQ(back, json);
    EXPECT_EQ(zoRFL::typeName<Reference<const Dictionary>>(), "value");
}

TEST(PropertyListReflection, OnlyAnEmptyArrayPassesForADictionary)
{
    zoRFL::Database database;
    const auto of = [&](auto native) { return zoRFL::Value::of(&database, native); };
    // An empty array and an empty dictionary are accepted as the same thing. One element is enough
    // to make the array unsuitable.
    EXPECT_TRUE(of(makeArray()).as<Reference<Dictionary>>());
    // A value that holds nothing gives a null reference, whereas one of the wrong kind throws.
    EXPECT_FALSE(zoRFL::Value().as<Reference<Dictionary>>());
    EXPECT_THROW(of(makeArray(1)).as<Reference<Dictionary>>(), zoRFL::Exception);
    EXPECT_THROW(of("text").as<Reference<Array>>(), zoRFL::Exception);
    EXPECT_THROW(of(std::function([] {})).as<Reference<Item>>(), zoRFL::Exception);

    const auto cycle = makeArray();
    cycle->insert(cycle);
    // Here the failure comes from making the value, since a tree that contains itself has no end
    // to convert.
    EXPECT_THROW(of(cycle), zoRFL::Exception);
    cycle->remove(0);
}

TEST(Registry, ANameIsFalseUntilItIsSet)
{
    // Declared before the registry, so it outlives the values stored there, which were made with
    // its address.
    zoRFL::Database database;
    zoSupport::Registry registry;
    const zoSupport::Published<zoSupport::Registry> published(registry);
    // Asking for an unknown name gives an empty value instead of throwing.
    EXPECT_FALSE(zoSupport::getRegistryKey("zo.count"));
    // The second round shows that setting a name again replaces its value.
    for (const int count : {1, 2}) {
        registry.setKey("zo.count", zoRFL::Value::of(&database, count));
        EXPECT_EQ(zoSupport::getRegistryKey("zo.count").as<int>(), count);
    }
}
