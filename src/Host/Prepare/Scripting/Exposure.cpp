#include "Prepare/Scripting/Exposure.h"

#include "Prepare/Failure.h"
#include "Prepare/Jobs/Inputs.h"
#include "Prepare/Jobs/PrinterLimits.h"
#include "Prepare/Layout/Arrange.h"
#include "Prepare/Repair.h"
#include "Prepare/Supports/GenerateSupports.h"
#include "Reflection/Conversions/Foundation.h"
#include "Reflection/Conversions/Linear.h"
#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Exposure.h"
#include "Scene/SLCGenerateSupportMesh.h"

#include <filesystem>

namespace zoPRP {
namespace {

Model modelOf(const zoDMD::Object& object)
{
    const auto* mesh = object.find<zoDMD::WFTMesh>();
    if (!mesh || !mesh->getMesh())
        throw Failure("The object is not a mesh of the document");
    // A file may hold only the graph. What is then drawn has to be printed as well.
    auto supports = object.find<zoDMD::VDTMeshState>()->supportMesh();
    if (hyUtil::Progress unshown; !supports)
        supports = zoDMA::SLCGenerateSupportMesh(mesh, unshown).generateFromGraph();
    return {mesh->name(), mesh->getMesh(), zoDMD::objToWorld(object), supports};
}

std::vector<Model> modelsOf(const zoDMD::Document& document)
{
    std::vector<Model> models;
    for (const zoDMD::Object* object : document.meshes())
        models.push_back(modelOf(*object));
    return models;
}

// One motion for each mesh of the document, or none at all when they do not fit together.
std::vector<hyLinear::AffineMatrix> arrangeDocument(const zoDMD::Document& document)
{
    std::vector<hyLinear::Range3d> boxes;
    for (const Model& model : modelsOf(document))
        boxes.push_back(model.bounds());
    return arrange(boxes, document.printer().bbox())
        .value_or(std::vector<hyLinear::AffineMatrix>());
}

// Each of these gives the work of a task, with copies of all that it needs.

auto importing(const std::string& path)
{
    return [path](hyUtil::Progress& progress) {
        progress.setCaption("Reading " + path);
        std::vector<NamedMesh> meshes;
        throwIfFailed(readMeshFile(path, meshes));
        std::error_code ignored;
        const hyOS::Filename file = std::filesystem::absolute(path, ignored).native();
        // The mesh keeps the answer, so the script's thread need not wait for it.
        for (NamedMesh& named : meshes) {
            named.mesh->needsRepair();
            named.file = file;
        }
        return meshes;
    };
}

auto repairing(const zoDMD::Object& object)
{
    return [model = modelOf(object)](hyUtil::Progress& progress) {
        progress.setCaption("Repairing " + model.name);
        auto mesh = repairedMesh(model);
        mesh->needsRepair();
        return mesh;
    };
}

// For the object as it will stand once it has been moved up by `rise`.
auto supporting(const zoDMD::Object& object, const std::string& kind, double rise)
{
    Model model = modelOf(object);
    model.placement *= hyLinear::AffineMatrix().translate(0, 0, rise);
    return [model, setup = object.document().printer().setup(),
            kind = supportKindNamed(kind)](hyUtil::Progress& progress) {
        return generateSupports(model, setup, kind, progress);
    };
}

// Every file that the program has read is an input already. The document's own file and those of
// its meshes count too, though the program may not have read them: a document just saved, a model
// whose mesh the document holds. So do any that the caller names.
std::vector<hyOS::Filename> inputsOf(const zoDMD::Document& document,
                                     const std::vector<std::string>& others)
{
    std::vector<hyOS::Filename> inputs(others.begin(), others.end());
    inputs.push_back(document.file());
    for (const zoDMD::Object* object : document.meshes())
        inputs.push_back(object->find<zoDMD::WFTMesh>()->importedFrom());
    return inputs;
}

// A job is copied later than it was made, perhaps once the document has been saved: the files of
// the program's document as it is now count as much as those that the job was made from.
std::vector<hyOS::Filename> inputsOfTheDocument()
{
    const auto* document = zoSupport::ci().find<zoDMD::Document>();
    return document ? inputsOf(*document, {}) : std::vector<hyOS::Filename>();
}

auto preparing(const zoDMD::Document& document, const std::string& output, bool wantsPreview,
               const std::vector<std::string>& inputs)
{
    JobRequest request{modelsOf(document), document.printer().setup(), output, wantsPreview,
                       inputsOf(document, inputs)};
    return [request = std::move(request)](hyUtil::Progress& progress) {
        return prepareJob(request, progress);
    };
}

template <class Work, class... Args>
auto starter(zoRFL::Database* database, Work (*makeWork)(Args...))
{
    return [=](Args... args) { return hy::make<Task>(database, makeWork(args...)); };
}

} // namespace

void initializeReflection(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Task> task(database);
    task.method("wait", &Task::wait);
    task.method("result", &Task::result);
    task.method("cancel", &Task::cancel);
    task.propertyGet("progress", &Task::progress);
    task.propertyGet("caption", &Task::caption);

    zoRFL::ExposeClass<NamedMesh> namedMesh(database);
    namedMesh.propertyGet("name", &NamedMesh::name);
    namedMesh.propertyGet("mesh", &NamedMesh::mesh);
    namedMesh.propertyGet("file", [](const NamedMesh& self) { return self.file.utf8(); });

    zoRFL::ExposeClass<Job> job(database);
    job.propertyGet("isResin", &Job::isResin);
    job.propertyGet("numLayers", &Job::numLayers);
    job.propertyGet("printTime", &Job::printTime);
    job.propertyGet("materialVolume", &Job::materialVolume);
    job.propertyGet("filamentLength", &Job::filamentLength);
    job.propertyGet("stageTimes", [](const Job& self) {
        const auto [slicing, planning, writing] = self.stageTimes;
        return std::vector{slicing, planning, writing};
    });
    job.method("saveCopy", [](const Job& self, std::string path) {
        saveJobCopy(self, path, inputsOfTheDocument());
    });
    job.method("inputReplacedBy", [](const Job& self, std::string path) {
        std::vector<hyOS::Filename> inputs = inputsOfTheDocument();
        inputs.insert(inputs.end(), self.inputs.begin(), self.inputs.end());
        return inputReplacedBy(path, inputs, self.isResin);
    });

    zoRFL::ExposeFunction(database, "zoPRP")
        .function("arrange", &arrangeDocument)
        .function("checkSetup",
                  [](const hyUtil::JSON& setup) {
                      requireSetupWithinLimits(
                          {setup["printerType"], setup["profile"], setup["material"]});
                  })
        .function("startImport", starter(database, &importing))
        .function("startRepair", starter(database, &repairing))
        .function("startSupports", starter(database, &supporting))
        .function("startJob", starter(database, &preparing));
}

} // namespace zoPRP
