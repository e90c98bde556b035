#include "Slicer/Storage/Exposure.h"

#include "Reflection/Conversions/Callables.h"
#include "Reflection/Conversions/Foundation.h"
#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Slicer/Storage/ReadInterfacePB.h"
#include "Slicer/Storage/WriteInterfacePB.h"
#include "Weft/Storage/EdgeStorage.h"

namespace zoSLC {
namespace {

using orvn::Chunkstore::ReadContext;
using orvn::Chunkstore::Registry;
using orvn::Chunkstore::WriteContext;

void exposeContainers(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Registry> registry(database);
    registry.constructor<>("new");

    zoRFL::ExposeClass<WriteContext> writer(database);
    writer.constructor<>("new");
    writer.method("open",
                  [](WriteContext& self, const std::string& path) { return self.open(path); });
    writer.method("run", &WriteContext::run);
    writer.method("close", &WriteContext::close);

    // The registry must outlive the context.
    zoRFL::ExposeClass<ReadContext> reader(database);
    reader.staticMethod("new", [](Registry* registry) { return new ReadContext(*registry); })
        ->markConstructor();
    reader.method("open",
                  [](ReadContext& self, const std::string& path) { return self.open(path); });
    reader.method("run", &ReadContext::run);
    reader.method("close", &ReadContext::close);
    reader.method("registry", [](ReadContext& self) { return &self.registry(); });
}

void exposeObjects(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Slicing> slicing(database);
    slicing.propertyGet("numSlices", &Slicing::numSlices);

    zoRFL::ExposeClass<SupportRegions> regions(database);
    regions.propertyGet("empty", &SupportRegions::empty);

    zoRFL::ExposeClass<SupportStructureGraph> graph(database);
    graph.propertyGet("nodeCount", &SupportStructureGraph::nodeCount);
    graph.propertyGet("arcCount", &SupportStructureGraph::arcCount);
}

} // namespace

void initializeReflection(zoRFL::Database* database)
{
    exposeContainers(database);
    exposeObjects(database);

    zoRFL::ExposeFunction(database, "zoSLC")
        .function("registerMessages", [](Registry* registry) { registerMessages(*registry); })
        .function("writeSlicing",
                  [](WriteContext* context, Slicing* slicing) { writeSlicing(*context, slicing); })
        .function("addSlicingCallback",
                  [](ReadContext* context, std::function<void(hy::Reference<Slicing>)> callback) {
                      addSlicingCallback(*context, std::move(callback));
                  })
        .function("writeSupportRegions",
                  [](WriteContext* context, SupportRegions* regions) {
                      writeSupportRegions(*context, regions);
                  })
        .function(
            "addSupportRegionsCallback",
            [](ReadContext* context, std::function<void(hy::Reference<SupportRegions>)> callback) {
                addSupportRegionsCallback(*context, std::move(callback));
            })
        .function("writeSupportGraph",
                  [](WriteContext* context, SupportStructureGraph* graph) {
                      writeSupportGraph(*context, graph);
                  })
        .function("addSupportGraphCallback",
                  [](ReadContext* context,
                     std::function<void(hy::Reference<SupportStructureGraph>)> callback) {
                      addSupportGraphCallback(*context, std::move(callback));
                  });
    // Support regions refer to the mesh library's edge chains and boundaries.
    zoRFL::ExposeFunction(database, "zoWFT").function("registerMessages", [](Registry* registry) {
        zoWFT::registerMessages(*registry);
    });
}

} // namespace zoSLC
