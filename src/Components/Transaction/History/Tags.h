// Hands out the numbers of states, reusing the one given back last.
#pragma once

#include <vector>

namespace zoTXN {

class Tags {
public:
    int allocTag()
    {
        if (m_freeTags.empty())
            return m_next++;
        const int tag = m_freeTags.back();
        m_freeTags.pop_back();
        return tag;
    }

    void freeTag(int tag) { m_freeTags.push_back(tag); }

private:
    int m_next = 0;
    std::vector<int> m_freeTags;
};

} // namespace zoTXN
