/*
 * Runs one visibility test for each channel, that is, for each pair of configuration and
 * precedence flag with a listener. hitTest() compares the new records with the channel's last ones
 * and signals only a difference, then deletes the channels that nobody hears. Document hits are
 * told from others by the draw id of the published document draw.
 */
#include "Sceneview/Selection/DocumentHitTester.h"

#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Trellis/Debug.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

namespace {

constexpr zoSupport::DebugPrint print("DocumentHitTester", zoSupport::DebugCode::Selection);

int documentDrawID()
{
    const auto* draw = zoSupport::ci().find<DocumentDraw>();
    return draw ? draw->getID() : DocumentDraw::kNoID;
}

// Passes the items of one draw id that `filter` passes.
hy::Reference<zoGR::HitFilter> restrictedTo(int drawID, hy::Reference<zoGR::HitFilter> filter)
{
    const auto ofDocument = hy::make<zoGR::DrawItemPropertyHitFilter>();
    ofDocument->setDrawID(drawID);
    const auto both = hy::make<zoGR::ComposingHitFilter>();
    both->add(ofDocument);
    both->add(std::move(filter));
    return both;
}

} // namespace

// The document's camera is asked for at each test and not here, so a later test sees the camera as
// it is then.
DocumentHitTester::DocumentHitTester() : m_cameraGetter([] { return documentCamera(); }) {}

DocumentHitTester::HitsSignal* DocumentHitTester::sigHitsChanged(const zoGR::HitTestConfig& config,
                                                                 bool subsystemPrecedence)
{
    // Makes the channel if it is new. The map's nodes do not move, so the pointer stays good while
    // other channels come and go, until this one is dropped.
    return &m_channels[{config, subsystemPrecedence}].signal;
}

void DocumentHitTester::hitTest(const hyLinear::Point2& pixel, EventType type)
{
    const int documentID = documentDrawID();
    if (documentID == DocumentDraw::kNoID)
        return;

    for (auto& [key, channel] : m_channels) {
        if (!channel.signal.hasConnections())
            continue;
        const Hits hits = findHits(key, pixel, documentID);
        if (zoGR::equivalent(hits, channel.lastHits)) {
            print("Same hit records, (%d records)", int(hits.size()));
            continue;
        }
        // Stored before the send, so that a listener that calls clear() finds the records it has
        // just been told of.
        channel.lastHits = hits;
        print("Document hit test records changed (have %d).", int(hits.size()));
        channel.signal.send(hits, type);
    }
    // Waits until the loop is over, because a listener may disconnect during a send while the loop
    // still stands on its channel.
    dropUnheardChannels();
}

void DocumentHitTester::clear()
{
    for (auto& [key, channel] : m_channels) {
        // The records are emptied before the send, so a second clear() sends nothing, and the next
        // test that hits something signals it even if it is the same as before.
        if (!std::exchange(channel.lastHits, {}).empty())
            channel.signal.send({}, EventType::Leave);
    }
}

void DocumentHitTester::applySubsystemPrecedence(Hits& hits) const
{
    const auto isForeign = [id = documentDrawID()](const auto& hit) { return hit.drawID != id; };
    if (std::any_of(hits.begin(), hits.end(), isForeign))
        hits.clear();
}

DocumentHitTester::Hits DocumentHitTester::findHits(const Key& key, const hyLinear::Point2& pixel,
                                                    int documentID) const
{
    zoGR::HitTestConfig config = key.config;
    // Without precedence, foreign items are filtered out during the test. With it they have to
    // stay in, since a foreign hit is what empties the list afterwards.
    if (!key.subsystemPrecedence)
        config.itemFilter = restrictedTo(documentID, config.itemFilter);

    Hits hits;
    zoGR::visibilityTest(*zoSupport::ci().find<zoGR::DrawSystem>(), m_cameraGetter(), pixel, config,
                         hits);
    if (key.subsystemPrecedence)
        applySubsystemPrecedence(hits);
    return hits;
}

void DocumentHitTester::dropUnheardChannels()
{
    for (auto entry = m_channels.begin(); entry != m_channels.end();) {
        const Channel& channel = entry->second;
        if (channel.signal.hasConnections()) {
            ++entry;
            continue;
        }
        if (!channel.lastHits.empty())
            print("Document hit test records cleared - no clients.");
        entry = m_channels.erase(entry);
    }
}

} // namespace zoDMG
