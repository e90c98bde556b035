// Seeded damage to valid files: each round cuts a file short or mutates it in one of the ways that
// real faults and hostile senders do. LAYERDESK_HOSTILE_ROUNDS sets how many rounds a format gets
// and LAYERDESK_HOSTILE_SEED where they start, so that a long run by hand can go far past the short
// one in CI, and any round that fails can be run again alone.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace hostile {

inline int environmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

inline int rounds(int fallback)
{
    return environmentNumber("LAYERDESK_HOSTILE_ROUNDS", fallback);
}
inline uint32_t firstSeed()
{
    return uint32_t(environmentNumber("LAYERDESK_HOSTILE_SEED", 1));
}

struct Damaged {
    std::string bytes;
    bool cutShort = false; // a strict prefix of the valid file, and nothing else
};

class Damage {
public:
    explicit Damage(uint32_t seed) : m_random(seed) {}

    Damaged operator()(const std::string& valid)
    {
        Damaged damaged{valid};
        std::string& bytes = damaged.bytes;
        const int edits = 1 + int(below(4));
        for (int edit = 0; edit < edits; ++edit) {
            switch (below(bytes.empty() ? 1 : 8)) {
            case 0:
                if (edit == 0 && !valid.empty()) {
                    bytes.resize(below(valid.size()));
                    damaged.cutShort = true;
                    return damaged;
                }
                bytes.insert(below(bytes.size() + 1), 1, char(below(256)));
                break;
            case 1:
                bytes[below(bytes.size())] ^= char(1 << below(8));
                break;
            case 2:
                bytes[below(bytes.size())] = char(below(256));
                break;
            case 3:
                overwrite(bytes, interestingNumber());
                break;
            case 4:
                bytes.erase(below(bytes.size()), 1 + below(16));
                break;
            case 5: {
                const size_t from = below(bytes.size());
                bytes.insert(below(bytes.size()), bytes.substr(from, 1 + below(64)));
                break;
            }
            case 6:
                overwrite(bytes, std::string(1 + below(8), "\0\xff-9.e\"{["[below(9)]));
                break;
            default:
                overwrite(bytes, kTokens[below(std::size(kTokens))]);
            }
        }
        return damaged;
    }

private:
    size_t below(size_t bound) { return bound ? m_random() % bound : 0; }

    void overwrite(std::string& bytes, const std::string& with)
    {
        const size_t at = below(bytes.size());
        bytes.replace(at, std::min(with.size(), bytes.size() - at), with);
    }

    // Four bytes that counts, sizes and offsets trip over.
    std::string interestingNumber()
    {
        constexpr uint32_t kNumbers[] = {0,      1,          0x7f,       0x80,       0xff,
                                         0xffff, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff};
        const uint32_t number = kNumbers[below(std::size(kNumbers))];
        return {char(number), char(number >> 8), char(number >> 16), char(number >> 24)};
    }

    // What text formats trip over.
    static constexpr const char* kTokens[] = {
        "nan",     "-inf",  "1e308", "1e-320",    "-0",      "99999999999999999999",
        "0x",      "//",    "-1",    "\"",        "\\u0000", "{}",
        "[]",      "null",  "<",     "/>",        "&#0;",    "]]>",
        "\n",      "\r",    " ",     "f 0 0 0",   "v",       "vertex",
        "endloop", "facet", "solid", "outer loop"};

    std::mt19937 m_random;
};

} // namespace hostile
