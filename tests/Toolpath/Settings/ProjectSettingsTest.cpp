/*
 * Checks the store of named settings, filled by setters or from three JSON texts: a list of
 * defaults, a profile and a printer definition. Defaults and profile share the prefix "profile.",
 * so a profile value replaces the default of the same name, while printer values go under
 * "printerType." with nested names joined by dots. asStrings() lists the entries in key order,
 * which the cases use to see exactly what was stored.
 */
#include "Toolpath/Settings/ProjectSettings.h"

#include <boost/variant/get.hpp>
#include <gmock/gmock.h>

using namespace zoTLP;
using testing::ElementsAre;

TEST(ProjectSettings, AValueIsReadOnlyAsItsOwnKind)
{
    ProjectSettings settings;
    settings.setStr("n", "text");
    settings.setDbl("n", -2.7);
    // The later setDbl() replaced the text under the same key. Reading it as an int cuts off the
    // fraction, so -2.7 becomes -2 and not -3.
    EXPECT_EQ(settings.getInt("n"), -2);
    EXPECT_THROW(settings.getStr("n"), boost::bad_get);
    EXPECT_THROW(settings.getBool("n"), boost::bad_get);

    ProjectSettings copy = settings;
    copy.setFloatArray("n", {1.5f, 2});
    EXPECT_THAT(copy.getDoubleArray("n"), ElementsAre(1.5, 2));
    EXPECT_EQ(settings.getDbl("n"), -2.7);
}

TEST(ProjectSettings, AMissingKeyIsReportedOnceAndBecomesFalse)
{
    // Reading changes even a const object: the missing key is stored as false. The second read
    // therefore finds it and prints nothing, and getDbl() throws because a bool is not a number.
    const ProjectSettings settings;
    testing::internal::CaptureStdout();
    for (int read = 0; read < 2; ++read) {
        EXPECT_FALSE(settings.getBool("a"));
        EXPECT_THROW(settings.getDbl("b"), boost::bad_get);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "No value found for key: a\nNo value found for key: b\n");
    EXPECT_THAT(settings.asStrings(), ElementsAre("a: False", "b: False"));
}

TEST(ProjectSettings, AProfileOverridesTheDefaults)
{
    hyUtil::Error error;
    const ProjectSettings settings(
        error, R"([{"name": "a", "default": 1}, {"name": "b", "default": "x"}])",
        R"({"a": 1e-5, "c": [1, 2.5, "x", 3], "d": [], "e": true})",
        R"({"bed": {"size": [1, 2]}})");
    EXPECT_FALSE(error);
    // The array c ends at its first element that is not a number, so the 3 after "x" is lost as
    // well.
    EXPECT_THAT(settings.asStrings(),
                ElementsAre("printerType.bed.size: [ 1, 2 ]", "profile.a: 1e-05",
                            "profile.b: \"x\"", "profile.c: [ 1, 2.5 ]", "profile.d: [  ]",
                            "profile.e: True"));
}

TEST(ProjectSettings, ReadingStopsAtTheFirstFault)
{
    const struct {
        const char *defaults, *profile, *printer, *message;
        // The number of settings kept from before the fault. In the second case a is stored, b
        // fails on its object and d is not reached, which leaves 1.
        std::size_t stored;
    } cases[] = {
        {"[", R"({"a": 1})", "{}", "", 0},
        {R"([{"name": "a", "default": 1}, {"name": "b", "default": {"x": 1}},
             {"name": "d", "default": true}])",
         "{}", "{}", "JSON object: {\"x\":1} has invalid type\n", 1},
        {R"([{"default": 1}])", "{}", "{}", "no name", 0},
        {"[]", R"({"a": null})", R"({"b": 1})", "JSON object: null has invalid type\n", 0},
        {"[]", R"({"a": 1})", R"({"b": 1,)", "", 1},
        {"[]", "{}", R"({"size": 1, "size": [2], "z": 3})", "printerType.size", 1},
    };
    for (const auto& [defaults, profile, printer, message, stored] : cases) {
        hyUtil::Error error;
        const ProjectSettings settings(error, defaults, profile, printer);
        EXPECT_EQ(error.num(), -1) << defaults << profile << printer;
        EXPECT_THAT(error.message(), testing::HasSubstr(message));
        EXPECT_EQ(settings.asStrings().size(), stored) << error.message();
    }
}

TEST(ProjectSettings, APrinterDefinitionIsFlattenedAndJudgedByItsTexts)
{
    ProjectSettings settings;
    EXPECT_FALSE(settings.setPrinterDefinition(R"({
        "name": "P", "ok": "TRUE", "n": "12", "e": "1e-3", "dash": "-", "range": "1-2",
        "arr": [1, "x", 1e-05, 2], "objs": [{"a": 1}], "nested": [[1, 2], [3]], "empty": [],
        "nothing": null})"));
    // A text becomes a bool or an int when all of it reads as one, so "TRUE" and "12" are
    // converted while "1e-3" and "1-2" stay texts. Unlike in a profile, an array here skips what
    // is not a number and goes on. Nested arrays are joined into one under a key that ends in a
    // dot, and the array of objects leaves no entry.
    EXPECT_THAT(settings.asStrings(),
                ElementsAre("printerType.arr: [ 1, 1e-05, 2 ]", "printerType.dash: \"-\"",
                            "printerType.e: \"1e-3\"", "printerType.empty: \"\"",
                            "printerType.n: 12", "printerType.name: \"P\"",
                            "printerType.nested.: [ 1, 2, 3 ]", "printerType.nothing: \"null\"",
                            "printerType.ok: True", "printerType.range: \"1-2\""));
}
