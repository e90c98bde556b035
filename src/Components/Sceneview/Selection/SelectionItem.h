// One selected thing: a whole object of the document, or a part of one.
#pragma once

#include "Scene/SubObject.h"

namespace zoDMG {

struct SelectionItem {
    zoDMD::Object* object = nullptr; // Null in an empty item.
    zoDMD::SubObject subObject;      // Has no owner in a whole-object item.

    SelectionItem() = default;
    explicit SelectionItem(zoDMD::Object* whole) : object(whole) {}
    explicit SelectionItem(zoDMD::SubObject part) : object(part.owner), subObject(std::move(part))
    {}

    bool isSubItem() const { return subObject.owner != nullptr; }

    // -1, 0 or 1. The items of one object stand together, the whole-object item first.
    int compare(const SelectionItem& other) const
    {
        if (object != other.object)
            return std::less<>()(object, other.object) ? -1 : 1;
        if (isSubItem() && other.isSubItem())
            return subObject.compare(other.subObject);
        return int(isSubItem()) - int(other.isSubItem());
    }

    bool operator<(const SelectionItem& other) const { return compare(other) < 0; }
    bool operator==(const SelectionItem& other) const { return compare(other) == 0; }
};

} // namespace zoDMG
