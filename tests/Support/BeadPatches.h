// The beads of a G-code text as patches of a fine grid, layer by layer, worked out without any of
// our code: what would be printed on nothing. In millimetres.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class BeadPatches {
public:
    static constexpr double kCell = 0.2;      // mm
    static constexpr double kHalfBead = 0.2;  // mm, a little narrower than the nozzle
    static constexpr double kLeastArea = 1.0; // mm²; smaller specks may sag onto their neighbours

    explicit BeadPatches(const std::string& gcode)
    {
        std::map<char, double> state{{'X', 0}, {'Y', 0}, {'Z', 0}, {'E', 0}};
        std::istringstream lines(gcode);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line.substr(0, line.find(';')));
            std::string code;
            words >> code;
            if (code != "G0" && code != "G1" && code != "G92")
                continue;
            const auto before = state;
            for (std::string word; words >> word;)
                state[word[0]] = std::stod(word.substr(1));
            const bool moves = state['X'] != before.at('X') || state['Y'] != before.at('Y');
            if (code != "G92" && moves && state['E'] > before.at('E'))
                paint(m_layers[std::round(state['Z'] * 1000)], before, state);
        }
    }

    // The heights of the patches of at least the least area, above the first layer, that share no
    // cell with the beads of the layer below.
    std::vector<double> floating() const
    {
        std::vector<double> heights;
        for (auto below = m_layers.begin(), layer = std::next(below); layer != m_layers.end();
             below = layer++) {
            for (const Cells& patch : patchesOf(layer->second)) {
                const bool stands = std::any_of(patch.begin(), patch.end(), [&](Cell cell) {
                    return below->second.count(cell) > 0;
                });
                if (!stands && patch.size() * kCell * kCell >= kLeastArea)
                    heights.push_back(layer->first / 1000);
            }
        }
        return heights;
    }

    size_t layerCount() const { return m_layers.size(); }

private:
    using Cell = std::pair<int, int>;
    using Cells = std::set<Cell>;

    static void paint(Cells& cells, const std::map<char, double>& from,
                      const std::map<char, double>& to)
    {
        const double ax = from.at('X'), ay = from.at('Y'), dx = to.at('X') - ax,
                     dy = to.at('Y') - ay, length2 = dx * dx + dy * dy;
        const auto cellOf = [](double value) { return int(std::floor(value / kCell)); };
        for (int i = cellOf(std::min(ax, ax + dx) - kHalfBead);
             i <= cellOf(std::max(ax, ax + dx) + kHalfBead); ++i) {
            for (int j = cellOf(std::min(ay, ay + dy) - kHalfBead);
                 j <= cellOf(std::max(ay, ay + dy) + kHalfBead); ++j) {
                const double px = (i + 0.5) * kCell - ax, py = (j + 0.5) * kCell - ay;
                const double t = std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
                if (std::hypot(px - t * dx, py - t * dy) <= kHalfBead)
                    cells.insert({i, j});
            }
        }
    }

    // Cells that touch, also at a corner, belong to one patch.
    static std::vector<Cells> patchesOf(Cells cells)
    {
        std::vector<Cells> patches;
        while (!cells.empty()) {
            Cells& patch = patches.emplace_back();
            for (std::vector<Cell> stack{*cells.begin()}; !stack.empty();) {
                const Cell cell = stack.back();
                stack.pop_back();
                if (cells.erase(cell) == 0)
                    continue;
                patch.insert(cell);
                for (int di = -1; di <= 1; ++di) {
                    for (int dj = -1; dj <= 1; ++dj)
                        stack.push_back({cell.first + di, cell.second + dj});
                }
            }
        }
        return patches;
    }

    std::map<double, Cells> m_layers; // by height in micrometres
};
