// Registers a declared class (see Declare.h) and its members, a line for each:
//
//     zoRFL::ExposeClass<Printer> printer(database);
//     printer.addBase<Printer, Device>();
//     printer.constructor<std::string>("new");
//     printer.method("home", &Printer::home);
//     printer.method("isHot", [](const Printer& self) { return self.temperature() > 50; });
//     printer.property("name", &Printer::name, &Printer::setName);
//     printer.propertyGet("nozzleCount", &Printer::nozzleCount);
//     printer.iterator("nozzles", &Printer::nozzles);
//     printer.signal("onDone", &Printer::sigDone);
//     printer.staticMethod("discover", &Printer::discover)->markSlow(true);
//
// Wherever a member pointer is taken, a function or lambda will do whose first parameter is the
// object, by pointer or by reference. It is never called with a null object.
#pragma once

#include "Reflection/Binding/IteratorStateT.h"
#include "Reflection/Binding/SignalBridge.h"
#include "Reflection/Database.h"
#include "Reflection/Value.h"

#include <string_view>

namespace zoRFL {

// The part that does not depend on the class. What is added belongs to the database.
class ExposeClassBase {
public:
    ExposeClassBase(Database* database, Class* cls);

    Class* getClass() const { return m_class; }
    Function* getLastFunction() const { return m_lastFunction; }

    // The base may be registered later, or never.
    void addBase(const std::string& baseFullName, Class::CastTest test);

    template <class Derived, class Base>
    void addBase();

    void addStaticMethod(std::string_view name, Function* function);
    void addMethod(std::string_view name, Function* function);
    void addProperty(std::string_view name, Function* getter, Function* setter);
    void addIterator(std::string_view name, Function* initializer, Function* dereference);
    void addSignal(Signal* signal);

protected:
    ExposeClassBase(Database* database, const char* fullName, impl::TypeUtil* typeUtil);

    Database* database() const { return m_database; }

private:
    Database* m_database;
    Function* m_lastFunction = nullptr;
    Class* m_class;
};

template <class T>
class ExposeClass : public ExposeClassBase {
public:
    explicit ExposeClass(Database* database)
        : ExposeClassBase(database, impl::Declaration<T>::kFullName,
                          impl::TypedTypeUtil<T>::instance())
    {}

    // A static method that makes a T from these parameters. The script owns a Deletable result.
    template <class... Parameters>
    Function* constructor(std::string_view name)
    {
        Function* const function = staticMethod(name, &construct<Parameters...>);
        function->markConstructor();
        return function;
    }

    template <class Target>
    Function* staticMethod(std::string_view name, Target target)
    {
        Function* const function = impl::wrapFunction(database(), std::move(target));
        addStaticMethod(name, function);
        return function;
    }

    template <class Target>
    Function* method(std::string_view name, Target target)
    {
        addMethod(name, wrapMethod(std::move(target)));
        return getLastFunction();
    }

    template <class Getter, class Setter>
    void property(std::string_view name, Getter getter, Setter setter)
    {
        addProperty(name, wrapMethod(std::move(getter)), wrapMethod(std::move(setter)));
    }

    // A data member that scripts read and assign.
    template <class Field, class Owner>
    void property(std::string_view name, Field Owner::*field)
    {
        property(name, field, [field](T& self, const Field& value) { self.*field = value; });
    }

    template <class Getter>
    void propertyGet(std::string_view name, Getter getter)
    {
        addProperty(name, wrapMethod(std::move(getter)), nullptr);
    }

    // The getter gives a vector, a map or a set: a reference to the object's own, or a new one.
    template <class Getter>
    void iterator(std::string_view name, Getter getter)
    {
        using Method = impl::Method<T, Getter>;
        using State = impl::IteratorStateT<typename Method::Result>;

        auto start = [database = database(), getter](T& self) {
            return hy::Reference<IteratorState>(
                new State(database->resolve(Object(&self)),
                          std::invoke(getter, passAs(typename Method::Receiver(), self))));
        };
        addIterator(name, wrapMethod(start), impl::wrapFunction(database(), &State::dereference));
    }

    // The getter is a pointer to the signal member, or gives a reference to it. The script
    // function receives the signal's arguments, or what the adaptor makes of them.
    template <class Getter, class Adaptor = impl::Identity>
    void signal(std::string_view name, Getter getter, Adaptor adaptor = {})
    {
        addSignal(new Signal(std::string(name), new impl::SignalConnectionFtyT<T, Getter, Adaptor>(
                                                    database(), std::move(getter), adaptor)));
    }

private:
    template <class... Parameters>
    static T* construct(Parameters... arguments)
    {
        return new T(std::forward<Parameters>(arguments)...);
    }

    template <class Target>
    Function* wrapMethod(Target target) const
    {
        return impl::wrapMethod<T>(database(), std::move(target));
    }
};

template <class Derived, class Base>
void ExposeClassBase::addBase()
{
    // Without run-time type information nothing tells that a Base is a Derived.
    constexpr auto fromBase = []([[maybe_unused]] void* object) -> void* {
        if constexpr (std::is_polymorphic_v<Base>)
            return dynamic_cast<Derived*>(static_cast<Base*>(object));
        else
            return nullptr;
    };
    constexpr auto toBase = [](void* object) -> void* {
        Base* const base = static_cast<Derived*>(object);
        return base;
    };
    m_class->addBaseConversion({typeid(Base), toBase, fromBase});
    addBase(impl::Declaration<Base>::kFullName, [=](void* object, Class* as) {
        return object && as->getType() == hy::TypeInfo(typeid(Base)) && fromBase(object);
    });
}

} // namespace zoRFL
