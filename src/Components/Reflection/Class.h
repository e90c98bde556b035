// A native class as scripts see it: its name, its place among bases and subclasses, and its
// members, which it owns. ExposeClass fills it.
#pragma once

#include "Reflection/Declare.h"
#include "Reflection/MemberTable.h"

#include <functional>

namespace zoRFL {

class Function;
class Iterator;
class Property;
class Signal;

class Class {
public:
    // Whether the object, known to be of the given class, is also of the class that holds the test.
    using CastTest = std::function<bool(void* object, Class* as)>;

    // How an address changes between a class and one of its direct bases.
    struct BaseConversion {
        hy::TypeInfo base;
        void* (*toBase)(void*);
        void* (*fromBase)(void*);
    };

    Class(const std::string& fullName, impl::TypeUtil* typeUtil);
    virtual ~Class();

    impl::TypeUtil* getTypeUtil() const { return m_typeUtil; }
    hy::TypeInfo getType() const { return m_typeUtil->getType(); }
    const std::string& getNamespace() const { return m_namespace; }
    const std::string& getName() const { return m_name; }
    const std::string& getFullName() const { return m_fullName; }

    // Objects of the class may be of subclasses that are not registered.
    bool hasHiddenSubclasses() const { return m_hasHiddenSubclasses; }
    void setHasHiddenSubclasses() { m_hasHiddenSubclasses = true; }

    // Objects of the class are valid only during the call that hands them to a script.
    bool isFragile() const { return m_fragile; }
    void setFragile() { m_fragile = true; }

    const std::vector<Class*>& getBases() const { return m_bases; }
    const std::vector<Class*>& getSubClasses() const { return m_subClasses; }
    void addBase(Class* base) { m_bases.push_back(base); }
    void addSubClass(Class* subClass) { m_subClasses.push_back(subClass); }
    void addCastFunc(CastTest test);

    // A base that has no conversion is taken to be at the object's own address.
    void addBaseConversion(const BaseConversion& conversion);

    bool isA(void* object, Class* as, bool directOnly) const;

    // The address of an object of this class as the type; null unless that is the class or a base.
    void* addressAs(void* object, hy::TypeInfo type) const;

    // The address of an object of this class that is known by its address as a direct base.
    void* addressFromBase(void* object, const Class& base) const;

    // The class's own members.
    const Members<Signal>& getSignals() const { return m_signals.byName(); }
    const Members<Function>& getStaticMethods() const { return m_staticMethods.byName(); }
    const Members<Function>& getMethods() const { return m_methods.byName(); }
    const Members<Property>& getProperties() const { return m_properties.byName(); }
    const Members<Iterator>& getIterators() const { return m_iterators.byName(); }

    // These search the class, then its bases in order, depth first.
    Signal* findSignal(const std::string& name) const;
    Function* findStaticMethod(const std::string& name) const;
    Function* findMethod(const std::string& name) const;
    Property* findProperty(const std::string& name) const;
    Iterator* findIterator(const std::string& name) const;

    void addSignal(Signal* signal);
    void addStaticMethod(const std::string& name, Function* function);
    void addMethod(const std::string& name, Function* function);
    void addProperty(const std::string& name, Property* property);
    void addIterator(const std::string& name, Iterator* iterator);

private:
    template <class T>
    T* findInherited(impl::MemberTable<T> Class::*table, const std::string& name) const;
    const BaseConversion* findConversion(hy::TypeInfo base) const;

    std::string m_namespace;
    std::string m_name;
    std::string m_fullName;
    bool m_hasHiddenSubclasses = false;
    bool m_fragile = false;
    impl::TypeUtil* m_typeUtil;

    std::vector<Class*> m_bases;
    std::vector<Class*> m_subClasses;
    std::vector<CastTest> m_castTests;
    std::vector<BaseConversion> m_conversions;

    impl::MemberTable<Signal> m_signals;
    impl::MemberTable<Function> m_staticMethods;
    impl::MemberTable<Function> m_methods;
    impl::MemberTable<Property> m_properties;
    impl::MemberTable<Iterator> m_iterators;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Class, Unmanaged);
