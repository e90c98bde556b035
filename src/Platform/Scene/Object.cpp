/*
 * Ties an object to its document's history and passes changes on: those reported by attributes and
 * those made by the history both end in the document's sigChanged.
 */
#include "Scene/Object.h"

#include "Scene/Document.h"

namespace zoDMD {

void Attribute::notify(const Modification& modification) const
{
    m_owner.sigModified.send(modification);
    m_owner.document().sigChanged.send();
}

Object::Object(Document& document, const ObjectClass& objectClass)
    : RefCountedObject(document.history().get()), m_document(document), m_class(objectClass)
{}

Object::~Object() = default;

zoDMA::TxnManager& Object::history() const
{
    return m_document.history();
}

void Object::onTransact(zoTXN::Serializer& serializer)
{
    serializer.beginScope(this, nullptr);
    RefCountedObject::onTransact(serializer);
    // Only the list of current versions is recorded. The attributes stay in place and find their
    // values by slot.
    serializer.member(m_values);
    serializer.endScope(this);
}

void Object::onTxnModified()
{
    RefCountedObject::onTxnModified();
    sigTxnModified.send(this);
    m_document.sigChanged.send();
}

} // namespace zoDMD
