/*
 * Sends native values through stacks of tagged bytes and reads them back. A Writer appends items
 * to a Stack, a Reader walks them from the first one without taking them off, and a Value carries
 * a single item. The fixture's helpers turn a native value or a JSON text into a Value, so that
 * most checks compare JSON or the text of an error. A new Writer starts the shared stack's
 * contents over, so a test that appends step by step has to keep using one Writer.
 */
#include "Reflection/Conversions/Foundation.h"
#include "Reflection/Conversions/Linear.h"
#include "Support/ReflectedTypes.h"

#include <gmock/gmock.h>

#include <climits>

namespace zoRFL {
namespace {

using namespace hyLinear;
using hyUtil::JSON;
using testing::ElementsAre;
using toys::errorOf;
using toys::typeError;

class Stacks : public toys::ToyTest {
protected:
    template <class T>
    Value value(const T& native)
    {
        return Value::of(&database, native);
    }

    Value item(const char* json) { return value(JSON::parse(json)); }

    template <class T>
    std::string errorReading(const char* json)
    {
        return errorOf([&] { item(json).as<T>(); });
    }

    // The first check covers writing alone. The second reads the shape into a T and writes that
    // again, so a field that reading drops or swaps shows up too.
    template <class T>
    void expectShape(const T& native, const char* json)
    {
        EXPECT_EQ(value(native).template as<JSON>(), JSON::parse(json)) << json;
        EXPECT_EQ(value(item(json).as<T>()).template as<JSON>(), JSON::parse(json)) << json;
    }

