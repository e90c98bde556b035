// The callbacks that a signal's connections hold.
#pragma once

namespace orvn {

class FunctionBase {
public:
    virtual ~FunctionBase() = default;

    // Whether this calls the given plain function, or a method of the given object.
    virtual bool isGlobalFunction(void*) const { return false; }
    virtual bool isInstance(void*) const { return false; }

protected:
    FunctionBase() = default;
};

class FunctionVoid : public FunctionBase {
public:
    virtual void operator()() = 0;
};

class FunctionVoidGlobal : public FunctionVoid {
public:
    explicit FunctionVoidGlobal(void (*function)()) : m_function(function) {}

    bool isGlobalFunction(void* function) const override
    {
        return function == reinterpret_cast<void*>(m_function);
    }
    void operator()() override { m_function(); }

private:
    void (*m_function)();
};

} // namespace orvn
