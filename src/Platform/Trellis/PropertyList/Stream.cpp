/*
 * Encodes an item tree into tagged bytes and decodes it again. The Encoder gathers the whole tree
 * in memory before write() touches the stream, whereas the Decoder pulls bytes as it needs them
 * and stops right after the root item, leaving later data unread. Both throw Failure from any
 * depth, and write() and read() turn it into false or null. The two classes mirror each other, so
 * a change to one side's layout needs the same change in the other.
 */
#include "Trellis/PropertyList/Stream.h"

#include "Keel/OS/IOStream.h"
#include "Trellis/PropertyList/Convert.h"

#include <algorithm>
#include <cstring>

namespace zoPLST {

namespace {

// These characters are the stored format itself: changing one makes existing data unreadable.
enum Tag : char {
    kNull = '0',
    kFalse = 'F',
    kTrue = 'T',
    kNumber = 'N',
    kString = 'S',
    kArray = 'A',
    kDictionary = 'D',
};

constexpr int kCountBytes = 4;
constexpr size_t kTextPieceBytes = 4096;

struct Failure {};

// A tree that turns out too deep or too large fails before a single byte has gone to the stream.
class Encoder {
public:
    void item(const hy::Reference<const Item>& item, int depth)
    {
        if (depth > kMaxDepth)
            throw Failure();
        if (const auto flag = asBool(item)) {
            bytes += flag->value() ? kTrue : kFalse;
        } else if (const auto number = asDouble(item)) {
            uint64_t bits = 0;
            // Copying the bit pattern keeps the number exact, including negative zero, infinities
            // and NaN.
            std::memcpy(&bits, &number->value(), sizeof bits);
            bytes += kNumber;
            integer(bits, sizeof bits);
        } else if (const auto string = asString(item)) {
            bytes += kString;
            text(string->value());
        } else if (const auto array = asArray(item)) {
            bytes += kArray;
            count(array->size());
            for (const auto& element : *array)
                this->item(element, depth + 1);
        } else if (const auto dictionary = asDictionary(item)) {
            bytes += kDictionary;
            count(dictionary->size());
            for (const auto& [key, entry] : *dictionary) {
                text(key);
                this->item(entry, depth + 1);
            }
        } else {
            bytes += kNull;
        }
    }

    std::string bytes;

private:
    void integer(uint64_t value, int width)
    {
        // Highest byte first, whatever the machine's own order: 258 in 4 bytes becomes 0, 0, 1, 2.
        for (int byte = width - 1; byte >= 0; --byte)
            bytes += static_cast<char>(value >> (8 * byte));
    }

    void count(size_t value)
    {
        // A larger count would lose its high bits in the 4-byte field, and the reader would then
        // lose its place.
        if (value > UINT32_MAX)
            throw Failure();
        integer(value, kCountBytes);
    }

    void text(const std::string& value)
    {
        count(value.size());
        bytes += value;
    }
};

// Counts are only claims: nothing is allocated before the stream has delivered its bytes.
class Decoder {
public:
    explicit Decoder(hyOS::IOStream& stream) : m_stream(stream) {}

    hy::Reference<Item> item(int depth)
    {
        if (depth > kMaxDepth)
            throw Failure();
        // The tag is read as an unsigned byte, 0 to 255, and any value that is not a known tag
        // means damaged data.
        switch (integer(1)) {
        case kNull:
            return nullptr;
        case kFalse:
            return toItem(false);
        case kTrue:
            return toItem(true);
        case kNumber:
            return toItem(number());
        case kString:
            return toItem(text());
        case kArray:
            return array(depth);
        case kDictionary:
            return dictionary(depth);
        default:
            throw Failure();
        }
    }

private:
    void fill(void* data, size_t size)
    {
        // A true result from readExactly() signals an error, so a short read ends the whole
        // decoding.
        if (m_stream.readExactly(data, size))
            throw Failure();
    }

    // The width must not exceed 8, the size of the buffer. Each step shifts the earlier bytes up:
    // 1, 2 gives 1, then 1 * 256 + 2 = 258.
    uint64_t integer(size_t width)
    {
        unsigned char bytes[sizeof(uint64_t)];
        fill(bytes, width);
        uint64_t value = 0;
        for (size_t byte = 0; byte < width; ++byte)
            value = value << 8 | bytes[byte];
        return value;
    }

    double number()
    {
        const uint64_t bits = integer(sizeof bits);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::string text()
    {
        const size_t length = integer(kCountBytes);
        std::string value;
        // The string grows only as its bytes arrive. A length of 10000 is read as 4096, 4096 and
        // 1808 bytes, while a false claim of 4 GB fails at the first piece the stream cannot fill.
        while (value.size() < length) {
            const size_t have = value.size();
            value.resize(std::min(length, have + kTextPieceBytes));
            fill(&value[have], value.size() - have);
        }
        return value;
    }

    hy::Reference<Item> array(int depth)
    {
        auto array = hy::make<Array>();
        // The count is not used to reserve space; a false one simply fails when the items run out.
        for (uint64_t left = integer(kCountBytes); left > 0; --left)
            array->insert(item(depth + 1));
        return array;
    }

    hy::Reference<Item> dictionary(int depth)
    {
        auto dictionary = hy::make<Dictionary>();
        for (uint64_t left = integer(kCountBytes); left > 0; --left) {
            // Read before the insert() call because argument evaluation order is unspecified, and
            // the key precedes its item in the stream. If a key occurs twice, the later item wins.
            std::string key = text();
            dictionary->insert(std::move(key), item(depth + 1));
        }
        return dictionary;
    }

    hyOS::IOStream& m_stream;
};

} // namespace

bool write(hyOS::IOStream& stream, const hy::Reference<const Item>& item)
{
    try {
        Encoder encoder;
        encoder.item(item, 0);
        // The stream's write() also reports an error as true, hence the negation.
        return !stream.write(encoder.bytes.data(), encoder.bytes.size(), nullptr);
    } catch (const Failure&) {
        return false;
    }
}

hy::Reference<Item> read(hyOS::IOStream& stream)
{
    try {
        // A stored null item gives null as well, just as a failure does.
        return Decoder(stream).item(0);
    } catch (const Failure&) {
        return nullptr;
    }
}

} // namespace zoPLST
