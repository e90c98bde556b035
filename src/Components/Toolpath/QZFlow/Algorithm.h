// What a stream node runs.
//
//     struct Twice : QZFlow::Algorithm<std::tuple<const int>, std::tuple<int>> {
//         void iterate(QZFlow::Output<int> out)
//         {
//             if (!atEnd())
//                 *out++ = 2 * next();
//         }
//     };
//
// `iterate` takes one Output for each output type. A call that appends nothing to an output ends
// that stream, so while input remains it appends to every output, and afterwards never again. An
// algorithm may also have a `prime` of the same form, which runs once before the first `iterate`.
#pragma once

#include "Toolpath/QZFlow/IteratorProxy.h"
#include "Toolpath/QZFlow/ObservedIterator.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace QZFlow {

template <class InputTuple, class OutputTuple>
struct Algorithm;

template <class... In, class... Out>
struct Algorithm<std::tuple<In...>, std::tuple<Out...>> {
    using Outputs = std::tuple<Out...>;

    std::tuple<Util::IteratorProxy<In>...> begins; // where each input is being read
    std::tuple<Util::IteratorProxy<In>...> ends;
    bool active = false; // upstream of the final consumer; only then does it hold any items

    template <std::size_t I = 0>
    auto& input()
    {
        return std::get<I>(begins);
    }

    template <std::size_t I = 0>
    const auto& inputEnd() const
    {
        return std::get<I>(ends);
    }

    template <std::size_t I = 0>
    bool atEnd() const
    {
        return std::get<I>(begins) == std::get<I>(ends);
    }

    // Takes the current item and advances, which may run the nodes upstream.
    template <std::size_t I = 0>
    auto next()
    {
        auto item = input<I>().take();
        ++input<I>();
        return item;
    }

    // Reads an input to its end, so that this algorithm keeps none of its items alive.
    template <std::size_t I = 0>
    void drain()
    {
        while (!atEnd<I>())
            ++input<I>();
    }
};

// One item in, one item out. The result is appended before the input advances.
template <class In, class Out>
class FunctionAlgorithm : public Algorithm<std::tuple<const In>, std::tuple<Out>> {
public:
    explicit FunctionAlgorithm(std::function<Out(In)> function) : m_function(std::move(function)) {}

    void iterate(Output<Out> out)
    {
        if (this->atEnd())
            return;
        *out++ = m_function(this->input().take());
        ++this->input();
    }

private:
    std::function<Out(In)> m_function;
};

// The constructor arguments of an algorithm whose node is about to be built.
template <class Algo, class ArgumentTuple>
struct AlgorithmFactoryImpl {
    ArgumentTuple arguments;

    std::unique_ptr<Algo> make() &&
    {
        return std::apply(
            [](auto&&... args) {
                return std::make_unique<Algo>(std::forward<decltype(args)>(args)...);
            },
            std::move(arguments));
    }
};

// Temporaries are moved in; lvalues are kept by reference until the node is built.
template <class Algo, class... Args>
AlgorithmFactoryImpl<Algo, std::tuple<Args...>> AlgoFactory(Args&&... args)
{
    return {std::tuple<Args...>(std::forward<Args>(args)...)};
}

} // namespace QZFlow
