// What the nozzle does over a part of blocks: a frame with a hole, a block, a tee whose cap hangs
// out, and a slab over three pillars, the middle one narrow, whose gaps are bridged.
#include "system/CommandLine.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

using namespace testing;

namespace {

// In millimetres: x0, y0, z0, x1, y1, z1.
using Block = std::array<double, 6>;

const Block kBlocks[] = {
    {-30, -30, 0, -10, -25, 6}, {-30, -15, 0, -10, -10, 6}, {-30, -25, 0, -25, -15, 6},
    {-15, -25, 0, -10, -15, 6}, {12, -22, 0, 18, -18, 8},   {6, -28, 8, 24, -12, 10},
    {-7, -11, 0, 1, -4, 6},     {-20, 5, 0, -14, 15, 5},    {-1, 5, 0, 1, 15, 5},
    {14, 5, 0, 20, 15, 5},      {1, 5, 0, 14, 6, 5},        {1, 14, 0, 14, 15, 5},
    {-20, 5, 5, 20, 15, 7}};

// The shipped printer centres a lone part on its 220 mm bed.
constexpr double kBedCentre = 110;
// Beads that meet closer than this to an end of either only touch.
constexpr double kTouch = 0.02;
// A travel this far outside every block runs over open air.
constexpr double kOverAir = 0.3;

struct Segment {
    double x0, y0, x1, y1;
    bool isWall;
};

struct Travel {
    double z = 0;
    std::vector<Segment> moves;
    bool retracted = false;
};

// Beads by layer height, and the travels between them, as a printer would make them.
struct Moves {
    explicit Moves(const std::string& gcode)
    {
        std::map<char, double> at{{'X', 0}, {'Y', 0}, {'Z', 0}, {'E', 0}};
        std::string kind;
        Travel travel;
        std::istringstream lines(gcode);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("; bead-", 0) == 0 || line.rfind("; rapid", 0) == 0)
                kind = line.substr(2);
            std::istringstream words(line.substr(0, line.find(';')));
            std::string code;
            words >> code;
            if (code != "G1")
                continue;
            const auto before = at;
            for (std::string word; words >> word;)
                at[word[0]] = std::stod(word.substr(1));
            const Segment move{before.at('X'), before.at('Y'), at['X'], at['Y'],
                               kind.find("perimeter") != std::string::npos ||
                                   kind.find("skirt") != std::string::npos};
            const bool sideways = move.x0 != move.x1 || move.y0 != move.y1;
            if (sideways && at['E'] > before.at('E')) {
                if (!travel.moves.empty() && !beads.empty())
                    travels.push_back(travel);
                travel = {};
                beads[at['Z']].push_back(move);
            } else if (sideways) {
                travel.moves.push_back(move);
                travel.z = at['Z'];
            } else if (at['E'] < before.at('E')) {
                travel.retracted = true;
            }
        }
    }

    std::map<double, std::vector<Segment>> beads;
    std::vector<Travel> travels; // each from one bead to the next
};

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Crossing or lying on one another, away from the ends of both.
bool overlap(const Segment& a, const Segment& b)
{
    const double rx = a.x1 - a.x0, ry = a.y1 - a.y0, sx = b.x1 - b.x0, sy = b.y1 - b.y0;
    const double la = std::hypot(rx, ry), lb = std::hypot(sx, sy);
    const double qx = b.x0 - a.x0, qy = b.y0 - a.y0;
    const double denominator = cross(rx, ry, sx, sy);
    if (std::abs(denominator) < 1e-9 * la * lb) {
        if (std::abs(cross(qx, qy, rx, ry)) > kTouch * la)
            return false; // parallel, apart
        const double t0 = (qx * rx + qy * ry) / la, t1 = t0 + (sx * rx + sy * ry) / la;
        return std::min(la, std::max(t0, t1)) - std::max(0.0, std::min(t0, t1)) > kTouch;
    }
    const double t = cross(qx, qy, sx, sy) / denominator, u = cross(qx, qy, rx, ry) / denominator;
    return std::min(t, 1 - t) * la > kTouch && std::min(u, 1 - u) * lb > kTouch;
}

