/*
 * Checks a property map from both ends: values made on demand from built-in definitions, and
 * values carried through a JSON file. The round trip writes with one map and reads with a second
 * one built on the same path, so what comes back can only have come from the file. Stored entries
 * that do not fit must give way to the defaults, and a failed write must be reported.
 */
#include "Panes/PropertyMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using zoQ::BoolPty;
using zoQ::EnumPty;
using zoQ::PropertyMap;
using zoQ::StringPty;

TEST(PropertyMap, MakesAMissingPropertyFromItsDefinition)
{
    PropertyMap properties;
    EXPECT_TRUE(properties.getPty<BoolPty>("zo.halyard.showTour").get());
    EXPECT_EQ(properties.getPty<EnumPty>("zo.app.eula.accepted").get(), 0);
    // A family: every name under the prefix is defined.
    EXPECT_EQ(properties.getPty<StringPty>("zo.app.units.length").get(), "");
    EXPECT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties.nameAt(2), "zo.app.units.length");

    // An undefined name and a defined name asked for as another type fail alike: showTour is a
    // Bool, so asking for a String throws.
    EXPECT_THROW(properties.getPty<BoolPty>("zo.no.such.property"), std::invalid_argument);
    EXPECT_THROW(properties.getPty<StringPty>("zo.halyard.showTour"), std::invalid_argument);
}

TEST(PropertyMap, WhatIsWrittenReadsBack)
{
    QTemporaryDir folder;
    // The settings folder does not exist yet, so the map has to create it for the write to
    // succeed.
    const QString path = folder.filePath("settings/Session.json");
    {
        PropertyMap properties(path);
        // Each value differs from its default (0, true, empty), so a map that loaded nothing would
        // show.
        properties.getPty<EnumPty>("zo.app.eula.accepted").set(100);
        properties.getPty<BoolPty>("zo.halyard.showTour").set(false);
        properties.getPty<StringPty>("zo.app.units.length").set("Zoll ünd mm");
        ASSERT_TRUE(properties.write());
    }
    PropertyMap properties(path);
    EXPECT_EQ(properties.getPty<EnumPty>("zo.app.eula.accepted").get(), 100);
    EXPECT_FALSE(properties.getPty<BoolPty>("zo.halyard.showTour").get());
    EXPECT_EQ(properties.getPty<StringPty>("zo.app.units.length").get(), "Zoll ünd mm");
}

TEST(PropertyMap, IgnoresStoredValuesThatNoLongerFit)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Session.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"zo.halyard.showTour": "yes", "zo.gone": true, "zo.view.reversezoom": true})");
    file.close();

    PropertyMap properties(path);
    EXPECT_FALSE(properties.contains("zo.gone"));
    EXPECT_TRUE(properties.getPty<BoolPty>("zo.halyard.showTour").get()); // the default
    EXPECT_TRUE(properties.getPty<BoolPty>("zo.view.reversezoom").get());

    // A damaged file gives the defaults.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{not json");
    file.close();
    // The earlier file held true for this name, so false means the default is back.
    EXPECT_FALSE(PropertyMap(path).getPty<BoolPty>("zo.view.reversezoom").get());
}

TEST(PropertyMap, AFailedWriteSaysSo)
{
    // No folder can be created under /proc, not even by root.
    PropertyMap properties("/proc/no/such/folder/Session.json");
    properties.getPty<BoolPty>("zo.halyard.showTour").set(false);
    EXPECT_FALSE(properties.write());
    EXPECT_FALSE(PropertyMap().write());
}

} // namespace
