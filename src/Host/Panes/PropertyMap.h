// The session properties: typed settings of the user that last from run to run. A property that is
// asked for and missing is made from its definition; the map is read at start-up and written on
// request, as a JSON file in the user's configuration folder.
#pragma once

#include "Trellis/PropertyList/Item.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zoQ {

class Pty {
public:
    virtual ~Pty() = default;
    // The value, as a property-list item of the property's kind.
    hy::Reference<zoPLST::Item> item() const { return m_item; }
    void setItem(hy::Reference<zoPLST::Item> item) { m_item = std::move(item); }

protected:
    hy::Reference<zoPLST::Item> m_item;
};

class BoolPty : public Pty {
public:
    bool get() const;
    void set(bool value);
};

// An enumerated property holds one integer of a fixed set.
class EnumPty : public Pty {
public:
    int get() const;
    void set(int value);
};

class StringPty : public Pty {
public:
    std::string get() const;
    void set(const std::string& value);
};

class PropertyMap {
public:
    // Reads the file, if there is one; an unreadable file leaves the map empty.
    explicit PropertyMap(QString path = {});

    size_t size() const { return m_order.size(); }
    const std::string& nameAt(size_t index) const { return m_order[index]; }
    bool contains(const std::string& name) const { return m_properties.count(name) != 0; }

    // Throws std::invalid_argument for a name without definition or of another kind.
    template <class T>
    T& getPty(const std::string& name)
    {
        return static_cast<T&>(get(name, kindOf<T>()));
    }

    // Written beside the old file and renamed when complete. False when that failed.
    bool write() const;
    const QString& path() const { return m_path; }

private:
    enum class Kind { Bool, Enum, String };

    template <class T>
    static Kind kindOf()
    {
        if constexpr (std::is_same_v<T, BoolPty>)
            return Kind::Bool;
        else if constexpr (std::is_same_v<T, EnumPty>)
            return Kind::Enum;
        else
            return Kind::String;
    }

    Pty& get(const std::string& name, Kind kind);
    void read();

    QString m_path;
    std::map<std::string, std::pair<Kind, std::unique_ptr<Pty>>> m_properties;
    std::vector<std::string> m_order;
};

} // namespace zoQ
