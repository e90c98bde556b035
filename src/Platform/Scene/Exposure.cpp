/*
 * Registers the document, its objects and their meshes with the reflection database, so that
 * scripts can read and edit them. initializeReflection runs the two expose functions, which bind
 * names to members or to small lambdas. Most object properties go through attribute(), which turns
 * a removed object or a missing attribute into an exception, and throwIfFailed does the same for
 * errors of opening and saving. The conversions at the top carry a SubObject across as a table.
 */
#include "Scene/Exposure.h"

#include "Reflection/Conversions/Foundation.h"
#include "Reflection/Conversions/Linear.h"
#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Scene/Attributes/BoundingBox.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/DocumentFile.h"

void zoRFL::write(Writer& writer, const zoDMD::SubObject& part)
{
    writer.startDictionary(2);
    writer.writeString("owner");
    write(writer, part.owner);
    writer.writeString("selection");
    write(writer, hy::dynamicCast<zoWFT::Selection>(part.payload));
    writer.endDictionary();
}

// Lua drops the keys whose values are nil, so either may be absent. With both gone the table
// arrives as an empty array.
void zoRFL::read(Reader& reader, zoDMD::SubObject& part)
{
    // Starting from an empty part leaves a member null when its key is missing, whatever the
    // caller passed in.
    part = {};
    if (reader.isArray()) {
        reader.startArrayOf(0);
        reader.endArray();
        return;
    }
    // A table {owner = object} counts one pair, so the loop runs once and the payload stays null.
    // Keys may come in either order, and an unknown one is an error.
    for (int pairs = reader.startDictionary(); pairs > 0; --pairs) {
        const std::string key = reader.readStdString();
        if (key == "owner")
            part.owner = reader.readPointer<zoDMD::Object>();
        else if (key == "selection")
            part.payload = reader.readPointer<zoWFT::Selection>();
        else
            throwTypeError("zoDMD::SubObject");
    }
    reader.endDictionary();
}

namespace zoDMD {
namespace {

using hyUtil::JSON;

// A script may still hold an object that has been removed, since undo keeps it allocated, so its
// presence in the document is checked before its attributes are searched. Callers get a reference
// and need no null check.
template <class T>
T& attribute(const Object& object)
{
    T* const found = object.isTxnExtant() ? object.find<T>() : nullptr;
    if (!found)
        throw zoRFL::Exception("The object is not a mesh of the document");
    return *found;
}

void throwIfFailed(const hyUtil::Error& error)
{
    if (error)
        throw zoRFL::Exception(error.message());
}

JSON getSetup(const Document& document)
{
    // The names bind by position, so they must follow the order of PrintSetup's fields, as must
    // the list in setSetup.
    const auto& [printerType, profile, material] = document.printer().setup();
    return JSON::Object{{"printerType", printerType}, {"profile", profile}, {"material", material}};
}

void setSetup(Document& document, const JSON& setup)
{
    document.printer().setSetup({setup["printerType"], setup["profile"], setup["material"]});
}

// Points are rows, so the factor on the right acts last: the motion is in world coordinates. A
// mesh at x = 10 moved by 5 ends at 15, and a turn about the vertical swings it around the world's
// origin.
void applyTransform(Object& object, const hyLinear::AffineMatrix& motion)
{
    Transform& transform = attribute<Transform>(object);
    transform.setObjToWorld(transform.getObjToWorld() * motion);
}

// Supports name the triangles of the mesh that they were made for, so they go with it.
void replaceMesh(Object& object, const zoWFT::Mesh& mesh)
{
    // Both changes become one undo step. Should either attribute be missing, the exception leaves
    // before the commit and the transaction's destructor aborts.
    zoDMA::Transaction transaction(object.document().history());
    attribute<VDTMeshState>(object).setSupports({});
    attribute<WFTMesh>(object).setMesh(&mesh);
    transaction.commit();
}

void exposeDocument(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Document> document(database);
    document.property("setup", &getSetup, &setSetup);
    document.propertyGet("buildVolume", [](Document& self) { return self.printer().bbox(); });
    document.method("meshes", &Document::meshes);
    document.method("addMesh", [](Document& self, std::string name, const zoWFT::Mesh& mesh) {
        return self.addMesh(std::move(name), &mesh);
    });
    document.method("duplicateMesh", &Document::duplicateMesh);
    document.method("removeObject", &Document::removeObject);
    document.method(
        "open", [](Document& self, std::string path) { throwIfFailed(openDocument(self, path)); });
    document.method(
        "save", [](Document& self, std::string path) { throwIfFailed(saveDocument(self, path)); });
    // The script must close each transaction that it starts: until the outermost is committed or
    // aborted, undo and redo do nothing.
    document.method("startTransaction", [](Document& self) { self.history().start(); });
    document.method("commitTransaction", [](Document& self) { self.history().commit(); });
    document.method("abortTransaction", [](Document& self) { self.history().abort(); });
    document.method("undo", [](Document& self) { self.history().undo(); });
    document.method("redo", [](Document& self) { self.history().redo(); });
    document.signal("onChanged", &Document::sigChanged);

    zoRFL::ExposeFunction(database, "zoDMD").function("getDocument", [] {
        return zoSupport::ci().find<Document>();
    });
}

void exposeObject(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Object> object(database);
    object.propertyGet("name", [](Object& self) { return attribute<WFTMesh>(self).name(); });
    // Gives null for an object without a mesh, where the properties that use attribute() throw.
    object.propertyGet("wftMesh", &Object::find<WFTMesh>);
    object.propertyGet("needsRepair",
                       [](Object& self) { return attribute<WFTMesh>(self).needsRepair(); });
    object.propertyGet("defects",
                       [](Object& self) { return attribute<WFTMesh>(self).defectNames(); });
    object.propertyGet("bounds",
                       [](Object& self) { return attribute<BoundingBox>(self).getWorldSpace(); });
    object.propertyGet(
        "fits", [](Object& self) { return self.document().printer().meshFitsInBuildVolume(self); });
    object.propertyGet("hasSupports", [](Object& self) {
        return attribute<VDTMeshState>(self).hasSupportGraph();
    });
    object.propertyGet("supportPointCount", [](Object& self) {
        return attribute<VDTMeshState>(self).supports().pointCount;
    });
    object.propertyGet("unsupportedPointCount", [](Object& self) {
        return attribute<VDTMeshState>(self).supports().unsupportedCount;
    });
    object.property(
        "importedFrom", [](Object& self) { return attribute<WFTMesh>(self).importedFrom().utf8(); },
        [](Object& self, std::string file) { attribute<WFTMesh>(self).setImportedFrom(file); });
    object.method("applyTransform", &applyTransform);
    object.method("replaceMesh", &replaceMesh);
    // Null clears the supports by storing an empty Supports.
    object.method("setSupports", [](Object& self, const Supports* supports) {
        attribute<VDTMeshState>(self).setSupports(supports ? *supports : Supports());
    });
}

} // namespace

void initializeReflection(zoRFL::Database* database)
{
    exposeDocument(database);
    exposeObject(database);

    zoRFL::ExposeClass<WFTMesh> mesh(database);
    mesh.propertyGet("owner", &WFTMesh::owner);

    zoRFL::ExposeClass<zoWFT::Selection> selection(database);
    selection.constructor<>("new");

    // Registered here without members, as values that scripts hand to calls such as replaceMesh
    // and setSupports.
    zoRFL::ExposeClass<zoWFT::Mesh>{database};
    zoRFL::ExposeClass<Supports>{database};
}

} // namespace zoDMD
