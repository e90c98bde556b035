// Keys of every kind reach scripts as objects of one class, "Key": copies that the script owns.
#pragma once

#include "Reflection/Conversions/Standard.h"
#include "Trellis/Cache/Key.h"

ZO_REFLECT_CLASS_AS(hyKRCache::Key<hyKRCache::KeyData>, "Key", Deletable);

namespace zoRFL {

template <class T>
struct TypeName<hyKRCache::Key<T>> {
    static std::string get() { return "Key"; }
};

template <class T>
void write(Writer& writer, const hyKRCache::Key<T>& key)
{
    write(writer, std::make_unique<hyKRCache::Key<hyKRCache::KeyData>>(key));
}

} // namespace zoRFL
