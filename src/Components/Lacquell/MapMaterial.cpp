#include "Lacquell/MapMaterial.h"

#include "Lacquell/BlinnShader.h"
#include "Patinor/Layered.h"

namespace zoMGR {

hy::Reference<zoGR::Shader> mapMaterial(const hy::Reference<const zoMAT::Material>& material)
{
    if (!material)
        return nullptr;
    if (const auto* layered = dynamic_cast<const zoMAT::Layered*>(material.get()))
        return layered->layers().empty() ? nullptr : mapMaterial(layered->layers().front());
    if (const auto* blinn = dynamic_cast<const zoMAT::Blinn*>(material.get()))
        return hy::make<BlinnShader>(hy::Reference<const zoMAT::Blinn>(blinn));
    return nullptr;
}

} // namespace zoMGR
