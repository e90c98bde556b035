// An allocator for node containers (hy::rbtree, hy::list, hy::map) that takes their nodes from
// blocks, a few nodes at a time, instead of from the heap one by one. It is a speed hint only: the
// containers behave the same with or without it.
//
//     hy::rbtree<Item*, std::less<Item*>, hy::BlockAllocator<Item*>> items;
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace hy {
namespace detail {

// Free nodes, kept by size, and the blocks that they come from. Used by one container at a time,
// as the container itself is; the blocks go when the last allocator that shares them does.
class NodeBlocks {
public:
    explicit NodeBlocks(std::size_t nodesPerBlock) : m_nodesPerBlock(nodesPerBlock) {}
    NodeBlocks(const NodeBlocks&) = delete;
    NodeBlocks& operator=(const NodeBlocks&) = delete;

    void* allocate(std::size_t size)
    {
        Pool& pool = poolFor(size);
        if (!pool.free)
            addBlock(pool);
        return std::exchange(pool.free, pool.free->next);
    }
    void deallocate(void* node, std::size_t size) { release(poolFor(size), node); }

private:
    struct Free {
        Free* next;
    };
    struct Pool {
        std::size_t nodeSize; // bytes, a multiple of the strictest fundamental alignment
        Free* free;
    };

    // A container asks for one or two sizes, so a search is quick.
    Pool& poolFor(std::size_t size)
    {
        constexpr std::size_t kAlignment = alignof(std::max_align_t);
        const std::size_t nodeSize =
            (std::max(size, sizeof(Free)) + kAlignment - 1) / kAlignment * kAlignment;
        for (Pool& pool : m_pools) {
            if (pool.nodeSize == nodeSize)
                return pool;
        }
        return m_pools.push_back({nodeSize, nullptr}), m_pools.back();
    }

    static void release(Pool& pool, void* node) { pool.free = new (node) Free{pool.free}; }

    void addBlock(Pool& pool)
    {
        constexpr std::size_t kUnit = sizeof(std::max_align_t);
        const std::size_t units = (pool.nodeSize * m_nodesPerBlock + kUnit - 1) / kUnit;
        auto* bytes = reinterpret_cast<unsigned char*>(
            m_blocks.emplace_back(new std::max_align_t[units]).get());
        for (std::size_t node = m_nodesPerBlock; node-- > 0;)
            release(pool, bytes + node * pool.nodeSize);
    }

    std::size_t m_nodesPerBlock;
    std::vector<Pool> m_pools;
    std::vector<std::unique_ptr<std::max_align_t[]>> m_blocks;
};

} // namespace detail

template <class T, std::size_t kNodesPerBlock = 10>
class BlockAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    template <class U>
    struct rebind {
        using other = BlockAllocator<U, kNodesPerBlock>;
    };

    BlockAllocator() : m_blocks(std::make_shared<detail::NodeBlocks>(kNodesPerBlock)) {}
    // Declared, so that a move copies too: a moved-from container must still be able to allocate.
    BlockAllocator(const BlockAllocator&) = default;
    BlockAllocator& operator=(const BlockAllocator&) = default;
    // A container's node type shares the blocks of the allocator that the container was given.
    template <class U>
    BlockAllocator(const BlockAllocator<U, kNodesPerBlock>& other) : m_blocks(other.m_blocks)
    {}

    T* allocate(std::size_t count)
    {
        if (!isNode(count))
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(m_blocks->allocate(sizeof(T)));
    }

    void deallocate(T* pointer, std::size_t count)
    {
        if (!isNode(count))
            return std::allocator<T>().deallocate(pointer, count);
        m_blocks->deallocate(pointer, sizeof(T));
    }

    friend bool operator==(const BlockAllocator& a, const BlockAllocator& b)
    {
        return a.m_blocks == b.m_blocks;
    }
    friend bool operator!=(const BlockAllocator& a, const BlockAllocator& b) { return !(a == b); }

private:
    template <class, std::size_t>
    friend class BlockAllocator;

    static constexpr bool isNode(std::size_t count)
    {
        return count == 1 && alignof(T) <= alignof(std::max_align_t);
    }

    std::shared_ptr<detail::NodeBlocks> m_blocks;
};

} // namespace hy
