/*
 * Tests rectangle packing in integer coordinates, where lengths are fixed-point numbers with 20
 * fraction bits. Rectangles may be turned, and a rejected one comes back as all zeros. The batch
 * insert moves sizes from the waiting list to the placed list, so the two must add up. Small bins
 * with a known free space show which spot a heuristic prefers, and a bin 1000 units wide brings
 * sums near the limit of an int.
 */
#include "Slicer/Packing/BinPack.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

using namespace zoSLC;
using Heuristic = BinPack::ChoiceHeuristic;

namespace {

using Numbers = std::array<int, 4>;

constexpr Heuristic kHeuristics[] = {Heuristic::BestShortSideFit, Heuristic::BestLongSideFit,
                                     Heuristic::BestAreaFit, Heuristic::BottomLeft,
                                     Heuristic::ContactPoint};

Numbers numbersOf(const BinPack::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

TEST(BinPack, RectanglesStayInsideAndApartAtFullFixedPointSize)
{
    const int side = toInt(1000.0);
    for (Heuristic heuristic : kHeuristics) {
        std::mt19937 random(1);
        std::vector<BinPack::RectSize> sizes(80);
        for (BinPack::RectSize& size : sizes)
            size = {toInt(30.0 + random() % 250), toInt(30.0 + random() % 250)};

        BinPack bin(side, side);
        // The three stale entries must be dropped by the insert, or the total below would be 83.
        std::vector<BinPack::Rect> placed(3);
        bin.insert(sizes, placed, heuristic);
        EXPECT_EQ(placed.size() + sizes.size(), 80u);
        // What the batch left over must not fit on its own either, or the batch stopped too early.
        for (const BinPack::RectSize& size : sizes)
            EXPECT_EQ(bin.insert(size.width, size.height, heuristic).height, 0);

        double share = 0.0;
        for (auto a = placed.begin(); a != placed.end(); ++a) {
            // Converting to double and dividing first matters, since the product of two such sides
            // is far beyond an int.
            share += double(a->width) / side * a->height / side;
            EXPECT_TRUE(a->x >= 0 && a->y >= 0 && a->x + a->width <= side &&
                        a->y + a->height <= side);
            for (auto b = placed.begin(); b != a; ++b) {
                EXPECT_TRUE(a->x >= b->x + b->width || b->x >= a->x + a->width ||
                            a->y >= b->y + b->height || b->y >= a->y + a->height);
            }
        }
        EXPECT_GT(share, 0.8);
        EXPECT_NEAR(bin.occupancy(), share, 1e-6);
    }
}

TEST(BinPack, ContactBeyondTheRangeOfAnIntStillCounts)
{
    // The corner left above a strip and beside a column: filling it touches 3600 units of border
    // and neighbours, more than 2^31 in fixed point.
    const int side = toInt(1000.0);
    BinPack bin(side, side);
    EXPECT_EQ(numbersOf(bin.insert(side, toInt(100.0), Heuristic::BottomLeft)),
              (Numbers{0, 0, side, toInt(100.0)}));
    EXPECT_EQ(numbersOf(bin.insert(toInt(100.0), toInt(900.0), Heuristic::BestShortSideFit)),
              (Numbers{0, toInt(100.0), toInt(100.0), toInt(900.0)}));

    // The small size comes first in the list but can touch at most 40 units. The large one touches
    // 900 on four sides, so it must be chosen first; a wrapped sum would be negative and lose.
    std::vector<BinPack::RectSize> sizes{{toInt(10.0), toInt(10.0)}, {toInt(900.0), toInt(900.0)}};
    std::vector<BinPack::Rect> placed;
    bin.insert(sizes, placed, Heuristic::ContactPoint);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(numbersOf(placed[0]),
              (Numbers{toInt(100.0), toInt(100.0), toInt(900.0), toInt(900.0)}));
}

TEST(BinPack, EachHeuristicChoosesByItsOwnRule)
{
    // Leaves 12 x 5 free above and 4 x 10 to the right.
    const auto choice = [](int width, int height, Heuristic heuristic) {
        BinPack bin(12, 10);
        // The 5 by 8 rectangle is laid on its side because bottom-left wants the lowest top edge.
        EXPECT_EQ(numbersOf(bin.insert(5, 8, Heuristic::BottomLeft)), (Numbers{0, 0, 8, 5}));
        return numbersOf(bin.insert(width, height, heuristic));
    };
    // Above, a 2 by 5 piece leaves 10 and 0; on the right it leaves 2 and 5. The shorter rest
    // favours the space above, the longer rest the one on the right.
    EXPECT_EQ(choice(2, 5, Heuristic::BestShortSideFit), (Numbers{0, 5, 2, 5}));
    EXPECT_EQ(choice(2, 5, Heuristic::BestLongSideFit), (Numbers{8, 0, 2, 5}));
    // The right space is smaller, 40 against 60. Turning the piece there leaves a shorter rest of
    // 1 instead of 2.
    EXPECT_EQ(choice(2, 3, Heuristic::BestAreaFit), (Numbers{8, 0, 3, 2}));
    EXPECT_EQ(choice(2, 4, Heuristic::BottomLeft), (Numbers{8, 0, 4, 2}));
    // Lying above, the piece touches 8 units of neighbours and 1 of border; upright on the right
    // it would touch only 5 and 1.
    EXPECT_EQ(choice(1, 8, Heuristic::ContactPoint), (Numbers{0, 5, 8, 1}));
}

TEST(BinPack, WhatCannotBePlacedChangesNothing)
{
    BinPack bin(6, 4);
    for (const auto& [width, height] : {std::pair{7, 1}, {5, 5}, {0, 2}, {2, -1}})
        EXPECT_EQ(numbersOf(bin.insert(width, height, Heuristic::BestAreaFit)), Numbers());
    EXPECT_EQ(numbersOf(bin.insert(1, 1, Heuristic(5))), Numbers());
    EXPECT_EQ(bin.occupancy(), 0.0f);
    // Filling the whole bin, turned, shows that the rejected calls used up no space.
    EXPECT_EQ(numbersOf(bin.insert(4, 6, Heuristic::ContactPoint)), (Numbers{0, 0, 6, 4}));
}

TEST(BinPack, FixedPointHasTwentyFractionBits)
{
    EXPECT_EQ(toInt(-1.5), -1572864);
    EXPECT_EQ(toDouble(1572864), 1.5);
    EXPECT_TRUE(inRange(1023.999));
    // The limit of 1024 is 2^30 in fixed point, so the sum of two values within range still fits
    // an int. The lower limit itself is excluded.
    for (double outside : {-1024.0, 1023.9999995, double(NAN)})
        EXPECT_FALSE(inRange(outside));
}
