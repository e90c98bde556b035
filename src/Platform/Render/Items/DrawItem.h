// One retained piece of a scene: geometry with everything that decides how it is drawn and picked.
#pragma once

#include "Render/Items/Mesh.h"
#include "Render/Shaders/Shader.h"
#include "Trellis/ItemTags.h"

#include <functional>
#include <set>

namespace zoGR {

enum class ItemType { Model = 0, Printer = 2 };

// Screen space is the pixels of the camera's viewport.
enum class Space { World = 0, Screen = 1 };

enum class DepthInteraction {
    Normal = 0, // Hides and is hidden.
    XRay = 1,   // Shows through what is in front of it.
    Overlay = 2 // For camera-facing items: in front of everything.
};

// Places an item anew in every frame, without its being emitted again.
class Transformer : public hy::ReferenceCount {
public:
    virtual hyLinear::AffineMatrix evaluate() const = 0;
};

struct DrawItem {
    void* owner = nullptr; // The source that emitted it.
    int drawID = -1;
    int label = 0;        // Tells an owner's items apart in a hit.
    bool subItem = false; // Stands for a part of its owner's object.

    ItemType type = ItemType::Model;
    Space space = Space::World;
    DepthInteraction depthInteraction = DepthInteraction::Normal;
    bool active = false; // Selected or under the pointer.
    bool drawable = true;
    bool pickable = true;
    std::set<zoSupport::ItemTag> tags;
    std::string debugString;

    hy::Reference<const Mesh> mesh;
    hyLinear::AffineMatrix transform;
    hy::Reference<const Transformer> transformer; // Takes the place of the transform.

    // The shader's "colorMult". Without a shader the item is flat in this colour, times the image.
    hyUtil::Color color = hyUtil::Color::white;
    hy::Reference<Shader> shader;
    zoRES::ImageKey image;

    bool hasTriangles() const { return mesh->primitive() == Primitive::Triangles; }
    bool hasTag(zoSupport::ItemTag tag) const { return tags.count(tag) > 0; }
    hyLinear::AffineMatrix placement() const
    {
        return transformer ? transformer->evaluate() : transform;
    }
    hyLinear::Range3d bounds() const { return mesh->bounds() * placement(); }
};

using ItemFilter = std::function<bool(const DrawItem&)>;

// Valid until the next item is emitted or removed.
using ItemList = std::vector<const DrawItem*>;

} // namespace zoGR