    Stack stack{&database};
};

TEST_F(Stacks, ItemsAreTaggedBytesAndAContainerCountsOnce)
{
    Writer writer(stack);
    write(writer, JSON::parse(R"([1, "a", null])"));
    EXPECT_THAT(writer.s(),
                testing::ElementsAreArray<std::uint8_t>(
                    {6, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f, 3, 1, 0, 0, 0, 'a', 0}));
    write(writer, JSON::parse(R"({"a": 1, "b": [2]})"));
    // The three elements and the two pairs don't count: one array and one dictionary make 2.
    EXPECT_EQ(stack.numArgs(), 2);

    EXPECT_TRUE(Writer(stack).s().empty());
    EXPECT_EQ(stack.numArgs(), 0);
}

TEST_F(Stacks, CopiesKeepObjectsAliveOnTheirOwn)
{
    Stack other(&database);
    Writer writer(other);
    // The temporary vector is gone after this statement, and from then on the token lives only
    // through the stack.
    impl::writeArgs(writer, true, std::vector{hy::make<toys::Token>()});

    Writer(stack).writeNumber(5);
    stack.push(other);
    EXPECT_EQ(stack.numArgs(), 3);

    // Items are counted from 1, so 2 is the array. A stack that pushes an item of its own ends up
    // with that item alone, which has to outlive the contents it came from.
    other.pushItem(other, 2);
    stack.clear();
    EXPECT_EQ(other.numArgs(), 1);
    EXPECT_TRUE(Reader(other).isArray());
    EXPECT_EQ(toys::Census::alive, 1);
}

TEST_F(Stacks, AFailedReadLeavesThePositionAndTheEndIsChecked)
{
    Writer writer(stack);
    impl::writeArgs(writer, std::vector{1, 2}, 2.9);

    Reader reader(stack);
    // None of these four failures may move the reader, or the array could not be read below.
    // Asking for 3 elements fails because the array has 2.
    EXPECT_EQ(errorOf([&] { reader.readBool(); }), typeError("bool"));
    EXPECT_EQ(errorOf([&] { reader.readObjectOrNull(); }), typeError("object"));
    EXPECT_EQ(errorOf([&] { reader.readFunctionOrNull(); }), typeError("function"));
    EXPECT_EQ(errorOf([&] { reader.startArrayOf(3); }), typeError("array"));
    Value first;
    read(reader, first);
    EXPECT_THAT(first.as<std::vector<int>>(), ElementsAre(1, 2));
    EXPECT_EQ(reader.readInt(), 2);
    // Past the last item a read fails with the same error as for a wrong type.
    EXPECT_EQ(errorOf([&] { reader.readDouble(); }), typeError("number"));
    EXPECT_EQ(errorOf([&] { reader.readItem(); }), typeError("value"));

    // A shorter content leaves the bytes of the longer one behind the end.
    Writer longer(stack);
    impl::writeArgs(longer, 1.0, 2.0);
    Writer shorter(stack);
    impl::writeArgs(shorter, 1.0);
    Reader last(stack);
    EXPECT_EQ(last.readDouble(), 1.0);
    EXPECT_EQ(errorOf([&] { last.readDouble(); }), typeError("number"));
}

TEST_F(Stacks, IntegersTruncateAndSaturate)
{
    // Fractions are cut towards zero and values out of range stop at the nearest limit, so -1
    // becomes 0 as unsigned instead of wrapping. NaN gives 0. A short is the exception here: 65537
    // - 65536 leaves 1.
    EXPECT_EQ(value(-2.9).as<int>(), -2);
    EXPECT_EQ(value(1e300).as<int>(), INT_MAX);
    EXPECT_EQ(value(-INFINITY).as<long long>(), LLONG_MIN);
    EXPECT_EQ(value(0x1p64).as<unsigned long long>(), ULLONG_MAX);
    EXPECT_EQ(value(-1).as<unsigned>(), 0u);
    EXPECT_EQ(value(NAN).as<int>(), 0);
    EXPECT_EQ(value(65537).as<short>(), 1);
}

TEST_F(Stacks, OnlyNullFalseAndTheNullObjectAreFalse)
{
    for (const Value& no : {Value(), item("null"), value(false), value<toys::Crate*>(nullptr)})
        EXPECT_FALSE(no);
    // Unlike in C++, zero counts as true, and so do the empty string and the empty array.
    for (const Value& yes : {value(0), value(true), item("\"\""), item("[]"), value(&database)})
        EXPECT_TRUE(yes);

    EXPECT_EQ(errorOf([] { Value().getFunction(); }), typeError("function"));
    EXPECT_EQ(errorOf([] { [[maybe_unused]] const double number = Value(); }), typeError("number"));
    // An empty Value is still written as one item, a null.
    EXPECT_EQ(value(Value()).stack()->numArgs(), 1);
}

TEST_F(Stacks, FoundationValuesHaveTheirShapes)
{
    expectShape(Point(1, 2, 3), "[1, 2, 3]");
    expectShape(Point2Flt(0.5, 2), "[0.5, 2]");
    expectShape(Tuple4{1, 2, 3, 4}, "[1, 2, 3, 4]");
    expectShape(Normal::unitZ, R"({"n": [0, 0, 1], "valid": true})");
    expectShape(Normal2(), R"({"n": [0, 0], "valid": false})");
    expectShape(Range1d(1, 5), R"({"max": 5, "min": 1})");
    // Min lies above max here, and the range must come back as it is, not put in order.
    expectShape(Range3d({4, 5, 6}, {1, 2, 3}), R"({"min": [4, 5, 6], "max": [1, 2, 3]})");
    expectShape(ParamLine({1, 2, 3}, Vector(0, 0, 2)),
                R"({"point": [1,2,3], "direction": [0,0,2]})");
    expectShape(Line({1, 2, 3}, Normal::unitX),
                R"({"point": [1, 2, 3], "direction": {"n": [1, 0, 0], "valid": true}})");
    expectShape(Plane({1, 2, 3}, Normal::unitY),
                R"({"point": [1, 2, 3], "normal": {"n": [0, 1, 0], "valid": true}})");
    expectShape(AffineMatrix().translate(7, 8, 9), "[1,0,0, 0,1,0, 0,0,1, 7,8,9]");
    expectShape(AffineMatrix2().translate(7, 8), "[1,0, 0,1, 7,8]");
    expectShape(TransformOperation::NonPScale, R"("NonPScale")");
    expectShape(hyUtil::Color{1, 0.5, 0, 0.25}, "[1, 0.5, 0, 0.25]");
    // The four words are written as 32 hexadecimal digits in a row, so the dashes cut through the
    // second and third.
    expectShape(hyOS::Uuid(1, 2, 3, 4), R"("00000001-0000-0002-0000-000300000004")");
    expectShape(std::wstring(L"\u00e4\u20ac"), R"("\u00e4\u20ac")");

    EXPECT_TRUE(value(hyUtil::Error()).isNull());
    EXPECT_FALSE(item("null").as<hyUtil::Error>());
    EXPECT_EQ(value(hyUtil::Error(4, "jam")).as<hyUtil::Error>().message(), "jam");
}

TEST_F(Stacks, VectorsAndNormalsAcceptEachOthersShape)
{
    // Reading a bare array as a normal scales it to length 1. In the other direction n is taken as
    // it stands, length 2 included, unless the normal is invalid.
    const auto normal = item("[0, 3, 0]").as<NormalFlt>();
    EXPECT_TRUE(normal.valid && normal == NormalFlt::unitY);
    EXPECT_EQ(item(R"({"n": [2, 0, 0], "valid": true})").as<Vector>(), Vector(2, 0, 0));
    EXPECT_EQ(item(R"({"n": [2, 0, 0], "valid": false})").as<Vector>(), Vector::zero);
}

TEST_F(Stacks, MalformedShapesAreRefused)
{
    EXPECT_EQ(errorReading<Point>("[1, 2]"), typeError("array"));
    EXPECT_EQ(errorReading<hyUtil::HSL>("[1, 2, 3, 4]"), typeError("array"));
    EXPECT_EQ(errorReading<Point>("[1, 2, true]"), typeError("number"));
    EXPECT_EQ(errorReading<Range3d>("[]"), "Expected dictionary of 'range3D' parameter");
    // The size is checked before the keys: all three are unknown, yet the message is about their
    // number.
    EXPECT_EQ(errorReading<Plane>(R"({"a": 1, "b": 2, "c": 3})"),
              "Parameter 'plane' expected a dictionary of size 2 (got 3)");
    EXPECT_EQ(errorReading<Range1d>(R"({"min": 1, "top": 2})"),
              "Unexpected key 'top' in dictionary for parameter 'range1D'");
    EXPECT_EQ(errorReading<TransformOperation>(R"("scale")"),
              "Invalid string passed as hyLinear::TransformOperation: scale");
}

TEST_F(Stacks, ARepeatedKeyLeavesNothingUnset)
{
    Writer writer(stack);
    // Two entries are announced and two come, so the size check passes although "max" is missing.
    // The range must then get the default max, not keep the 9 it held before. For "min" the range
    // takes the last value, 2, while the JSON document keeps the first, 1.
    writer.startDictionary(2);
    impl::writeArgs(writer, "min", 1, "min", 2);
    writer.endDictionary();

    Range1d range(8, 9);
    Reader forRange(stack);
    read(forRange, range);
    EXPECT_EQ(range, Range1d(2, Range1d().max));

    JSON document;
    Reader forDocument(stack);
    read(forDocument, document);
    EXPECT_EQ(document.dump(), R"({"min":1})");
}

TEST_F(Stacks, WholeNumbersBecomeJSONIntegersAndObjectsBecomeNull)
{
    EXPECT_EQ(value(std::vector{3.0, 3.5}).as<JSON>().dump(), "[3,3.5]");
    // 2 to the 63rd is one more than the largest signed 64-bit integer, so it has to stay a
    // floating-point number.
    EXPECT_FALSE(value(0x1p63).as<JSON>().isInteger());
    EXPECT_EQ(value(std::pair(&database, std::function([] {}))).as<JSON>().dump(), "[null,null]");
}

} // namespace
} // namespace zoRFL
