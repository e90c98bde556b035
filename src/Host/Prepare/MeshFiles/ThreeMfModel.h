// The XML documents inside a 3MF archive. Everything here throws FormatError.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Weft/Mesh.h"

#include <map>
#include <string>

namespace zoPRP {

class XmlStream;

// One model document, with all lengths in centimetres.
struct ThreeMfModel {
    // A build item or a component.
    struct Instance {
        std::string modelPath; // of the document that defines the object
        int64_t objectID;
        hyLinear::AffineMatrix transform;
    };

    struct Object {
        std::string name;
        hy::Reference<const zoWFT::Mesh> mesh; // may be null
        std::vector<Instance> components;
    };

    // Reads the whole document. `path` is where the archive holds it.
    ThreeMfModel(const std::string& path, XmlStream& xml);

    std::map<int64_t, Object> objects; // by id
    std::vector<Instance> buildItems;
};

// The path of the model that the archive's list of relationships names.
std::string findRootModel(XmlStream& relationships);

} // namespace zoPRP
