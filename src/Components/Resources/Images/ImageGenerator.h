// A generator computes an image from input images. Its identity is its class and its parameters, so
// that equal recipes share one image without any pixel being computed. To write one, derive from
// ImageGenerator0, 1 or 3 and implement onGenerate().
#pragma once

#include "Keel/Color.h"
#include "Keel/Hash.h"
#include "Resources/Images/ImageKey.h"

#include <tuple>
#include <vector>

namespace zoRES {

using ImageKeys = std::vector<ImageKey>;

class ImageGenerator : public hy::ReferenceCount {
public:
    // Null when the inputs offer nothing to work on.
    hy::Reference<hyImage::Image> operator()(const ImageKeys& inputs) const
    {
        return onGenerate(inputs);
    }

    // -1, 0 or 1: by class, then by parameters.
    int compare(const ImageGenerator* other) const;
    uint64_t hash() const { return onHash(); }
    uint64_t getTypeHash() const { return hyKRCache::typeHash(typeid(*this)); }

    virtual bool hasPredeterminedSize(const ImageKeys&) const { return false; }
    virtual uint64_t getPredeterminedSize(const ImageKeys&) const { return 0; } // bytes

protected:
    // The other is always of this object's own class.
    virtual int onCompare(const ImageGenerator* other) const = 0;
    virtual uint64_t onHash() const = 0;
    virtual hy::Reference<hyImage::Image> onGenerate(const ImageKeys& inputs) const = 0;

    // The first input's image; null if there is none, or it is empty or not Byte4.
    static hy::Reference<Byte4Image> firstImage(const ImageKeys& inputs);
};

namespace detail {

inline auto sortKey(const hyUtil::Color& color)
{
    return std::tuple(color.r, color.g, color.b, color.a);
}

inline double sortKey(double number)
{
    return number;
}

uint64_t hashParameter(const hyUtil::Color& color);
uint64_t hashParameter(int number);
uint64_t hashParameter(double number);

} // namespace detail

template <class... Parameters>
class ParameterizedImageGenerator : public ImageGenerator {
public:
    explicit ParameterizedImageGenerator(Parameters... parameters) : m_parameters(parameters...) {}

protected:
    int onCompare(const ImageGenerator* other) const override
    {
        const auto* that = static_cast<const ParameterizedImageGenerator*>(other);
        return hyKRCache::compareValues(sortKeys(), that->sortKeys());
    }

    uint64_t onHash() const override
    {
        hy::Hasher hasher;
        hasher.add(getTypeHash());
        std::apply([&](const auto&... each) { (hasher.add(detail::hashParameter(each)), ...); },
                   m_parameters);
        return hasher.getHash();
    }

    const std::tuple<Parameters...> m_parameters;

private:
    auto sortKeys() const
    {
        return std::apply(
            [](const auto&... each) { return std::make_tuple(detail::sortKey(each)...); },
            m_parameters);
    }
};

using ImageGenerator0 = ParameterizedImageGenerator<>;
template <class A>
using ImageGenerator1 = ParameterizedImageGenerator<A>;
template <class A, class B, class C>
using ImageGenerator3 = ParameterizedImageGenerator<A, B, C>;

} // namespace zoRES
