// Repeatable orders in which to visit things.
#pragma once

#include <cstdint>
#include <vector>

namespace hyUtil::Ordering {

// A permutation of 0 .. count - 1 that depends on nothing but the arguments.
std::vector<std::uint32_t> shuffle(std::size_t count, std::uint32_t seed);

} // namespace hyUtil::Ordering
