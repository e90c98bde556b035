// A list of tracked objects as a recorded member. Snapshots hold the bare addresses: the manager
// keeps a destroyed object for as long as a state can bring it back.
#pragma once

#include "Keel/Reference.h"
#include "Transaction/Serializer.h"

#include <vector>

namespace zoDMD {

template <class T>
using TrackedList = std::vector<hy::Reference<T>>;

}

namespace zoTXN {

template <class T>
void write(Writer& writer, const zoDMD::TrackedList<T>& list)
{
    const size_t size = list.size();
    writer.writeData(&size, sizeof size);
    for (const auto& object : list)
        writer.writePtr(object.get());
}

template <class T>
void read(Reader& reader, zoDMD::TrackedList<T>& list)
{
    size_t size = 0;
    reader.readData(&size, sizeof size);
    zoDMD::TrackedList<T> restored(size);
    for (auto& object : restored)
        object = static_cast<T*>(reader.readPtr());
    list.swap(restored);
}

template <class T>
void clear(Clear&, zoDMD::TrackedList<T>& list)
{
    zoDMD::TrackedList<T>().swap(list);
}

} // namespace zoTXN
