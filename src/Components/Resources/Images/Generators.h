// The image generators of this library. Those that read an input take the first and ignore the
// rest.
#pragma once

#include "Resources/Images/ImageGenerator.h"

namespace zoRES {

// For a generator whose image is, or scales with, the size of its first input.
template <class... Parameters>
class InputSizedGenerator : public ParameterizedImageGenerator<Parameters...> {
public:
    using ParameterizedImageGenerator<Parameters...>::ParameterizedImageGenerator;

    bool hasPredeterminedSize(const ImageKeys& inputs) const override
    {
        return !inputs.empty() && inputs[0] && inputs[0].getKeyData()->hasPredeterminedSize();
    }

    uint64_t getPredeterminedSize(const ImageKeys& inputs) const override
    {
        return hasPredeterminedSize(inputs) ? inputs[0].getKeyData()->getPredeterminedSize() : 0;
    }
};

// The colour's red, green and blue with the input's alpha.
class ReplaceColorGenerator : public InputSizedGenerator<hyUtil::Color> {
public:
    using InputSizedGenerator::InputSizedGenerator;

protected:
    hy::Reference<hyImage::Image> onGenerate(const ImageKeys& inputs) const override;
};

// Red, green and blue times the colour's; alpha stays.
class MultColorGenerator : public InputSizedGenerator<hyUtil::Color> {
public:
    using InputSizedGenerator::InputSizedGenerator;

protected:
    hy::Reference<hyImage::Image> onGenerate(const ImageKeys& inputs) const override;
};

// Red, green and blue times alpha / 256, so that even opaque white loses one level.
class PremultAlphaGenerator : public InputSizedGenerator<> {
protected:
    hy::Reference<hyImage::Image> onGenerate(const ImageKeys& inputs) const override;
};

// Both sides times a factor.
class ScaleGenerator : public InputSizedGenerator<double> {
public:
    using InputSizedGenerator::InputSizedGenerator;

    uint64_t getPredeterminedSize(const ImageKeys& inputs) const override;

protected:
    hy::Reference<hyImage::Image> onGenerate(const ImageKeys& inputs) const override;
};

// The same shape with a longer side of so many pixels.
class ResampleGenerator : public ImageGenerator1<int> {
public:
    using ParameterizedImageGenerator::ParameterizedImageGenerator;

    bool hasPredeterminedSize(const ImageKeys&) const override { return true; }
    uint64_t getPredeterminedSize(const ImageKeys& inputs) const override;

protected:
    hy::Reference<hyImage::Image> onGenerate(const ImageKeys& inputs) const override;
};

// Made from a colour, a width and a height; takes no input.
class SolidColorGenerator : public ImageGenerator3<hyUtil::Color, int, int> {
public:
    using ParameterizedImageGenerator::ParameterizedImageGenerator;

    bool hasPredeterminedSize(const ImageKeys&) const override { return true; }
    uint64_t getPredeterminedSize(const ImageKeys& inputs) const override;

protected:
    hy::Reference<hyImage::Image> onGenerate(const ImageKeys& inputs) const override;
};

} // namespace zoRES
