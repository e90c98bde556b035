/*
 * Walks the tree with a stack of its own and puts each state on it twice: once to open its
 * bracket, once to close it after the states that follow.
 */
#include "Transaction/History/DebugString.h"

#include "Keel/String.h"
#include "Transaction/History/StateImpl.h"

namespace zoTXN {

std::string debugString(const StateImpl* first)
{
    struct Visit {
        const StateImpl* state;
        bool leaving;
    };

    // A history can be too deep for recursion.
    std::vector<Visit> stack{{first, false}};
    // Traced for a state 0 with 1 and 2 after it: "0( ", then "1()1 ", "2()2 " and ")0 ".
    std::string text;
    while (!stack.empty()) {
        const auto [state, leaving] = stack.back();
        stack.pop_back();
        if (leaving) {
            text += hyString::format(")%d ", state->getTag());
            continue;
        }

        text += hyString::format("%d(", state->getTag());
        if (const Transaction* open = state->openTransaction())
            text += std::to_string(open->numSubTransactions());
        if (!state->transactions.empty())
            text += ' ';

        stack.push_back({state, true});
        // Pushed newest first, so that the oldest is popped and printed first.
        for (auto it = state->transactions.rbegin(); it != state->transactions.rend(); ++it) {
            if ((*it)->to)
                stack.push_back({(*it)->to, false});
        }
    }
    // The first state closes last, so the text ends in its blank.
    text.pop_back();
    return text;
}

} // namespace zoTXN
