// The XML documents inside a 3MF archive. Everything here throws FormatError.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Prepare/MeshFiles/Parsing.h"
#include "Weft/Mesh.h"

#include <map>
#include <memory>
#include <string>

namespace zoPRP {

class XmlStream;

// Components can multiply without end in a few lines of text. A build item places its object, and
// so does each component of an object that is placed, so their count is held to this as the
// documents are read, before the rest of them can take memory; and so are the placements that they
// multiply to, once all are known. Each costs about a kilobyte while it is read and placed, so this
// many take near a hundred megabytes, from an archive of some hundred kilobytes. That is far more
// than any real plate holds: a plate of 20 by 20 cm shared by this many leaves each of them 2 mm².
constexpr size_t kMaxPlacedObjects = 100'000;

// The refusal of a file that places more than the bounds allow.
FormatError tooManyCopies();

// One model document, with all lengths in centimetres.
struct ThreeMfModel {
    // A build item or a component.
    struct Instance {
        // Of the document that defines the object; the instances that name the same one share it.
        std::shared_ptr<const std::string> modelPath;
        int64_t objectID;
        hyLinear::AffineMatrix transform;
    };

    struct Object {
        std::string name;
        hy::Reference<const zoWFT::Mesh> mesh; // null where there are no triangles
        std::vector<Instance> components;
    };

    // Reads the whole document. `path` is where the archive holds it, and `instances` counts the
    // build items and components of the archive's documents read so far.
    ThreeMfModel(const std::string& path, XmlStream& xml, size_t& instances);

    std::map<int64_t, Object> objects; // by id
    std::vector<Instance> buildItems;
};

// The path of the model that the archive's list of relationships names.
std::string findRootModel(XmlStream& relationships);

} // namespace zoPRP
