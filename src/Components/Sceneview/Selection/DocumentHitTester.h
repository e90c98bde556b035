// Finds what of the document lies under the pointer: one visibility test for each configuration
// that has a listener, and a signal only when its result has changed. The host publishes it as a
// service and feeds it the pointer.
#pragma once

#include "Keel/Containers.h"
#include "Keel/Signal.h"
#include "Render/Picking/VisibilityTest.h"

namespace zoDMG {

class DocumentHitTester {
public:
    enum class EventType {
        Hover = 0,
        Drag = 1, // Leaves the candidates as they are.
        Press = 2,
        Leave = 3 // Sent by clear().
    };
    using Hits = hy::vector<zoGR::HitRecord>;
    using HitsSignal = hyRTB::Signal2Args<const Hits&, EventType>;
    using CameraGetter = std::function<hyGeom::Camera()>;

    DocumentHitTester();
    DocumentHitTester(const DocumentHitTester&) = delete;
    DocumentHitTester& operator=(const DocumentHitTester&) = delete;
    virtual ~DocumentHitTester() = default;

    // With `subsystemPrecedence`, a hit on anything else, such as a tool's handle, means no hits at
    // all; without it, such things are looked through. Connect at once: the next hit test deletes a
    // signal that has no listener.
    HitsSignal* sigHitsChanged(const zoGR::HitTestConfig& config, bool subsystemPrecedence);

    // In place of the document's camera.
    void setCameraGetter(CameraGetter getter) { m_cameraGetter = std::move(getter); }

    // Does nothing until the document has been drawn.
    void hitTest(const hyLinear::Point2& pixel, EventType type);
    // Tells the listeners that had hits that they have none.
    void clear();

    // Empties the list if it has a hit that is not on the document.
    void applySubsystemPrecedence(Hits& hits) const;

private:
    struct Key {
        zoGR::HitTestConfig config;
        bool subsystemPrecedence;

        bool operator<(const Key& other) const
        {
            return std::tie(config, subsystemPrecedence) <
                   std::tie(other.config, other.subsystemPrecedence);
        }
    };
    struct Channel {
        HitsSignal signal;
        Hits lastHits;
    };

    Hits findHits(const Key& key, const hyLinear::Point2& pixel, int documentID) const;
    void dropUnheardChannels();

    std::map<Key, Channel> m_channels;
    CameraGetter m_cameraGetter;
};

} // namespace zoDMG
