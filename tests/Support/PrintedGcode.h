// What a printer would make of a G-code text, worked out without any of our code. In millimetres.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

struct PrintedGcode {
    struct Layer {
        // The extent starts inside out, so the first bead sets all four limits: an end at X 12
        // makes both minX and maxX 12.
        double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    };

    explicit PrintedGcode(const std::string& text)
    {
        std::map<char, double> state;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Without a semicolon find() gives npos, and substr() then keeps the whole line.
            std::istringstream words(line.substr(0, line.find(';')));
            std::string code;
            words >> code;
            if (code != "G1" && code != "G92")
                continue;
            auto before = state;
            for (std::string word; words >> word;)
                state[word[0]] = std::stod(word.substr(1));
            // Extruding without moving in X or Y leaves no bead, and G92 only renames the current
            // position.
            const bool moves = state['X'] != before['X'] || state['Y'] != before['Y'];
            if (code == "G1" && moves && state['E'] > before['E'])
                addBead(state);
        }
        filament = state['E'];
    }

    // Length times the cross-section of filament 1.75 mm thick: 100 mm gives about 240.5 mm³.
    double volume() const { return filament * M_PI * 1.75 * 1.75 / 4; }
    // The map is sorted by height, so its last key is the highest. There must be at least one
    // bead.
    double top() const { return layers.rbegin()->first; }

    std::map<double, Layer> layers; // the extent of the beads, by height
    double filament = 0;

private:
    void addBead(std::map<char, double>& end)
    {
        Layer& layer = layers[end['Z']];
        layer = {std::min(layer.minX, end['X']), std::max(layer.maxX, end['X']),
                 std::min(layer.minY, end['Y']), std::max(layer.maxY, end['Y'])};
    }
};
