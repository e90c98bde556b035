/*
 * Turns DocumentContents into a sequence of packets and back. The writer puts the setup first and
 * lets the supports of each mesh follow that mesh directly; the reader relies on this order, as it
 * gives supports to the mesh it read last. Each packet is checked as it is read, and a bad value
 * fails the context, so that openDocument can refuse the file before the document changes.
 */
#include "Scene/DocumentPackets.h"

#include "Shapes/Mesh/Operations.h"

#include <algorithm>
#include <cmath>

namespace zoDMD {
namespace {

// These names are stored in the files and matched on reading. A changed name would leave the
// packets of existing files without their reader.
constexpr const char* kSetupPacket = "zo.document.setup";
constexpr const char* kMeshPacket = "zo.document.mesh";
constexpr const char* kSupportMeshPacket = "zo.document.support.mesh";
constexpr zoSupport::Priority kPriority{10, 0};

// Adapts a function to the packet interface, so that one class serves all the packets registered
// below.
class PacketType : public ioPacketType {
public:
    PacketType(const char* name, std::function<void(ioReadContext&)> read)
        : ioPacketType(name), m_read(std::move(read))
    {}

    void read(ioReadContext& context) override { m_read(context); }

private:
    std::function<void(ioReadContext&)> m_read;
};

// Both arrays are written as raw numbers, so PointFlt must be exactly three floats and Triangle
// exactly three 32-bit indices, without padding. A tetrahedron gives the count 4, 12 floats, the
// count 4 and 12 indices.
template <class Triangle>
void writeGeometry(ioWriteContext& context, const std::vector<hyLinear::PointFlt>& vertices,
                   const std::vector<Triangle>& triangles)
{
    context.writeUInt32(vertices.size());
    context.writeFloatArray(reinterpret_cast<const float*>(vertices.data()), 3 * vertices.size());
    context.writeUInt32(triangles.size());
    context.writeUInt32Array(reinterpret_cast<const uint32_t*>(triangles.data()),
                             3 * triangles.size());
}

// The mirror of writeGeometry. On bad data it fails the context but may leave the vectors filled,
// so callers must look at context.failed() before they use them.
template <class Triangle>
void readGeometry(ioReadContext& context, std::vector<hyLinear::PointFlt>& vertices,
                  std::vector<Triangle>& triangles)
{
    // The count comes from the file, so it passes through checkCount before it sizes the vector.
    // The sizeof operand is not evaluated, so naming element 0 of an empty vector is allowed.
    vertices.resize(context.checkCount(context.readUInt32(), sizeof vertices[0]));
    context.readFloatArray(reinterpret_cast<float*>(vertices.data()), 3 * vertices.size());
    triangles.resize(context.checkCount(context.readUInt32(), sizeof triangles[0]));
    context.readUInt32Array(reinterpret_cast<uint32_t*>(triangles.data()), 3 * triangles.size());

    for (const auto& [x, y, z] : vertices) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            return context.fail("A vertex is not finite");
    }
    for (const auto& [a, b, c] : triangles) {
        // With 4 vertices the indices 0 to 3 pass and 4 fails. The casts to unsigned would turn a
        // negative index into a huge one, which fails as well.
        if (std::max<uint32_t>({uint32_t(a), uint32_t(b), uint32_t(c)}) >= vertices.size())
            return context.fail("A triangle names a vertex that is not there");
    }
}

// An edge is named by a face and one of its three sides, hence an index from 0 to 2. An empty list
// passes.
bool namesItsMesh(const std::vector<zoWFT::EdgeID>& edges, const zoWFT::Mesh& mesh)
{
    return std::all_of(edges.begin(), edges.end(), [&](zoWFT::EdgeID edge) {
        return mesh.isFaceValid(edge.face) && edge.index < 3;
    });
}

// Later stages index the mesh by these ids without looking.
bool namesItsMesh(const zoSLC::SupportRegions& regions, const zoWFT::Mesh& mesh)
{
    const auto validVertex = [&](zoWFT::VertexID vertex) { return mesh.isVertexValid(vertex); };
    const auto validChain = [&](const auto& chain) { return namesItsMesh(chain->data(), mesh); };
    const auto validFaceSet = [&](const auto& faceSet) {
        const auto& faces = faceSet->faces();
        const auto validFace = [&](zoWFT::FaceID face) { return mesh.isFaceValid(face); };
        // The boundaries of a face set may be absent, which is valid; they are checked only when
        // present.
        const auto& boundaries = faceSet->cachedBoundaries();
        return std::all_of(faces.begin(), faces.end(), validFace) &&
               (!boundaries ||
                std::all_of(boundaries->loops().begin(), boundaries->loops().end(),
                            [&](const auto& loop) { return namesItsMesh(loop, mesh); }));
    };
    return std::all_of(regions.vertices.begin(), regions.vertices.end(), validVertex) &&
           std::all_of(regions.edgeChains.begin(), regions.edgeChains.end(), validChain) &&
           std::all_of(regions.faceSets.begin(), regions.faceSets.end(), validFaceSet);
}

} // namespace

