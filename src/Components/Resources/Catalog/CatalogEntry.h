// One file inside a resource catalog.
#pragma once

#include "Keel/Reference.h"

#include <cstdint>
#include <string>

namespace zoRES {

class CatalogEntry : public hy::ReferenceCount {
public:
    CatalogEntry(std::string dir, std::string name, uint64_t size, uint64_t offset, int index)
        : m_dir(std::move(dir)), m_name(std::move(name)), m_size(size), m_offset(offset),
          m_index(index)
    {}

    // With '/' between its levels; empty at the top level.
    std::string dir() const { return m_dir; }
    std::string name() const { return m_name; }
    uint64_t size() const { return m_size; }
    // From the start of the catalog.
    uint64_t offset() const { return m_offset; }
    // Entries are numbered in the order of the catalog's index.
    int index() const { return m_index; }

private:
    std::string m_dir;
    std::string m_name;
    uint64_t m_size;
    uint64_t m_offset;
    int m_index;
};

} // namespace zoRES
