// Lines and planes as recorded members.
#pragma once

#include "Keel/Linear/Line.h"
#include "Keel/Linear/Plane.h"
#include "Transaction/MemberData.h"

#include <type_traits>

namespace zoTXN {

// Takes the overloads below out of the running for other types, so that they cannot catch those
// members.
template <class T>
using IfLineOrPlane =
    std::enable_if_t<std::is_same_v<T, hyLinear::Line> || std::is_same_v<T, hyLinear::Plane>, int>;

template <class T, IfLineOrPlane<T> = 0>
void write(Writer& writer, const T& value)
{
    // read() copies raw bytes back over a live value, which only a trivially copyable type allows.
    static_assert(std::is_trivially_copyable_v<T>);
    writer.writeData(&value, sizeof value);
}

template <class T, IfLineOrPlane<T> = 0>
void read(Reader& reader, T& value)
{
    reader.readData(&value, sizeof value);
}

// Neither type holds anything to release.
template <class T, IfLineOrPlane<T> = 0>
void clear(Clear&, T&)
{}

template <class T, IfLineOrPlane<T> = 0>
size_t getSize(const T&)
{
    return sizeof(T);
}

} // namespace zoTXN