void ContentsWriter::onWritePackets(zoPF::WriteInterface& wi)
{
    ioWriteContext& context = wi.context();
    // The names bind in the order in which PrintSetup declares its members. Here and in readSetup
    // that order decides what each text means, so reordering the members would change the format.
    const auto& [printerType, profile, material] = m_contents.setup;
    context.startPacket(kSetupPacket, nullptr);
    for (const hyUtil::JSON* document : {&printerType, &profile, &material})
        context.writeString(document->dump());
    context.endPacket();

    for (const DocumentContents::Mesh& stored : m_contents.meshes) {
        context.startPacket(kMeshPacket, nullptr);
        context.writeString(stored.name);
        for (double element : stored.placement.m)
            context.writeDouble(element);
        context.writeBool(stored.visible);
        writeGeometry(context, stored.mesh->getPosition3f(), stored.mesh->triangleArray());
        context.endPacket();
        if (stored.supports.regions)
            zoSLC::Satchel::writeSupportRegions(context, stored.supports.regions.get());
        if (stored.supports.graph)
            zoSLC::Satchel::writeSupportGraph(context, stored.supports.graph.get());
        if (const auto& mesh = stored.supports.mesh) {
            context.startPacket(kSupportMeshPacket, nullptr);
            writeGeometry(context, mesh->getVertices(), mesh->getTriangles());
            // The reader expects two geometries in this packet, so missing columns are written as
            // an empty one: two counts of 0.
            const hyGeom::CompactMesh none;
            const hyGeom::CompactMesh& columns =
                stored.supports.columns ? *stored.supports.columns : none;
            writeGeometry(context, columns.getVertices(), columns.getTriangles());
            context.endPacket();
        }
    }
}

// The Broadcaster must already be published, as the result of find is used unchecked.
ContentsReader::ContentsReader()
{
    zoSupport::ci()
        .find<zoSupport::Broadcaster>()
        ->getSignal<zoPF::RegisterPacketsMsg>(kPriority)
        .addCallback(m_client, [this](auto& message) { registerPackets(message); });
}

void ContentsReader::registerPackets(zoPF::RegisterPacketsMsg& message)
{
    const auto add = [&](const char* name, void (ContentsReader::*read)(ioReadContext&)) {
        // The inner lambda copies its captures because it outlives this call, whereas the outer
        // one may refer to locals. It also keeps a pointer to this reader, which therefore has to
        // live until reading is over.
        message.registry().registry().supportedType(std::make_unique<PacketType>(
            name, [this, read](ioReadContext& context) { (this->*read)(context); }));
    };
    add(kSetupPacket, &ContentsReader::readSetup);
    add(kMeshPacket, &ContentsReader::readMesh);
    add(kSupportMeshPacket, &ContentsReader::readSupportMesh);
    // The support packets are decoded by zoSLC::ReadInterface, so a member of that class is passed
    // along and readSupports stores what it yields.
    const auto addSupports = [&](const char* name, void (zoSLC::ReadInterface::*read)()) {
        message.registry().registry().supportedType(std::make_unique<PacketType>(
            name, [this, read](ioReadContext& context) { readSupports(context, read); }));
    };
    addSupports(zoSLC::PF_SUPPORT_REGIONS, &zoSLC::ReadInterface::readSupportRegions);
    addSupports(zoSLC::PF_SUPPORT_GRAPH, &zoSLC::ReadInterface::readSupportGraph);
}

