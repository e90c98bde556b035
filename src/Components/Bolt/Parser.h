// Reads a render-model file as a stream, in pieces of any size: the header, the structure, then the
// blocks one after another. The model exists, with every array sized and empty, once the structure
// has been read, and each block fills its arrays as soon as its last byte has arrived. Receivers
// hear of the model and of each filled batch of arrays on the thread that serves the domain's run
// queue, so that they can draw the model while its data still arrives.
#pragma once

#include "Bolt/Model.h"
#include "Keel/OS/Filename.h"
#include "Keel/Signal.h"
#include "Trellis/DataSink.h"

#include <memory>

namespace zoSupport {
class Domain;
}

namespace zoBLT {

class ParserImpl;

class Parser : public zoSupport::DataSink {
public:
    Parser();
    ~Parser() override;

    // Once, with the new model, after the structure has been read.
    hyRTB::SignalArg<hy::Reference<Model>> sigModel;
    // Once a block, with the positions of the arrays that it has just filled.
    hyRTB::SignalArg<hy::vector<int>> sigArrays;

    // Where the notifications go. Without a domain the parse runs and nothing is announced.
    void setDomain(zoSupport::Domain* domain);

    // The model once every block has been read, else null. A broken file (a wrong magic number or
    // major version, a structure that is not a model, a block or tile that cannot be decoded) ends
    // the parse silently and incomplete, as do bytes after the last block.
    hy::Reference<Model> getModel() const;
    void setModel(hy::Reference<Model> model);

protected:
    void onProcessData(hy::Reference<hyThread::Buffer> buffer) override;
    // Drops the model and the stage, so that later data is ignored.
    void onClose() override;

private:
    std::unique_ptr<ParserImpl> m_impl;
};

// Reads the whole file through a parser of the registered domain; null when it cannot be opened or
// does not read to its end.
hy::Reference<Model> readFile(const hyOS::Filename& path);

} // namespace zoBLT
