// The images that one control shows in its several states.
#pragma once

#include "Keel/Reference.h"

#include <string>
#include <utility>
#include <vector>

namespace zoRES {

class ImageItem {
public:
    ImageItem() = default;
    ImageItem(std::string type, std::string name) : m_type(std::move(type)), m_name(std::move(name))
    {}

    // The state, such as "normal" or "hover".
    const std::string& type() const { return m_type; }
    // Of an image.
    const std::string& name() const { return m_name; }

private:
    std::string m_type;
    std::string m_name;
};

class ImageSet : public hy::ReferenceCount {
public:
    ImageSet(std::string name, std::vector<ImageItem> items)
        : m_name(std::move(name)), m_items(std::move(items))
    {}

    const std::string& name() const { return m_name; }
    const std::vector<ImageItem>& imageItems() const { return m_items; }

    // Appends the other's items, duplicates included, and empties it.
    void merge(ImageSet& other)
    {
        if (&other == this)
            return;
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        other.m_items.clear();
    }

private:
    std::string m_name;
    std::vector<ImageItem> m_items;
};

} // namespace zoRES
