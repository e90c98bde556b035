/*
 * Runs up to 120 seeded sessions of random edits, comparing manager and model after every step,
 * with the checksum variable set for odd seeds.
 */
#include "RandomEditor.h"

#include <gtest/gtest.h>

TEST(Model, RandomEditingAgreesWithCopyingEveryState)
{
    for (unsigned seed = 0; seed < 120 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        RandomEditor editor(seed, seed % 2 == 1);
        for (int i = 0; i < 600 && !HasFailure(); ++i) {
            editor.step();
            editor.expectAgreement();
        }
        if (seed % 4 < 2)
            editor.releaseAllStates();
        editor.dropHistoryAndNodes();
    }
}
