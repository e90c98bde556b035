/*
 * Describes the document draw, object draws and the selection to the reflection database, and
 * converts selection items to and from script dictionaries. initializeReflection() only adds a
 * callback to the broadcaster; the classes and functions are registered when the message arrives
 * with its database. Scripts reach the live objects through two functions that look up the
 * published services at each call.
 */
#include "Sceneview/Selection/Exposure.h"

#include "Reflection/Conversions/Linear.h"
#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Scene/Exposure.h"
#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/Priorities.h"
#include "Sceneview/Selection/ObjectSelection.h"
#include "Trellis/Services/Messages.h"

void zoRFL::write(Writer& writer, const zoDMG::SelectionItem& item)
{
    // The count has to match the key and value pairs written below.
    writer.startDictionary(4);
    writer.writeString("valid");
    writer.writeBool(item.object != nullptr);
    writer.writeString("isSubItem");
    writer.writeBool(item.isSubItem());
    writer.writeString("object");
    write(writer, item.object);
    writer.writeString("subObject");
    write(writer, item.subObject);
    writer.endDictionary();
}

void zoRFL::read(Reader& reader, zoDMG::SelectionItem& item)
{
    // The keys may come in any order, so both candidates are kept until the dictionary has been
    // read to its end.
    std::optional<zoDMG::SelectionItem> whole;
    std::optional<zoDMG::SelectionItem> part;
    for (int pairs = reader.startDictionary(); pairs > 0; --pairs) {
        const std::string key = reader.readString();
        if (key == "valid" || key == "isSubItem") {
            // The value is dropped, but it must be read so that the reader stands at the next key.
            reader.readBool();
        } else if (key == "object") {
            whole.emplace(reader.readPointer<zoDMD::Object>());
        } else if (key == "subObject") {
            zoDMD::SubObject subObject;
            read(reader, subObject);
            part.emplace(subObject);
        } else {
            throwTypeError("zoDMG::SelectionItem");
        }
    }
    reader.endDictionary();

    // A whole object as written by write() has both keys, but its sub-object is no sub-item, so
    // the object is taken. If the sub-object has an owner, it wins. A sub-object without an owner
    // is taken only when there is no object key. With neither key the item keeps its former value.
    if (part && (part->isSubItem() || !whole))
        item = *part;
    else if (whole)
        item = *whole;
}

namespace zoDMG {

namespace {

// Scripts name a class of draws by its class object.
template <class Result, class... Arguments>
auto byDrawClass(Result (DocumentDraw::*method)(hy::TypeInfo, Arguments...))
{
    // Wraps a method that takes a type as its first argument into one that takes the script's
    // class object there and passes the other arguments on unchanged. The method pointer is
    // captured by value, so the wrapper can outlive this call.
    return [method](DocumentDraw& self, zoRFL::Class& drawClass, Arguments... arguments) {
        return (self.*method)(drawClass.getType(), arguments...);
    };
}

void exposeDraws(zoRFL::Database* database)
{
    zoRFL::ExposeClass<DocumentDraw> documentDraw(database);
    documentDraw.method("setModified", &DocumentDraw::setModified);
    documentDraw.propertyGet("id", &DocumentDraw::getID);
    documentDraw.method("getDraw", &DocumentDraw::getDraw);
    documentDraw.method("getDrawPolicy", [](DocumentDraw& self, zoRFL::Class& drawClass) {
        return self.getDrawPolicy(drawClass.getType());
    });
    documentDraw.method("setDrawPolicy", byDrawClass(&DocumentDraw::setDrawPolicy));
    documentDraw.method("pushDrawPolicy", byDrawClass(&DocumentDraw::pushDrawPolicy));
    documentDraw.method("popDrawPolicy", byDrawClass(&DocumentDraw::popDrawPolicy));
    documentDraw.method("setDrawPolicyModified", byDrawClass(&DocumentDraw::setDrawPolicyModified));

    zoRFL::ExposeClass<ObjectDraw> objectDraw(database);
    objectDraw.getClass()->setHasHiddenSubclasses();
    objectDraw.propertyGet("object", &ObjectDraw::getObject);
    objectDraw.method("setModified", &ObjectDraw::setModified);
}

void exposeSelection(zoRFL::Database* database)
{
    zoRFL::ExposeClass<SelectionSet> selection(database);
    // A copy, since the script may change the selection in the middle of its loop.
    selection.iterator("items", [](const SelectionSet& self) { return self.items(); });
    selection.method("clear", &SelectionSet::clear);
    selection.method("empty", &SelectionSet::empty);
    selection.signal("sigModified2", &SelectionSet::sigModified2);
    selection.propertyGet("bbox", &getBoundingBox);
}

// The view's own draw and selection, or nil before the view has published them.
void exposeServices(zoRFL::Database* database)
{
    // These are free functions in the zoDMG namespace of the scripts. The lookup happens in each
    // call, so a script that got nil early can ask again later.
    zoRFL::ExposeFunction services(database, "zoDMG");
    services.function("getDocumentDraw", [] { return zoSupport::ci().find<DocumentDraw>(); });
    services.function("getSelectionSet", [] { return zoSupport::ci().find<SelectionSet>(); });
}

void onInitializeReflection(zoSupport::InitializeReflectionMsg& message)
{
    exposeDraws(message.getDB());
    exposeSelection(message.getDB());
    exposeServices(message.getDB());
}

} // namespace

void initializeReflection()
{
    // The flag is shared by all calls, so that calling this again does not register the classes
    // twice. Without a broadcaster to claim, nothing is added.
    static bool firstTime = true;
    if (auto* broadcaster = zoSupport::claimFirstTime(firstTime))
        broadcaster->getSignal<zoSupport::InitializeReflectionMsg>(kScenePriority)
            .addCallback(&onInitializeReflection);
}

} // namespace zoDMG
