/*
 * Tests the data that the support steps hand on: regions of the mesh that need support, and the
 * graph of tips, joints and feet. The first test follows a face set from empty to filled and adds
 * up the size of the regions that hold it; the second builds a small tree, asks what its nodes
 * lead to, and takes its middle node away.
 */
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <gtest/gtest.h>

using namespace zoSLC;

TEST(SupportRegions, AFaceSetKnowsItsAreaAndItsRim)
{
    const zoWFT::Mesh square({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}, {{0, 1, 2}, {0, 2, 3}});
    const auto faceSet = hy::make<ConnectedFaceSet>();
    EXPECT_FALSE(faceSet->boundaries(&square));

    zoWFT::FaceSet faces{0, 2};
    faceSet->initWithSwap(faces);
    EXPECT_EQ(faceSet->area(&square), 6);
    // The two triangles share the diagonal, which is therefore not part of the rim.
    EXPECT_EQ(faceSet->boundaries(&square)->boundary(0).size(), 4u);
    // Works without a mesh because the rim was kept from the call before.
    EXPECT_EQ(faceSet->boundaries(&square), faceSet->boundaries(nullptr));

    SupportRegions regions;
    regions.vertices = {1, 2, 3};
    regions.edgeChains = {hy::make<zoWFT::EdgeChain>(std::vector<zoWFT::EdgeID>(5))};
    regions.faceSets = {faceSet, nullptr};
    // Three vertices of 4 bytes, five edges of 8 and two faces of 4. The null face set adds
    // nothing.
    EXPECT_EQ(zoTXN::getSize(regions), 12u + 40 + 8);
    regions.clear();
    EXPECT_TRUE(regions.empty());
}

TEST(SupportGraph, ErasingANodeTakesItsArcsAndFreesItsId)
{
    SupportStructureGraph graph;
    const auto tip = graph.addTipNode({0, 0, 2}, 0.1);
    const auto fork = graph.addNode({0, 0, 1}, 0.1);
    const auto ground = graph.addGroundNode({0, 0, 0}, 0.1);
    // A reference to the arc's data, held to see below that the graph lets go of it.
    const auto record = graph.edgeData(graph.addEdge(tip, fork));
    graph.addEdge(fork, graph.addObjectNode({1, 0, 0.5}, 0.1));

    SupportStructureGraph::Node found;
    EXPECT_TRUE(graph.isNodeSourceTip(fork, found) && found == tip);
    EXPECT_FALSE(graph.isNodeDestGround(fork, found)) << "a foot on the model is not the ground";
    graph.addTrussEdge(fork, ground);
    EXPECT_TRUE(graph.isNodeDestGround(fork, found) && found == ground);
    // Four nodes and three arcs; the truss arc counts like the others.
    EXPECT_EQ(graph.getSizeInBytes(), 4u * 60 + 3 * 36);

    graph.eraseNode(fork);
    // The three arcs all began or ended at the fork.
    EXPECT_EQ(graph.arcCount(), 0u);
    EXPECT_EQ(record->refCount(), 1);
    // The other nodes keep their ids, and the next new node takes the freed 1.
    EXPECT_EQ(graph.nodeIdentifier(ground), 2);
    EXPECT_EQ(graph.nodeIdentifier(graph.addNode({}, 0.1)), 1);
}
