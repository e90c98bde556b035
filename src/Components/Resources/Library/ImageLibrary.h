// The images of a resource library: descriptions that name files, not pixels.
#pragma once

#include "Resources/Library/NameMap.h"

namespace zoRES {

class Image : public hy::ReferenceCount {
public:
    Image(std::string libraryName, std::string name, std::string fileName,
          std::string thumbnailFileName)
        : m_libraryName(std::move(libraryName)), m_name(std::move(name)),
          m_fileName(std::move(fileName)), m_thumbnailFileName(std::move(thumbnailFileName))
    {}

    // Of the image library that the description placed it in.
    const std::string& libraryName() const { return m_libraryName; }
    const std::string& name() const { return m_name; }
    // Both relative to the resource library's directory. The thumbnail's may be empty.
    const std::string& fileName() const { return m_fileName; }
    const std::string& thumbnailFileName() const { return m_thumbnailFileName; }

private:
    std::string m_libraryName;
    std::string m_name;
    std::string m_fileName;
    std::string m_thumbnailFileName;
};

class ImageLibrary : public hy::ReferenceCount {
public:
    ImageLibrary(std::string name, const List<Image>& images)
        : m_name(std::move(name)), m_images(asMap(images))
    {}

    const std::string& name() const { return m_name; }
    const NameMap<Image>& images() const { return m_images; }

    // Empties the other. Where both have a name, this one's image stays.
    void merge(ImageLibrary& other) { takeNewEntries(m_images, other.m_images); }

private:
    std::string m_name;
    NameMap<Image> m_images;
};

} // namespace zoRES