// Pairs of beads of one layer that lie across one another, walls apart from each other.
int countOverlaps(const std::vector<Segment>& beads)
{
    constexpr double kCell = 2; // mm
    std::map<std::pair<int, int>, std::vector<size_t>> cells;
    const auto forCells = [&](const Segment& s, auto visit) {
        for (int i = int(std::floor(std::min(s.x0, s.x1) / kCell));
             i <= int(std::floor(std::max(s.x0, s.x1) / kCell)); ++i) {
            for (int j = int(std::floor(std::min(s.y0, s.y1) / kCell));
                 j <= int(std::floor(std::max(s.y0, s.y1) / kCell)); ++j)
                visit(cells[{i, j}]);
        }
    };
    for (size_t n = 0; n < beads.size(); ++n)
        forCells(beads[n], [&](std::vector<size_t>& cell) { cell.push_back(n); });

    std::set<std::pair<size_t, size_t>> found;
    for (size_t n = 0; n < beads.size(); ++n) {
        forCells(beads[n], [&](const std::vector<size_t>& cell) {
            for (size_t k : cell) {
                if (k > n && !(beads[n].isWall && beads[k].isWall) && overlap(beads[n], beads[k]))
                    found.insert({n, k});
            }
        });
    }
    return int(found.size());
}

// How far the travel runs outside every block that stands at its height, in millimetres.
double lengthOverAir(const Travel& travel, double shiftX, double shiftY)
{
    constexpr double kStep = 0.1; // mm
    double outside = 0;
    for (const Segment& move : travel.moves) {
        const double length = std::hypot(move.x1 - move.x0, move.y1 - move.y0);
        for (double along = 0; along < length; along += kStep) {
            const double x = move.x0 + (move.x1 - move.x0) * along / length - shiftX;
            const double y = move.y0 + (move.y1 - move.y0) * along / length - shiftY;
            bool over = false;
            for (const Block& b : kBlocks) {
                over = over || (b[2] < travel.z && travel.z <= b[5] + 1e-6 && x > b[0] - kOverAir &&
                                x < b[3] + kOverAir && y > b[1] - kOverAir && y < b[4] + kOverAir);
            }
            outside += over ? 0 : kStep;
        }
    }
    return outside;
}

} // namespace

TEST_F(CommandLine, NoBeadLiesOnAnotherAndNoStringCrossesTheAir)
{
    std::vector<meshes::MeshRef> bodies;
    double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL};
    for (const Block& b : kBlocks) {
        bodies.push_back(
            meshes::box({b[0] / 10, b[1] / 10, b[2] / 10}, {b[3] / 10, b[4] / 10, b[5] / 10}));
        for (int axis : {0, 1}) {
            low[axis] = std::min(low[axis], b[axis]);
            high[axis] = std::max(high[axis], b[axis + 3]);
        }
    }
    writeMesh("blocks.stl", meshes::joined(bodies));
    const double shiftX = kBedCentre - (low[0] + high[0]) / 2;
    const double shiftY = kBedCentre - (low[1] + high[1]) / 2;

    std::vector<std::string> jobs;
    for (const char* pattern : {"Rectilinear", "Concentric", "Lines", "Honeycomb", "Layerlock"}) {
        jobs.push_back(std::string("sparse_infill_pattern=") + pattern +
                       " solid_infill_pattern=" + pattern);
    }
    for (const char* kind : {"tree", "posts"})
        jobs.push_back(std::string("supports=") + kind);

    for (const std::string& job : jobs) {
        prepared("blocks.stl output=blocks.gcode skirt_loops=0 " + job);
        const Moves moves(directory.read("blocks.gcode"));
        ASSERT_GT(moves.beads.size(), 40u) << job;
        for (const auto& [z, beads] : moves.beads)
            EXPECT_EQ(countOverlaps(beads), 0) << job << " at z " << z;

        // Travels between supports cross no part of the model; the others keep over it.
        if (job.find("supports") != std::string::npos)
            continue;
        for (const Travel& travel : moves.travels) {
            if (!travel.retracted) {
                EXPECT_LT(lengthOverAir(travel, shiftX, shiftY), 1)
                    << job << " at z " << travel.z << " from " << travel.moves.front().x0 << ' '
                    << travel.moves.front().y0;
            }
        }
    }
}
