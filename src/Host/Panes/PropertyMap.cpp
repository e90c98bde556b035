/*
 * Holds session properties by name and keeps them in a JSON file. The constructor reads the file
 * through get, which creates a property from its definition's default when first asked for it;
 * write stores those created so far, in that order. Values are held as property-list items, which
 * the typed accessors convert.
 */
#include "Panes/PropertyMap.h"

#include "Trellis/PropertyList/Convert.h"
#include "Trellis/PropertyList/JSON.h"
#include "Trellis/SessionProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace zoQ {

bool BoolPty::get() const
{
    // The starting value is the result if the conversion sets nothing.
    bool value = false;
    zoPLST::convert(value, m_item);
    return value;
}

void BoolPty::set(bool value)
{
    m_item = zoPLST::toItem(value);
}

int EnumPty::get() const
{
    double value = 0;
    zoPLST::convert(value, m_item);
    return static_cast<int>(value);
}

void EnumPty::set(int value)
{
    // Stored as a double, the type that get reads back before it cuts the value to an int.
    m_item = zoPLST::toItem(static_cast<double>(value));
}

std::string StringPty::get() const
{
    std::string value;
    zoPLST::convert(value, m_item);
    return value;
}

void StringPty::set(const std::string& value)
{
    m_item = zoPLST::toItem(value);
}

PropertyMap::PropertyMap(QString path) : m_path(std::move(path))
{
    read();
}

// Throws for a name without a definition and for a kind other than the defined one. The reference
// stays valid as names are added, since each property has its own allocation.
Pty& PropertyMap::get(const std::string& name, Kind kind)
{
    auto found = m_properties.find(name);
    if (found == m_properties.end()) {
        const zoSupport::SPty* definition = zoSupport::findSPty(name);
        if (!definition)
            throw std::invalid_argument("There is no session property \"" + name + "\"");
        const Kind defined = definition->type == zoSupport::SPty::Type::Bool   ? Kind::Bool
                             : definition->type == zoSupport::SPty::Type::Enum ? Kind::Enum
                                                                               : Kind::String;
        std::unique_ptr<Pty> property;
        if (defined == Kind::Bool)
            property = std::make_unique<BoolPty>();
        else if (defined == Kind::Enum)
            property = std::make_unique<EnumPty>();
        else
            property = std::make_unique<StringPty>();
        // This is the definition's own default item, so it must not be changed in place; the
        // setters above put a new item there instead.
        property->setItem(
            hy::Reference<zoPLST::Item>(const_cast<zoPLST::Item*>(definition->defaultValue.get())));
        found = m_properties.emplace(name, std::make_pair(defined, std::move(property))).first;
        m_order.push_back(name);
    }
    if (found->second.first != kind)
        throw std::invalid_argument("The session property \"" + name + "\" is of another kind");
    return *found->second.second;
}

void PropertyMap::read()
{
    QFile file(m_path);
    // Without a readable file the map starts empty, and get supplies defaults on demand.
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    const auto stored = zoPLST::asDictionary(
        zoPLST::convertFromJSON(std::string_view(text.constData(), size_t(text.size()))));
    if (!stored)
        return;
    // Only values that still have a definition of the same kind come back.
    for (const auto& [name, item] : *stored) {
        const zoSupport::SPty* definition = zoSupport::findSPty(name);
        if (!definition || !item || item->kind() != definition->defaultValue->kind())
            continue;
        // Must choose as get does, or get would throw here for a kind that does not match.
        Kind kind = definition->type == zoSupport::SPty::Type::Bool   ? Kind::Bool
                    : definition->type == zoSupport::SPty::Type::Enum ? Kind::Enum
                                                                      : Kind::String;
        Pty& property = get(name, kind);
        property.setItem(item);
    }
}

bool PropertyMap::write() const
{
    if (m_path.isEmpty())
        return false;
    auto stored = hy::make<zoPLST::Dictionary>();
    // Entries that read skipped are not in the map, so they drop out of the file here.
    for (const std::string& name : m_order)
        stored->insert(name, m_properties.at(name).second->item());
    std::string text;
    if (!zoPLST::convertToJSON(stored, text, 2))
        return false;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile replaces the old file only on commit, so a failed or short write leaves it as it
    // was. A directory that could not be made shows up as a failed open.
    QSaveFile file(m_path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit();
}

} // namespace zoQ
