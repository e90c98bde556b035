/*
 * Checks how a menu text becomes a title: single ampersands and a closing ellipsis go, and a
 * doubled ampersand becomes one.
 */
#include "Panes/Translator.h"

#include <gtest/gtest.h>

namespace {

TEST(Translator, AMenuTextAsATitleLosesItsMarksAndEllipsis)
{
    // An ampersand with nothing after it marks no letter and stays.
    const struct {
        QString menuText, title;
    } cases[] = {
        {"&Import\u2026", "Import"},
        {"Export &Selected as STL...", "Export Selected as STL"},
        {"&About Layerdesk", "About Layerdesk"},
        {"Fish && Chips", "Fish & Chips"},
        {"Save Job", "Save Job"},
        {"Trailing &", "Trailing &"},
        {"", ""},
    };
    for (const auto& [menuText, title] : cases)
        EXPECT_EQ(zoQ::titleOf(menuText), title) << menuText.toStdString();
}

} // namespace
