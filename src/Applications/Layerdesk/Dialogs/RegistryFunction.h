// A function of the scripts, as a slot needs it: a name without a function, an error and a missing
// result all go to the database's error handler, and the caller learns only that the call failed.
#pragma once

#include "Panes/Registry.h"

#include <optional>

namespace zoQ {

class RegistryFunction {
public:
    // Looks the name up, once.
    explicit RegistryFunction(const char* name);

    // Reports it when the name holds no function.
    bool exists() const;

    // True when the function ran to its end. Its results are dropped.
    template <class... Args>
    bool run(Args&&... args) const
    {
        return call(std::forward<Args>(args)...) != nullptr;
    }

    // The function's one result, which must be a T and not nil.
    template <class T, class... Args>
    std::optional<T> ask(Args&&... args) const
    {
        std::unique_ptr<zoRFL::Stack> results = call(std::forward<Args>(args)...);
        if (!results)
            return std::nullopt;
        try {
            return resultOf(std::move(results)).as<T>();
        } catch (const zoRFL::Exception& error) {
            report(error.getMessage());
            return std::nullopt;
        }
    }

private:
    template <class... Args>
    std::unique_ptr<zoRFL::Stack> call(Args&&... args) const
    {
        if (!exists())
            return nullptr;
        return zoRFL::Callback(m_function)(std::forward<Args>(args)...);
    }

    static zoRFL::Value resultOf(std::unique_ptr<zoRFL::Stack> results);
    void report(const std::string& problem) const;

    std::string m_name;
    hy::Reference<zoRFL::Function> m_function;
};

} // namespace zoQ
