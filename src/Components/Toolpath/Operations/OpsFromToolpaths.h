// Turns each toolpath into an operation, and frames them with the start and end of the job and of
// each layer.
#pragma once

#include "Toolpath/Operations/OperationFactory.h"
#include "Toolpath/QZFlow/Algorithm.h"

namespace zoTLP {

class OpsFromToolpaths
    : public QZFlow::Algorithm<std::tuple<const Toolpath>, std::tuple<Operation>> {
public:
    explicit OpsFromToolpaths(const OperationFactorySettings& settings) : m_factory(settings) {}

    void prime(QZFlow::Output<Operation> out);
    void iterate(QZFlow::Output<Operation> out);

private:
    void endJob(QZFlow::Output<Operation> out);

    OperationFactory<CommandFactory> m_factory;
    int m_layer = 0;
    bool m_ended = false;
};

// Observes that stage and adds up its filament.
struct CalculateExtrudeLength {
    float* length;

    void operator()(const Operation& op) const { *length += op.filamentLengthConsumed(); }
};

} // namespace zoTLP
