/*
 * Makes a repeatable permutation by swapping each place, from the last down, with a seeded draw
 * among those not yet settled.
 */
#include "Keel/Ordering.h"

#include <numeric>
#include <random>

std::vector<std::uint32_t> hyUtil::Ordering::shuffle(std::size_t count, std::uint32_t seed)
{
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Not std::shuffle, whose draws differ between standard libraries.
    std::mt19937 engine(seed);
    // Counts 0 and 1 draw nothing.
    for (std::size_t left = count; left > 1; --left)
        std::swap(order[left - 1], order[engine() % left]);
    return order;
}
