// The pieces of one layer as nodes, with the rules on their order: prime lines, then skirts and
// brims, then the rest; a polygon's rings in the configured order and its fills after its innermost
// ring; and all work of one extruder before that of the next.
#pragma once

#include "Toolpath/Connect/DependencyTable.h"

#include <cstdint>
#include <memory>

struct Graph {
    Node* node(int id) const { return id == 0 ? start.get() : nodes.at(id - 1).get(); }

    std::unique_ptr<Node> start; // id 0: the point that the nozzle comes from
    GetMoveTypeFunc* moveType = nullptr;
    std::vector<std::unique_ptr<Node>> nodes; // ids 1, 2, ...
    NodeList startNodes;                      // the prime lines, skirts and brims
    DependencyTable dependencies;
};

// A layer's graph is made in two steps, of which only the second depends on where the nozzle comes
// from and with which tool. A toolpath that is no fill, perimeter, prime line, skirt or brim
// becomes no node, nor does an ooze wall unless there are several extruders. First the nodes of
// the layer's pieces and their rules, without the start node.
Graph constructGraph(const zoTLP::ToolpathGroup& group, const zoTLP::ConnectSettings& settings,
                     GetMoveTypeFunc* moveType);
// Then the start node and, with several extruders, their order and `oozeWalls`, which are the
// layer's (see `oozeWallsOf`).
void startGraph(Graph& graph, const zoTLP::ToolpathPoint& startPoint, uint32_t startTool,
                const std::vector<uint32_t>& extruderIds, const zoTLP::ToolpathGroup& oozeWalls);

// The ooze walls that `startGraph` needs, when there are several extruders; else none.
zoTLP::ToolpathGroup oozeWallsOf(const zoTLP::ToolpathGroup& group,
                                 const std::vector<uint32_t>& extruderIds);

// Adds and returns the nodes that come before everything else: prime lines, skirts and brims.
NodeList updateGraphForStartNodes(Graph& graph, const zoTLP::ToolpathGroup& group);

// Orders the extruders, `startTool` first, each behind its ooze wall if the layer has any. Throws
// std::out_of_range for a node of an unknown extruder, and for an extruder that lacks its wall.
void updateGraphForMultExtruders(Graph& graph, uint32_t startTool,
                                 std::vector<uint32_t> extruderIds, const NodeList& startNodes,
                                 const zoTLP::ToolpathGroup& oozeWalls);

std::ostream& operator<<(std::ostream& out, const Graph& graph);
