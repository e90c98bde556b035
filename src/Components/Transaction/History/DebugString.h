// The history's tree as one line of text.
#pragma once

#include <string>

namespace zoTXN {

class StateImpl;

// Each state's tag stands on both sides of the brackets around the states that follow it, as in
// "0( 1()1 2()2 )0". An open transaction shows as the number of its sub-transactions: "1(2 )1".
std::string debugString(const StateImpl* first);

} // namespace zoTXN
