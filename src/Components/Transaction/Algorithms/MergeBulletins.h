// Joins the bulletins of two consecutive transactions into those of one that does both.
#pragma once

namespace zoTXN {

class BulletinSet;
class DeletionBatch;

enum class MergeOption { MergeInEffect, MergeRolledBack };

class MergeBulletins {
public:
    // Objects that the older set created and the newer destroyed go to `batch`.
    explicit MergeBulletins(DeletionBatch& batch) : m_batch(batch) {}

    // Leaves the result in `older`, and `newer` empty.
    void operator()(BulletinSet& older, BulletinSet& newer, MergeOption option) const;

private:
    DeletionBatch& m_batch;
};

} // namespace zoTXN
