// The render-model file: a 16-byte header, the structure as zlib-compressed JSON text, then the
// blocks back to back. A "zlib" block is one zlib stream of its shuffled buffer arrays; a "none"
// block holds its encoded tile arrays as they are. Tile arrays go in "none" blocks and buffer
// arrays in "zlib" blocks, or the file would not read back.
#pragma once

#include "Bolt/Model.h"
#include "Keel/OS/Filename.h"

namespace zoBLT {

struct WriteParams {
    float jpegQuality = 1.0f; // handed to the image interface's JPEG encoder
};

// True once the whole file is written and closed. Stores in the model every block's compressed
// size and every encoded tile's length, which the caller sees. False, before the path is opened,
// for a model that would not read back: an object without an index buffer, an enumeration value
// outside its table, array ids other than exactly 0 to n - 1, an array shorter or longer than its
// buffers say or named with two lengths, a block range outside the arrays, an array in the wrong
// kind of block, a block of 2 GiB or more, or a tile that cannot be encoded. False too, with no
// file left at the path, when writing or closing fails.
bool writeFile(const hyOS::Filename& path, const Model& model, const WriteParams& params);

// Appends one zlib stream of the text's bytes.
void ioCompress(hy::vector<unsigned char>& out, const hyString::CString& text);
// Appends the inflated bytes; false for a stream that is broken or cut short.
bool ioUncompress(hyString::CString& text, const hy::vector<unsigned char>& in);

// The five fields of the 16 bytes, in file order.
void ioReadHeader(Header& header, const void* bytes);

// Gives every array of the block its bytes from the block as stored. False, before any array is
// given a buffer, for a broken zlib stream, a range outside the arrays, or data shorter than the
// arrays together.
bool ioDecodeBlock(hy::Reference<Block> block, const hy::vector<hy::Reference<Array>>& arrays,
                   const hy::vector<unsigned char>& stored);

} // namespace zoBLT
