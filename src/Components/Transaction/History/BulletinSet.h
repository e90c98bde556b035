// The bulletins of one transaction, or of one level of it: at most one for each object.
#pragma once

#include "Transaction/History/Bulletin.h"

#include <unordered_map>
#include <vector>

namespace zoTXN {

// Every object knows the sets that name it, so none is left naming an object that is gone.
class BulletinSet {
public:
    BulletinSet() = default;
    BulletinSet(const BulletinSet&) = delete;
    BulletinSet& operator=(const BulletinSet&) = delete;
    ~BulletinSet() { clearBulletins(); }

    bool empty() const { return m_bulletins.empty(); }
    hy::Reference<Bulletin> findBulletin(Object* object) const;

    // In the order of their objects' addresses. A copy, so that the set may change during a walk.
    std::vector<hy::Reference<Bulletin>> getBulletins() const;

    // Both take the place of any bulletin for the same object.
    void addBulletin(hy::Reference<Bulletin> bulletin);
    void replaceBulletin(hy::Reference<Bulletin> bulletin) { addBulletin(std::move(bulletin)); }

    void removeBulletin(Object* object);
    void clearBulletins();

    static bool anyNames(const Object* object);
    static void removeFromAll(Object* object);

private:
    void stopNaming(Object* object);

    std::unordered_map<Object*, hy::Reference<Bulletin>> m_bulletins;
};

} // namespace zoTXN
