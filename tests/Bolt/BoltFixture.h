// Small render models and the bytes of their files, for the container's tests.
#pragma once

#include "Bolt/FileFormat.h"
#include "Bolt/Model.h"
#include "Bolt/Parser.h"
#include "Support/TemporaryDirectory.h"
#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Domain.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace boltTest {

using Bytes = std::vector<unsigned char>;

template <class T>
hy::Reference<zoBLT::Array> arrayOf(const std::vector<T>& values)
{
    return hy::make<zoBLT::Array>(values.data(), values.size() * sizeof(T));
}

template <class T>
std::vector<T> valuesOf(const zoBLT::Array& array)
{
    std::vector<T> values(array.getSize() / sizeof(T));
    if (array.getData())
        std::memcpy(values.data(), array.getData(), values.size() * sizeof(T));
    return values;
}

inline Bytes bytesOf(const zoBLT::Array& array)
{
    return array.getData() ? Bytes(array.getData(), array.getData() + array.getSize()) : Bytes();
}

// One triangle of three vertices with positions and a raw 2 x 1 tile: arrays 0 (indices), 1
// (positions) in a "zlib" block and 2 (pixels) in a "none" block.
inline hy::Reference<zoBLT::Model> triangleModel()
{
    using namespace zoBLT;
    auto model = hy::make<Model>();
    auto object = hy::make<Object>();
    object->setIndexBuffer(hy::make<IndexBuffer>(0, IndexType::Triangles, Format::Uint16, 3));
    object->addAttribBuffer(
        hy::make<AttribBuffer>(1, "position", Format::Single, 3, 3, hy::vector<double>{0, 1}));
    object->setShaderID(0);
    model->addObject(object);
    auto image = hy::make<Image>(2, 1, Format::Uint8, 4);
    image->addTile(hy::make<Tile>(2, 1, 0, 0, Encoding::Raw, 2, hy::vector<double>{0.5}));
    model->addImage(image);
    auto shader = hy::make<Shader>();
    shader->addImageRef(hy::make<ImageRef>("diffuse", Interpolation::Linear, 0));
    model->addShader(shader);
    model->addArray(arrayOf<uint16_t>({0, 1, 2}));
    model->addArray(arrayOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}));
    model->addArray(arrayOf<uint8_t>({10, 20, 30, 40, 50, 60, 70, 80}));
    model->addBlock(hy::make<Block>(0, 2, Compression::Zlib));
    model->addBlock(hy::make<Block>(2, 3, Compression::None));
    return model;
}

inline std::string fileBytes(const TemporaryDirectory& directory, const zoBLT::Model& model,
                             const std::string& name = "model.blt")
{
    EXPECT_TRUE(zoBLT::writeFile(directory / name, model, {}));
    return directory.read(name);
}

// A domain published for the parser's and the processor's notices; drain() serves its queue.
struct PublishedDomain {
    zoSupport::Domain domain;
    zoSupport::Published<zoSupport::Domain> published{domain};

    void drain() { domain.getRunQueue().drain(); }
};

// What a parser announced, in order: "model" or the positions of a batch.
struct Notices {
    explicit Notices(zoBLT::Parser& parser)
    {
        parser.sigModel.addCallback(client, [this](hy::Reference<zoBLT::Model> model) {
            this->model = model;
            heard.push_back("model");
        });
        parser.sigArrays.addCallback(client, [this](hy::vector<int> positions) {
            std::string batch;
            for (const int p : positions)
                batch += (batch.empty() ? "" : ",") + std::to_string(p);
            heard.push_back(batch);
        });
    }

    hyRTB::SignalClient client;
    hy::Reference<zoBLT::Model> model;
    std::vector<std::string> heard;
};

// Feeds the bytes in pieces of the given size.
inline void feed(zoBLT::Parser& parser, const std::string& bytes, size_t piece)
{
    for (size_t at = 0; at < bytes.size(); at += piece)
        parser.processData(hy::make<hyThread::Buffer>(bytes.substr(at, piece)));
}

} // namespace boltTest
