#include "Reflection/Exposures/BuiltinTypes.h"

#include "Reflection/ExposeClass.h"
#include "Reflection/Property.h"

namespace zoRFL {

void exposeBuiltinTypes(Database* database)
{
    ExposeClass<Class> cls(database);
    cls.propertyGet("namespace", &Class::getNamespace);
    cls.propertyGet("name", &Class::getName);
    cls.propertyGet("fullName", &Class::getFullName);
    cls.iterator("bases", &Class::getBases);
    cls.iterator("signals", &Class::getSignals);
    cls.iterator("staticMethods", &Class::getStaticMethods);
    cls.iterator("methods", &Class::getMethods);
    cls.iterator("properties", &Class::getProperties);
    cls.iterator("iterators", &Class::getIterators);
    cls.propertyGet("hasHiddenSubclasses", &Class::hasHiddenSubclasses);
    cls.propertyGet("fragile", &Class::isFragile);

    ExposeClass<Database> registry(database);
    registry.iterator("namespaces", &Database::getNamespaces);
    registry.method("getClass",
                    [](Database& self, Object object) { return self.getClass(object); });

    ExposeClass<Function> function(database);
    function.getClass()->setHasHiddenSubclasses();
    function.propertyGet("signature", &Function::getSignature);

    ExposeClass<Iterator> iterator(database);
    iterator.getClass()->setHasHiddenSubclasses();
    iterator.propertyGet("initializer", &Iterator::getInitializer);
    iterator.propertyGet("dereference", &Iterator::getDereference);

    ExposeClass<IteratorState> state(database);
    state.getClass()->setHasHiddenSubclasses();

    ExposeClass<Namespace> scope(database);
    scope.propertyGet("name", &Namespace::getName);
    scope.iterator("functions", &Namespace::getFunctions);
    scope.iterator("classes", &Namespace::getClasses);

    ExposeClass<Property> property(database);
    property.propertyGet("getter", &Property::getGetter);
    property.propertyGet("setter", &Property::getSetter);
    property.propertyGet("typeName", &Property::getTypeName);

    ExposeClass<Signal> signal(database);
    signal.getClass()->setHasHiddenSubclasses();

    const ExposeClass<Stack> stack(database);
}

} // namespace zoRFL
