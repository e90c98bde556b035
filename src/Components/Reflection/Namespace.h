// A node of the registry's name tree. It owns the functions, classes and namespaces added to it.
#pragma once

#include "Reflection/Declare.h"
#include "Reflection/MemberTable.h"

namespace zoRFL {

class Class;
class Function;

class Namespace {
public:
    explicit Namespace(std::vector<std::string> components);
    ~Namespace();

    const std::string& getName() const { return m_name; }
    const std::string& getShortName() const { return m_shortName; }
    const std::vector<std::string>& getNameComponents() const { return m_components; }

    const Members<Function>& getFunctions() const { return m_functions.byName(); }
    const Members<Class>& getClasses() const { return m_classes.byName(); }
    const Members<Namespace>& getNamespaces() const { return m_namespaces.byName(); }

    Function* findFunction(const std::string& name) const { return m_functions.find(name); }
    Class* findClass(const std::string& name) const { return m_classes.find(name); }
    Namespace* findNamespace(const std::string& name) const { return m_namespaces.find(name); }

    void addFunction(const std::string& name, Function* function);
    void addClass(Class* cls);
    void addNamespace(Namespace* child);

private:
    std::vector<std::string> m_components;
    std::string m_name;
    std::string m_shortName;
    impl::MemberTable<Function> m_functions;
    impl::MemberTable<Class> m_classes;
    impl::MemberTable<Namespace> m_namespaces;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Namespace, Unmanaged);
