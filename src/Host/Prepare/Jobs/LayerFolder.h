// A folder of layer images that replaces an earlier job's all at once. The images gather in a
// hidden folder beside it, so a failure, a crash or a stop leaves what was there. Other files in it
// are kept.
#pragma once

#include "Keel/OS/Filename.h"
#include "Keel/OS/StopSignals.h"

#include <filesystem>
#include <string_view>

namespace zoPRP {

// Whatever fails throws Failure.
class LayerFolder {
public:
    explicit LayerFolder(const hyOS::Filename& target,
                         hyOS::StagedPath::Role role = hyOS::StagedPath::Role::Part);
    LayerFolder(const LayerFolder&) = delete;
    LayerFolder& operator=(const LayerFolder&) = delete;
    // Discards what was not committed.
    ~LayerFolder();

    // "layer-00000.png" for the layer on the plate.
    static std::string imageName(int layer);
    // Whether a file of this name in the target is one of an earlier job's images, which a commit
    // replaces or removes.
    static bool isImageName(const std::string& name);

    // May be called from several threads at once.
    void write(int layer, std::string_view bytes) const;
    void commit();

private:
    bool exchangeWithTarget() const;
    void moveImagesIntoTarget() const;
    [[noreturn]] void fail(int cause) const;

    hyOS::Filename m_name; // as the caller gave it
    std::filesystem::path m_target;
    std::filesystem::path m_staging;
    hyOS::StagedPath m_staged;
};

} // namespace zoPRP
