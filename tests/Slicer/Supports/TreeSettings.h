// Support settings that suit the test meshes, which are a centimetre or two in size.
#pragma once

#include "Slicer/Supports/Meshing/TreeMesher.h"

namespace trees {

// The changes are applied after the defaults, so they win, and they may also add names that the
// defaults lack. The text is parsed anew at each call, so one test's changes cannot reach another.
inline hyUtil::JSON settings(const hyUtil::JSON::Object& changes = {})
{
    hyUtil::JSON json = hyUtil::JSON::parse(R"({
        "support_angle_tol": 0.785, "support_contact_tol": 0.01, "support_clearance": 0.02,
        "support_tip_length": 0.15, "support_tip_radius": 0.02, "support_post_radius": 0.04,
        "support_trunk_radius": 0.12, "support_base_length": 0.1, "support_base_radius": 0.1,
        "support_tip_penetration_distance": 0, "raft_enabled": false})");
    for (const auto& [name, value] : changes)
        json.set(name, value);
    return json;
}

inline hyUtil::JSON printer(const char* technology)
{
    return hyUtil::JSON::Object{{"technology", technology}};
}

// The technology goes into the printer's JSON and the changes into the support settings, so a
// printer property passed as a change would land in the wrong object.
inline zoSLC::TreeMesher mesher(const hyUtil::JSON::Object& changes = {},
                                const char* technology = "FDM",
                                const hyLinear::AffineMatrix& placement = {})
{
    return {{settings(changes), printer(technology)}, placement};
}

} // namespace trees
