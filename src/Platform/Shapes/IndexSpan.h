// A view of consecutive indices that something else owns.
#pragma once

namespace hyGeom {

struct IndexSpan {
    const int* first = nullptr;
    const int* last = nullptr;

    const int* begin() const { return first; }
    const int* end() const { return last; }
    int size() const { return int(last - first); }
    bool empty() const { return first == last; }
    int operator[](int i) const { return first[i]; }
};

} // namespace hyGeom
