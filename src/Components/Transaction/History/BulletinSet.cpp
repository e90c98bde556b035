#include "Transaction/History/BulletinSet.h"

#include "Transaction/Object.h"

#include <algorithm>

namespace zoTXN {

hy::Reference<Bulletin> BulletinSet::findBulletin(Object* object) const
{
    const auto found = m_bulletins.find(object);
    return found == m_bulletins.end() ? nullptr : found->second;
}

std::vector<hy::Reference<Bulletin>> BulletinSet::getBulletins() const
{
    std::vector<hy::Reference<Bulletin>> bulletins;
    bulletins.reserve(m_bulletins.size());
    for (const auto& [object, bulletin] : m_bulletins)
        bulletins.push_back(bulletin);
    std::sort(bulletins.begin(), bulletins.end(), [](const auto& a, const auto& b) {
        return std::less<Object*>()(a->getObject(), b->getObject());
    });
    return bulletins;
}

void BulletinSet::addBulletin(hy::Reference<Bulletin> bulletin)
{
    Object* object = bulletin->getObject();
    if (m_bulletins.insert_or_assign(object, std::move(bulletin)).second)
        object->m_namedIn.push_back(this);
}

void BulletinSet::removeBulletin(Object* object)
{
    if (m_bulletins.erase(object) > 0)
        stopNaming(object);
}

void BulletinSet::clearBulletins()
{
    for (const auto& [object, bulletin] : m_bulletins)
        stopNaming(object);
    m_bulletins.clear();
}

bool BulletinSet::anyNames(const Object* object)
{
    return !object->m_namedIn.empty();
}

void BulletinSet::removeFromAll(Object* object)
{
    for (BulletinSet* set : std::exchange(object->m_namedIn, {}))
        set->m_bulletins.erase(object);
}

void BulletinSet::stopNaming(Object* object)
{
    std::vector<BulletinSet*>& sets = object->m_namedIn;
    sets.erase(std::find(sets.begin(), sets.end(), this));
}

} // namespace zoTXN
