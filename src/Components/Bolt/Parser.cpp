/*
 * Turns a stream of bytes into a render model through a chain of stages that onProcessData drives.
 * It gathers bytes until the current stage has as many as its size() asks for, hands them to
 * parse, and then asks next() for the stage that follows: header, structure, blocks. The stages
 * share ParserImpl, which holds the gathered bytes, the model and the completion flag. Signals are
 * not sent during the parse itself; post queues a RefreshTask on the domain's run queue. The
 * domain therefore has to be set before the data whose arrival is to be announced.
 */
#include "Bolt/Parser.h"

#include "Bolt/FileFormat.h"
#include "Bolt/Structure.h"
#include "Bolt/Transforms.h"
#include "Keel/OS/File.h"
#include "Resources/ImageIO.h"
#include "Trellis/PropertyList/JSON.h"
#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Domain.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace zoBLT {

namespace {

constexpr size_t kPieceSize = 16384; // bytes

// Announces the model (carrying it) or a batch of arrays (carrying their positions) on the domain's
// thread.
class RefreshTask : public hyThread::Runnable {
public:
    RefreshTask(zoSupport::Domain* domain, hy::Reference<Parser> parser, hy::Reference<Model> model,
                hy::vector<int> arrays)
        : m_domain(domain), m_parser(std::move(parser)), m_model(std::move(model)),
          m_arrays(std::move(arrays))
    {}

    void run() override
    {
        if (!m_domain)
            return;
        // The model decides the kind of notice: a task that carries one ignores its arrays.
        if (m_model) {
            const zoSupport::Context context(m_domain, zoSupport::ContextMode::Notice);
            m_parser->sigModel.send(m_model);
        } else {
            const zoSupport::Context context(m_domain, zoSupport::ContextMode::Background);
            m_parser->sigArrays.send(m_arrays);
        }
    }

private:
    zoSupport::Domain* m_domain;
    // Keeps the parser, and with it both signals, alive until the task has run, even if every
    // other reference is gone by then.
    hy::Reference<Parser> m_parser;
    hy::Reference<Model> m_model;
    hy::vector<int> m_arrays;
};

} // namespace

class Stage : public hyThread::ReferenceCount {
public:
    // Bytes that parse needs.
    virtual uint64_t size() const = 0;
    // False ends the parse, incomplete.
    virtual bool parse(const hy::vector<unsigned char>& bytes) = 0;
    // Null when reading ends.
    virtual hy::Reference<Stage> next() = 0;
};

class ParserImpl {
public:
    explicit ParserImpl(Parser& parser) : parser(parser) {}

    void post(hy::Reference<Model> model, hy::vector<int> arrays)
    {
        if (domain)
            domain->getRunQueue().post(hy::make<RefreshTask>(domain, hy::Reference<Parser>(&parser),
                                                             std::move(model), std::move(arrays)));
    }

    Parser& parser;
    hy::vector<unsigned char> pending;
    hy::Reference<Stage> stage;
    zoSupport::Domain* domain = nullptr;
    zoRES::ImageIO* imageIO = nullptr;
    // The last block has been read: the parse is complete unless bytes are left over.
    bool lastBlockRead = false;
    // The release store in onProcessData pairs with the acquire load in getModel: a thread that
    // sees true also sees everything the parsing thread wrote into the model before it.
    std::atomic<bool> isComplete{false};
    mutable std::mutex modelMutex; // getModel may be asked from another thread
    hy::Reference<Model> model;
};

namespace {

class DataParser : public Stage {
public:
    // For a model with blocks.
    DataParser(ParserImpl& parser, hy::Reference<Model> model)
        : m_parser(parser), m_model(std::move(model)), m_codec(parser.imageIO, *m_model),
          m_shuffle(*m_model)
    {}

    uint64_t size() const override
    {
        return finished() ? 0 : m_model->getBlocks()[m_next]->getCompressedSize();
    }

    bool parse(const hy::vector<unsigned char>& bytes) override
    {
        const auto& block = m_model->getBlocks()[m_next];
        const auto& arrays = m_model->getArrays();
        if (!ioDecodeBlock(block, arrays, bytes))
            return false;
        hy::vector<int> positions;
        for (int p = block->getBeginArray(); p < block->getEndArray(); ++p) {
            // Each of the two calls returns true and leaves the array alone when it is not its
            // kind (no tile, or no buffer, names it), so every array can pass through both.
            if (!m_codec.decode(arrays[p]) || !m_shuffle.unshuffle(arrays[p]))
                return false;
            positions.push_back(p);
        }
        // Reached only when the whole block has been decoded, so a failing array leaves its block
        // unannounced. A block over the range 2 to 5 announces 2, 3 and 4, the end being
        // exclusive.
        m_parser.post(nullptr, std::move(positions));
        ++m_next;
        m_parser.lastBlockRead = finished();
        return true;
    }

    // The end is decided by the block count, so that an empty block is read too.
    hy::Reference<Stage> next() override { return finished() ? nullptr : this; }

private:
    bool finished() const { return m_next >= m_model->getBlocks().size(); }

    ParserImpl& m_parser;
    // Has to stay declared before m_codec and m_shuffle: members are initialized in this order,
    // and both of those read *m_model in their constructors.
    hy::Reference<Model> m_model;
    ArrayCodec m_codec;
    ShuffleArray m_shuffle;
    size_t m_next = 0;
};

class StructureParser : public Stage {
public:
    StructureParser(ParserImpl& parser, const Header& header) : m_parser(parser), m_header(header)
    {}

