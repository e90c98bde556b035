/*
 * Saves and opens documents by way of DocumentContents, a plain copy of the values that lies
 * between the scene and the packets. Saving gathers the contents, writes them and commits the file
 * before the document is marked as saved. Opening reads and checks the whole file first, and only
 * then resets the document and fills it.
 */
#include "Scene/DocumentFile.h"

#include "Keel/OS/AtomicFile.h"
#include "Satchel/DocumentFile.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/DocumentPackets.h"
#include "Scene/SupportsPlacement.h"

#include <filesystem>

namespace zoDMD {
namespace {

using hyUtil::Error;

// With an error code, std::filesystem::absolute does not throw but returns an empty path, so a
// failure gives an empty name.
hyOS::Filename absolute(const hyOS::Filename& file)
{
    std::error_code ignored;
    return std::filesystem::absolute(file.utf8(), ignored).native();
}

DocumentContents contentsOf(const Document& document)
{
    DocumentContents contents{document.printer().setup(), {}};
    for (const Object* object : document.meshes()) {
        const WFTMesh& mesh = *object->find<WFTMesh>();
        contents.meshes.push_back({mesh.name(), mesh.getMesh(), objToWorld(*object), mesh.visible(),
                                   object->find<VDTMeshState>()->supports()});
    }
    return contents;
}

void fill(Document& document, const DocumentContents& contents)
{
    document.printer().setSetup(contents.setup);
    for (const DocumentContents::Mesh& stored : contents.meshes) {
        Object* object = document.addMesh(stored.name, stored.mesh, stored.placement);
        object->find<WFTMesh>()->setVisible(stored.visible);
        // A file from before the support mesh was kept holds only the graph.
        Supports supports = stored.supports;
        // A mesh that has no supports at all comes this way too, with both pointers null.
        if (!supports.mesh)
            supports.mesh = supportMeshFor(contents.setup, stored.placement, supports.graph.get(),
                                           supports.columns.get());
        // The packets store no separate placement for the supports, so that of the mesh is taken.
        supports.placement = stored.placement;
        object->find<VDTMeshState>()->setSupports(supports);
    }
}

} // namespace

Error saveDocument(Document& document, const hyOS::Filename& file,
                   hy::Reference<hyImage::Image> preview)
{
    if (!preview)
        preview = hy::make<hyImage::TypedImage<hyImage::Byte4>>(1, 1);

    hyOS::AtomicFile stream(file);
    ioBufferedStreamOutput output(stream);
    zoPF::Header header;
    ContentsWriter writer(contentsOf(document));
    if (!header.initialize(preview, true) || !zoPF::write(output, header, writer, true)) {
        // The stream's own error is preferred, as it tells the cause; the general message covers
        // failures that the stream knows nothing of.
        return stream.status() ? stream.status()
                               : Error(Error::kFailure, "Cannot write " + file.utf8());
    }
    if (Error error = stream.commit())
        return error;
    // Reached only after the commit, so a failed save leaves the document with its old file name
    // and its unsaved state.
    document.setFile(absolute(file));
    document.history().markSaved();
    return {};
}

Error openDocument(Document& document, const hyOS::Filename& file)
{
    hyOS::File stream(file);
    if (Error error = stream.open(hyOS::File::Mode::Read))
        return error;

    ioBufferedStreamInput input(stream);
    zoPF::Header header;
    // Must exist before zoPF::read is called, because its constructor subscribes to the message
    // that registers the packets.
    ContentsReader reader;
    if (!zoPF::read(input, header, document.txnManager(), reader) || !reader.isComplete())
        return {Error::kFailure,
                "Cannot read " + file.utf8() + ": it is damaged, or not a document"};

    document.reset([&] {
        fill(document, reader.contents());
        // Set inside the callback, since reset clears the name beforehand and broadcasts
        // NewDocumentMsg afterwards; its receivers thus find the new name.
        document.setFile(absolute(file));
    });
    return {};
}

} // namespace zoDMD