void ContentsReader::readSetup(ioReadContext& context)
{
    auto& [printerType, profile, material] = m_contents.setup;
    for (hyUtil::JSON* document : {&printerType, &profile, &material}) {
        hyUtil::Error error;
        *document = hyUtil::JSON::parse(context.readString(), error);
        // A document whose printer was never chosen stores null, as it holds it.
        if (!document->isObject() && !document->isNull())
            context.fail("The print setup is not made of JSON objects");
    }
    // Stays false if any of the three texts was refused, and isComplete then reports the file as
    // unusable.
    m_hasSetup = !context.failed();
}

// The fields are read in exactly the order in which onWritePackets writes them. A failure does not
// leave the function at once; the check of context.failed() further down keeps a half-read mesh
// out of the contents.
void ContentsReader::readMesh(ioReadContext& context)
{
    DocumentContents::Mesh stored;
    stored.name = context.readString();
    for (double& element : stored.placement.m)
        element = context.readDouble();
    if (!std::all_of(std::begin(stored.placement.m), std::end(stored.placement.m),
                     [](double element) { return std::isfinite(element); }))
        context.fail("A placement is not finite");
    stored.visible = context.readBool();

    zoWFT::PositionAttribute positions;
    std::vector<zoWFT::Triangle> triangles;
    readGeometry(context, positions, triangles);
    // A mesh with triangles also has vertices, since readGeometry refuses indices beyond their
    // count.
    if (triangles.empty())
        context.fail("A mesh has no triangles");
    if (context.failed())
        return;
    stored.mesh = hy::make<zoWFT::Mesh>(std::move(positions), std::move(triangles));
    m_contents.meshes.push_back(std::move(stored));
}

void ContentsReader::readSupports(ioReadContext& context, void (zoSLC::ReadInterface::*read)())
{
    if (m_contents.meshes.empty())
        return context.fail("Supports belong to no mesh");
    // The reader is new for each packet and holds only what that packet brought. Hence the
    // separate tests below: a graph packet that follows a regions packet has null regions and must
    // not wipe out those already stored.
    zoSLC::ReadInterface reader(context);
    (reader.*read)();
    Supports& supports = m_contents.meshes.back().supports;
    // The ids are compared with the mesh that came before, which is why supports cannot be read
    // ahead of their mesh.
    if (reader.supportRegions &&
        !namesItsMesh(*reader.supportRegions, *m_contents.meshes.back().mesh))
        return context.fail("Support regions name what their mesh does not have");
    if (reader.supportRegions)
        supports.regions = reader.supportRegions;
    if (reader.supportGraph)
        supports.graph = reader.supportGraph;
}

void ContentsReader::readSupportMesh(ioReadContext& context)
{
    if (m_contents.meshes.empty())
        return context.fail("Supports belong to no mesh");
    auto mesh = hy::make<hyGeom::CompactMesh>(), columns = hy::make<hyGeom::CompactMesh>();
    // The loop copies references and not meshes, so both geometries land in the two objects made
    // above.
    for (const auto& read : {mesh, columns})
        readGeometry(context, read->getVertices(), read->getTriangles());
    if (context.failed())
        return;
    // Normals are not part of a geometry in the file, so they are computed again here.
    hyGeom::meshComputeNormals(*mesh);
    Supports& supports = m_contents.meshes.back().supports;
    supports.mesh = mesh;
    supports.columns = columns->getNumTriangles() > 0 ? columns : nullptr;
}

} // namespace zoDMD