    uint64_t size() const override { return m_header.structureLength; }

    bool parse(const hy::vector<unsigned char>& bytes) override
    {
        std::string json;
        if (!ioUncompress(json, bytes))
            return false;
        auto structure = zoPLST::convertFromJSON(json);
        if (!structure)
            return false;
        m_model = convertFromPLST(structure);
        // The structure's own counts are not for other threads: let go of it before announcing.
        structure.reset();
        if (!m_model)
            return false;
        // The header goes in before the model is published and posted, because other threads may
        // hold the model from then on.
        m_model->setHeader(m_header);
        {
            const std::lock_guard lock(m_parser.modelMutex);
            m_parser.model = m_model;
        }
        m_parser.post(m_model, {});
        return true;
    }

    hy::Reference<Stage> next() override
    {
        if (!m_model)
            return nullptr;
        // A model without blocks is complete with its structure.
        m_parser.lastBlockRead = m_model->getBlocks().empty();
        return m_parser.lastBlockRead ? nullptr : hy::make<DataParser>(m_parser, m_model);
    }

private:
    ParserImpl& m_parser;
    Header m_header;
    hy::Reference<Model> m_model;
};

class HeaderParser : public Stage {
public:
    explicit HeaderParser(ParserImpl& parser) : m_parser(parser) {}

    uint64_t size() const override { return HeaderSize; }

    bool parse(const hy::vector<unsigned char>& bytes) override
    {
        ioReadHeader(m_header, bytes.data());
        return true;
    }

    hy::Reference<Stage> next() override
    {
        // parse accepts any header, and the refusal happens here. Without a next stage, and with
        // lastBlockRead still false, the parse stays incomplete.
        if (m_header.magic != MagicNumber || m_header.majorVersion != SupportedMajorVersion)
            return nullptr;
        return hy::make<StructureParser>(m_parser, m_header);
    }

private:
    ParserImpl& m_parser;
    Header m_header;
};

} // namespace

Parser::Parser() : m_impl(std::make_unique<ParserImpl>(*this))
{
    m_impl->stage = hy::make<HeaderParser>(*m_impl);
    // DataParser passes this on to ArrayCodec. When it is null, JPEG and PNG tiles fail to decode,
    // while raw tiles and buffers still work.
    m_impl->imageIO = zoSupport::ci().find<zoRES::ImageIO>();
}

// Defined here rather than in the header, because unique_ptr needs the complete ParserImpl to
// delete it.
Parser::~Parser() = default;

void Parser::setDomain(zoSupport::Domain* domain)
{
    m_impl->domain = domain;
}

hy::Reference<Model> Parser::getModel() const
{
    if (!m_impl->isComplete.load(std::memory_order_acquire))
        return nullptr;
    const std::lock_guard lock(m_impl->modelMutex);
    return m_impl->model;
}

// Does not touch isComplete: a model set before the parse has completed is still withheld by
// getModel, and a null set after it makes getModel return null.
void Parser::setModel(hy::Reference<Model> model)
{
    const std::lock_guard lock(m_impl->modelMutex);
    m_impl->model = std::move(model);
}

void Parser::onProcessData(hy::Reference<hyThread::Buffer> buffer)
{
    ParserImpl& impl = *m_impl;
    if (!impl.stage)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer->data());
    size_t remaining = buffer->size();

    // A stage always parses exactly its size, however the file was cut into pieces; a stage that
    // needs nothing (an empty block) parses at once.
    while (impl.stage && impl.pending.size() + remaining >= impl.stage->size()) {
        // Cannot underflow: pending is topped up only while it stays short of the stage's size,
        // and is emptied after each parse. With a size of 100, 60 bytes pending and 50 arriving,
        // take is 40, and the other 10 go to the next stage in the following round.
        const size_t take = size_t(impl.stage->size() - impl.pending.size());
        impl.pending.insert(impl.pending.end(), bytes, bytes + take);
        bytes += take;
        remaining -= take;
        const bool parsed = impl.stage->parse(impl.pending);
        impl.pending.clear();
        // DataParser returns itself here until its blocks run out, and its size() then refers to
        // the next block.
        impl.stage = parsed ? impl.stage->next() : nullptr;
        if (!parsed)
            impl.lastBlockRead = false;
    }
    if (impl.stage) {
        impl.pending.insert(impl.pending.end(), bytes, bytes + remaining);
        return;
    }
    if (impl.lastBlockRead && remaining == 0)
        impl.isComplete.store(true, std::memory_order_release);
}

void Parser::onClose()
{
    m_impl->pending.clear();
    // With no stage, onProcessData returns at once, so nothing refills pending after a close.
    m_impl->stage.reset();
    setModel(nullptr);
}

hy::Reference<Model> readFile(const hyOS::Filename& path)
{
    std::FILE* file = hyOS::fopen(path, "r");
    if (!file)
        return nullptr;
    auto parser = hy::make<Parser>();
    parser->setDomain(zoSupport::ci().find<zoSupport::Domain>());
    std::string piece(kPieceSize, '\0');
    // A count of 0 means the end of the file or a read error. Both end the loop, and getModel
    // tells them apart only by whether the parse was complete. Tasks still queued hold their own
    // references, so the parser can outlive this function.
    while (const size_t count = std::fread(piece.data(), 1, kPieceSize, file))
        parser->processData(hy::make<hyThread::Buffer>(piece.substr(0, count)));
    std::fclose(file);
    return parser->getModel();
}

} // namespace zoBLT
