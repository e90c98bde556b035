// Does random things to a manager, and the same to a model that simply copies every state, so that
// the two can be compared after every step.
#pragma once

#include "Transaction/Node.h"
#include "Transaction/Serialization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

// The model is a plain map of contents. A copy is put aside for each open level and beside each
// held state, and undoing or rolling puts such a copy back. An edit has to reach both the manager
// and the model, or expectAgreement fails.
class RandomEditor {
public:
    // Snapshots come from `factory` when one is given.
    RandomEditor(unsigned seed, bool withChecksum,
                 hy::Reference<zoTXN::SerializationFactory> factory = nullptr)
        : m_world(withChecksum), m_random(seed)
    {
        m_manager.setSerializationFactory(std::move(factory));
        m_world.transact([&] { create(); });
        // Nothing links to the root, so this manual reference keeps it alive until
        // dropHistoryAndNodes gives it back.
        m_world.nodes[kRoot]->ref();
        hold(m_manager.getCurrentState());
    }

    void step()
    {
        // With no level open, 0 to 5 releases a state, 6 to 44 rolls and the rest starts a level,
        // so edits happen inside a transaction. With a level open, 6 to 11 nests another, 12 to 31
        // commits, 32 to 34 aborts, 35 to 37 rolls back, and from 38 on the nodes are edited.
        const unsigned choice = m_random() % 100;
        if (choice < 6)
            releaseState();
        else if (m_levels.empty() && choice < 45)
            roll();
        else if (m_levels.empty() || choice < 12)
            start();
        else if (choice < 32)
            commit();
        else if (choice < 38)
            undoLevel(choice < 35);
        else if (choice < 56)
            create();
        else if (choice < 72)
            changeValue();
        else if (choice < 92)
            changeLink();
        else
            destroy();
    }

    void expectAgreement() const
    {
        Contents actual;
        for (const auto& [id, node] : m_world.nodes) {
            // Nodes kept for undo are still in the map. They are no part of the model, but must
            // have been cleared.
            if (node->isTxnExtant())
                actual[id] = {node->value(), node->link() ? node->link()->id : 0};
            else
                EXPECT_TRUE(node->value() == -1 && !node->link()) << "not cleared: " << id;
        }
        EXPECT_EQ(actual, m_model);
    }

    const zoTXN::Manager& manager() const { return m_manager; }

    // With only the current state left, nothing may be kept for undo.
    void releaseAllStates()
    {
        // Levels are closed first because the outermost commit may add another held state.
        while (!m_levels.empty())
            commit();
        while (!m_held.empty())
            releaseState();
        EXPECT_EQ(m_world.nodes.size(), m_model.size());
        EXPECT_EQ(m_manager.getMemoryOverhead(), 0u);
    }

    void dropHistoryAndNodes()
    {
        // Stops at random, so clear() is also tried with levels still open. The current contents
        // must survive it either way.
        while (!m_levels.empty() && m_random() % 2)
            commit();
        m_manager.clear();
        EXPECT_EQ(m_world.nodes.size(), m_model.size());
        m_world.nodes[kRoot]->unref();
        // Starts from the beginning each time, since destroying one node can erase others further
        // along its chain.
        while (!m_world.nodes.empty())
            m_world.nodes.begin()->second->txnDestroy();
    }

private:
    static constexpr int kRoot = 1;

    // The value and the link (0 for none) of every extant node, by id.
    using Contents = std::map<int, std::pair<int, int>>;

    // The root is never destroyed, so the model is not empty and the remainder is defined.
    int pickNode() { return std::next(m_model.begin(), m_random() % m_model.size())->first; }

    bool isLinkedTo(int id) const
    {
        return std::any_of(m_model.begin(), m_model.end(),
                           [&](const auto& entry) { return entry.second.second == id; });
    }

    void dropFromModelIfUnlinked(int id)
    {
        // Follows the chain as the manager does. If 2 links to 5 and 5 to 7, with no other links,
        // dropping 2 drops 5 and then 7, and the 0 behind 7 ends the loop. A node that something
        // else links to stops it early.
        while (id != 0 && !isLinkedTo(id))
            id = m_model.extract(id).mapped().second;
    }

    void hold(hy::Reference<zoTXN::State> state) { m_held.emplace_back(state, m_model); }

    void releaseState()
    {
        if (!m_held.empty())
            m_held.erase(m_held.begin() + m_random() % m_held.size());
    }

    void roll()
    {
        if (m_held.empty())
            return;
        const auto& [state, contents] = m_held[m_random() % m_held.size()];
        m_manager.rollToState(state);
        EXPECT_EQ(m_manager.getCurrentState(), state);
        m_model = contents;
    }

    void start()
    {
        m_manager.startTransaction();
        m_levels.push_back(m_model);
    }

    void commit()
    {
        const hy::Reference<zoTXN::State> state = m_manager.commitTransaction();
        m_levels.pop_back();
        // Inner commits merge into the level around them and yield no state.
        EXPECT_EQ(static_cast<bool>(state), m_levels.empty());
        // About a quarter of the states are let go at once, which exercises their removal from the
        // history.
        if (state && m_random() % 4 != 0)
            hold(state);
    }

    void undoLevel(bool close)
    {
        // A rollback leaves the level open, so its copy stays on the stack for the next undo. An
        // abort removes both.
        m_model = m_levels.back();
        if (close) {
            m_manager.abortTransaction();
            m_levels.pop_back();
        } else {
            m_manager.rollbackTransaction();
        }
    }

    void create() { m_model[(new Node(m_world))->id] = {0, 0}; }

    void changeValue()
    {
        const int id = pickNode();
        // The inner assignment updates the model and passes the same number on to the node.
        m_world.nodes[id]->setValue(m_model[id].first = m_random() % 1000);
    }

    // Links lead to newer nodes only, so there are no cycles. Unlinking destroys whole chains.
    void changeLink()
    {
        const int id = pickNode();
        const int other = pickNode();
        m_world.nodes[id]->setLink(other > id ? m_world.nodes[other] : nullptr);
        // The new link is stored before the old target is checked, so linking again to the same
        // node does not drop it from the model.
        dropFromModelIfUnlinked(std::exchange(m_model[id].second, other > id ? other : 0));
    }

    void destroy()
    {
        const int id = pickNode();
        // The root must stay for pickNode, and the model cannot express a link to a destroyed
        // node.
        if (id == kRoot || isLinkedTo(id))
            return;
        m_world.nodes[id]->txnDestroy();
        dropFromModelIfUnlinked(id);
    }

    // The order of members matters: the manager reference needs the world first, and the held
    // states, declared last, are released before the manager goes.
    World m_world;
    zoTXN::Manager& m_manager = m_world.manager;
    std::mt19937 m_random;
    Contents m_model;
    std::vector<Contents> m_levels; // the model at the start of each open level
    std::vector<std::pair<hy::Reference<zoTXN::State>, Contents>> m_held;
};
