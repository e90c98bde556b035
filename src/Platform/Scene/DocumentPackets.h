// The packets in which a document's contents are stored:
//
//     "zo.document.setup"   the printer type, the profile and the material, each as JSON text
//     "zo.document.mesh"    a name, 12 doubles of placement, the visible flag, then a geometry
//     the support packets   the support regions and graph of the mesh before them, if it has any
//     "zo.document.support.mesh"   that mesh's support mesh as it is printed, a geometry, and then
//                           its columns, another geometry, which may be empty
//
// A file without the support mesh, as earlier ones are, has it made again from the graph.
//
// A geometry is a count of vertices, three floats for each, a count of triangles and three vertex
// indices for each.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Satchel/DocumentFile.h"
#include "Scene/PrintSetup.h"
#include "Scene/Supports.h"
#include "Slicer/Storage/SupportPackets.h"
#include "Weft/Mesh.h"

namespace zoDMD {

// Plain values, so that a file can be read whole before the document is touched.
struct DocumentContents {
    struct Mesh {
        std::string name;
        hy::Reference<const zoWFT::Mesh> mesh;
        hyLinear::AffineMatrix placement;
        bool visible = true;
        Supports supports;
    };

    PrintSetup setup;
    std::vector<Mesh> meshes;
};

class ContentsWriter : public zoPF::Writer {
public:
    explicit ContentsWriter(DocumentContents contents) : m_contents(std::move(contents)) {}

    void onWritePackets(zoPF::WriteInterface& wi) override;

private:
    DocumentContents m_contents;
};

// Takes the packets of any file that is read while it lives.
class ContentsReader : public zoPF::Reader {
public:
    ContentsReader();

    // Whether the file held the print setup, which every document writes first.
    bool isComplete() const { return m_hasSetup; }
    const DocumentContents& contents() const { return m_contents; }

private:
    void registerPackets(zoPF::RegisterPacketsMsg& message);
    void readSetup(ioReadContext& context);
    void readMesh(ioReadContext& context);
    void readSupports(ioReadContext& context, void (zoSLC::ReadInterface::*read)());
    void readSupportMesh(ioReadContext& context);

    DocumentContents m_contents;
    bool m_hasSetup = false;
    hyRTB::SignalClient m_client;
};

} // namespace zoDMD
