// Images in memory: rows follow one another without gaps, the top row first.
#pragma once

#include "Keel/Reference.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace hyImage {

struct Byte4 {
    uint8_t r, g, b, a;

    friend bool operator==(Byte4 p, Byte4 q)
    {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    friend bool operator!=(Byte4 p, Byte4 q) { return !(p == q); }
};

enum class PixelType { Grey = 0, Byte4 = 1, Float2 = 5 };

// The size and the bytes of an image of any pixel type.
class Image : public hyThread::ReferenceCount {
public:
    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelType pixelType() const { return m_pixelType; }
    int bytesPerPixel() const { return m_bytesPerPixel; }
    size_t pixelCount() const { return size_t(m_width) * size_t(m_height); }
    size_t bytesPerRow() const { return size_t(m_width) * size_t(m_bytesPerPixel); }
    size_t byteSize() const { return pixelCount() * size_t(m_bytesPerPixel); }

    uint8_t* bytes() { return m_bytes; }
    const uint8_t* bytes() const { return m_bytes; }

protected:
    Image(PixelType type, int bytesPerPixel) : m_pixelType(type), m_bytesPerPixel(bytesPerPixel) {}

    void setBuffer(int width, int height, void* bytes)
    {
        m_width = width;
        m_height = height;
        m_bytes = static_cast<uint8_t*>(bytes);
    }

private:
    PixelType m_pixelType;
    int m_bytesPerPixel;
    int m_width = 0;
    int m_height = 0;
    uint8_t* m_bytes = nullptr;
};

template <class T>
struct PixelTraits;

template <>
struct PixelTraits<uint8_t> {
    static constexpr PixelType kType = PixelType::Grey;
    static constexpr int kValuesPerPixel = 1;
};

template <>
struct PixelTraits<Byte4> {
    static constexpr PixelType kType = PixelType::Byte4;
    static constexpr int kValuesPerPixel = 1;
};

template <>
struct PixelTraits<float> {
    static constexpr PixelType kType = PixelType::Float2;
    static constexpr int kValuesPerPixel = 2;
};

// An image of grey bytes, of Byte4, or of two floats a pixel.
template <class T>
class TypedImage : public Image {
public:
    static constexpr int kValuesPerPixel = PixelTraits<T>::kValuesPerPixel;

    TypedImage() : Image(PixelTraits<T>::kType, int(sizeof(T)) * kValuesPerPixel) {}

    // All pixels are zero.
    TypedImage(int width, int height) : TypedImage() { resize(width, height); }

    // A view of pixels that the caller keeps alive.
    TypedImage(int width, int height, T* pixels) : TypedImage()
    {
        setBuffer(width, height, pixels);
    }

    // The copy owns its pixels, also when `other` is a view.
    TypedImage(const TypedImage& other) : TypedImage(other.width(), other.height())
    {
        if (byteSize() > 0)
            std::memcpy(bytes(), other.bytes(), byteSize());
    }

    TypedImage& operator=(const TypedImage&) = delete;

    // Drops the pixels and makes new ones, all zero; 0 x 0 leaves the image without a buffer.
    void resize(int width, int height)
    {
        if (width < 0 || height < 0)
            throw std::invalid_argument("An image cannot have a negative size");
        const size_t count = size_t(width) * size_t(height) * kValuesPerPixel;
        adopt(width, height, count ? std::make_unique<T[]>(count) : nullptr);
    }

    void adopt(int width, int height, std::unique_ptr<T[]> pixels)
    {
        m_owned = std::move(pixels);
        setBuffer(width, height, m_owned.get());
    }

    T* pixels() { return reinterpret_cast<T*>(bytes()); }
    const T* pixels() const { return reinterpret_cast<const T*>(bytes()); }

    T* row(int y) { return pixels() + offsetOf(0, y); }
    const T* row(int y) const { return pixels() + offsetOf(0, y); }

    // The pixel's first value.
    T& at(int x, int y) { return pixels()[offsetOf(x, y)]; }
    const T& at(int x, int y) const { return pixels()[offsetOf(x, y)]; }

private:
    size_t offsetOf(int x, int y) const
    {
        return (size_t(y) * size_t(width()) + size_t(x)) * kValuesPerPixel;
    }

    std::unique_ptr<T[]> m_owned;
};

} // namespace hyImage
