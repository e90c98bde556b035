// Walks objects of the document, which may change on the way:
//
//     for (zoDMD::Object* object : zoDMD::ObjectIterator())
#pragma once

#include "Scene/Document.h"

namespace zoDMD {

class ObjectIterator {
public:
    // Every object of the published document, in its order.
    ObjectIterator()
    {
        if (const auto* document = zoSupport::ci().find<Document>()) {
            for (const auto& object : document->objects())
                m_objects.push_back(object.get());
        }
    }
    // The object and all below it, which is the object alone: the document is flat.
    explicit ObjectIterator(Object* top) : m_objects{top} {}

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::vector<Object*> m_objects;
};

} // namespace zoDMD
