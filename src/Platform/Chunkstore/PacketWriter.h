// Writes one array of an object as chunk messages of at most kChunkSize elements, each headed by
// the owner's reference number, the index of its first element and its count. An empty array
// writes nothing.
//
// The array is walked where it lives when the writer runs: it must not change after queueing.
#pragma once

#include "Chunkstore/Chunkstore.pb.h"
#include "Chunkstore/WriteContext.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace orvn::Chunkstore {

constexpr size_t kChunkSize = 1024; // elements

// What the chunk writer and its fill function share. One message serves every chunk.
template <class Message, class Iterator>
struct PacketWriterState {
    Iterator begin{};
    Iterator end{};
    uint32_t count = 0;
    uint32_t first = 0;
    Message packet;
};

template <class Message, class Iterator>
class PacketWriter {
public:
    using State = PacketWriterState<Message, Iterator>;
    // Sizes the packet's columns to the state's count and stores the elements from begin to end.
    using Fill = std::function<void(State&)>;

    PacketWriter(const void* owner, Iterator begin, size_t total, Fill fill)
        : m_owner(owner), m_state(std::make_shared<State>()), m_fill(std::move(fill)),
          m_next(begin), m_total(total), m_remaining(total)
    {}

    void operator()(WriteContext& context, int, bool& more)
    {
        if (m_remaining == 0) {
            more = false;
            return;
        }
        const size_t count = std::min(m_remaining, kChunkSize);
        State& state = *m_state;
        state.begin = m_next;
        state.end = std::next(m_next, count);
        state.count = uint32_t(count);
        state.first = uint32_t(m_written);

        state.packet.Clear();
        ChunkstorePB::Packet* header = state.packet.mutable_packet();
        header->set_owner(context.ref(m_owner));
        header->set_first(uint32_t(m_written));
        header->set_count(uint32_t(count));
        m_fill(state);
        context.writeMessage(state.packet);

        m_next = state.end;
        m_remaining -= count;
        m_written += count;
    }

private:
    const void* m_owner;
    std::shared_ptr<State> m_state;
    Fill m_fill;
    Iterator m_next;
    size_t m_total;
    size_t m_remaining;
    size_t m_written = 0;
};

// Queues a chunk writer over `count` elements from `begin`.
template <class Message, class Iterator>
void addPacketWriter(WriteContext& context, const void* owner, Iterator begin, size_t count,
                     typename PacketWriter<Message, Iterator>::Fill fill)
{
    context.addWriter(PacketWriter<Message, Iterator>(owner, begin, count, std::move(fill)));
}

} // namespace orvn::Chunkstore
