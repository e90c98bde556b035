// One aspect of a document object, such as its placement or its mesh, and the news of its changes.
#pragma once

namespace zoDMD {

class Attribute;
class Object;

class Modification {
public:
    explicit Modification(Attribute* attribute) : m_attribute(attribute) {}
    virtual ~Modification() = default;

    Attribute* attribute() const { return m_attribute; }

private:
    Attribute* m_attribute;
};

// The modification that an attribute of class T sends.
template <class T>
class TypedMod : public Modification {
public:
    explicit TypedMod(T* attribute) : Modification(attribute) {}
};

class Attribute {
public:
    explicit Attribute(Object& owner) : m_owner(owner) {}
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;
    virtual ~Attribute() = default;

    Object* owner() const { return &m_owner; }

protected:
    // Tells the owner's listeners.
    void notify(const Modification& modification) const;

private:
    Object& m_owner;
};

} // namespace zoDMD
