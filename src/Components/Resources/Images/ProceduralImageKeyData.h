// The key of an image that a generator computes from other images:
//
//     ImageKey large = ProceduralImageKey::create(hy::make<ScaleGenerator>(2.0), small);
#pragma once

#include "Resources/Images/ImageGenerator.h"

namespace zoRES {

class ProceduralImageKeyData : public ImageKeyData {
public:
    ProceduralImageKeyData(hy::Reference<ImageGenerator> generator, ImageKeys inputs)
        : m_generator(std::move(generator)), m_inputs(std::move(inputs))
    {}

    template <class... Data>
    explicit ProceduralImageKeyData(hy::Reference<ImageGenerator> generator,
                                    const hyKRCache::Key<Data>&... inputs)
        : ProceduralImageKeyData(std::move(generator), ImageKeys{inputs...})
    {}

    bool hasPredeterminedSize() const override;
    uint64_t getPredeterminedSize() const override;
    void onVisitSubKeys(hyKRCache::KeyVisitor& visitor) const override;
    int onCompare(const KeyData* other) const override;
    uint64_t onHash() const override;
    hy::Reference<hyKRCache::Resource> onCreateResource() override;

private:
    hy::Reference<ImageGenerator> m_generator;
    ImageKeys m_inputs;
};

using ProceduralImageKey = hyKRCache::Key<ProceduralImageKeyData>;

} // namespace zoRES
