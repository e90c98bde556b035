#include "Reflection/Conversions/Linear.h"

#include <array>

namespace zoRFL {

using namespace hyLinear;

namespace {

template <class T, int count = T::kDimension>
struct AsArray {
    static void put(Writer& writer, const T& value)
    {
        writer.startArray(count);
        for (int i = 0; i < count; ++i)
            write(writer, value[i]);
        writer.endArray();
    }

    static void get(Reader& reader, T& value)
    {
        reader.startArrayOf(count);
        for (int i = 0; i < count; ++i)
            read(reader, value[i]);
        reader.endArray();
    }
};

// The shape of a dictionary with two keys.
struct Fields {
    const char* name; // for error messages
    const char* firstKey;
    const char* secondKey;

    template <class First, class Second>
    void put(Writer& writer, const First& first, const Second& second) const
    {
        writer.startDictionary(2);
        writer.writeString(firstKey);
        write(writer, first);
        writer.writeString(secondKey);
        write(writer, second);
        writer.endDictionary();
    }

    template <class First, class Second>
    void get(Reader& reader, First& first, Second& second) const
    {
        readDictionary(reader, name, 2, [&](const std::string& key) {
            if (key == firstKey)
                read(reader, first);
            else if (key == secondKey)
                read(reader, second);
            else
                return false;
            return true;
        });
    }
};

constexpr Fields kNormal{"normal", "n", "valid"};
constexpr Fields kRange1d{"range1D", "min", "max"};
constexpr Fields kRange3d{"range3D", "min", "max"};
constexpr Fields kLine{"line", "point", "direction"};
constexpr Fields kPlane{"plane", "point", "normal"};

template <class T, const Fields& fields, auto first, auto second>
struct AsDictionary {
    static void put(Writer& writer, const T& value)
    {
        fields.put(writer, value.*first, value.*second);
    }

    static void get(Reader& reader, T& value)
    {
        value = {};
        fields.get(reader, value.*first, value.*second);
    }
};

template <class N, class V>
struct AsNormal {
    static void put(Writer& writer, const N& normal)
    {
        kNormal.put(writer, static_cast<const V&>(normal), normal.valid);
    }

    static void get(Reader& reader, N& normal)
    {
        V components;
        if (reader.isArray()) {
            read(reader, components);
            normal = N(components);
            return;
        }
        bool valid = false;
        kNormal.get(reader, components, valid);
        normal = valid ? N::fromUnit(components) : N();
    }
};

template <class V, class N>
struct AsVector : AsArray<V> {
    static void get(Reader& reader, V& vector)
    {
        if (!reader.isDictionary())
            return AsArray<V>::get(reader, vector);
        N normal;
        read(reader, normal);
        vector = normal;
    }
};

struct AsOperationName {
    static constexpr std::array<std::pair<TransformOperation, const char*>, 6> kNames{{
        {TransformOperation::Identity, "Identity"},
        {TransformOperation::Translate, "Translate"},
        {TransformOperation::Rotate, "Rotate"},
        {TransformOperation::Scale, "Scale"},
        {TransformOperation::NonPScale, "NonPScale"},
        {TransformOperation::General, "General"},
    }};

    static void put(Writer& writer, TransformOperation value)
    {
        for (const auto& [operation, name] : kNames) {
            if (operation == value)
                return writer.writeString(name);
        }
        writer.writeString("");
    }

    static void get(Reader& reader, TransformOperation& value)
    {
        const std::string text = reader.readString();
        for (const auto& [operation, name] : kNames) {
            if (text == name) {
                value = operation;
                return;
            }
        }
        throw Exception("Invalid string passed as hyLinear::TransformOperation: " + text);
    }
};

} // namespace

#define CONVERT(Type, ...)                                                                         \
    void write(Writer& writer, const Type& value)                                                  \
    {                                                                                              \
        __VA_ARGS__::put(writer, value);                                                           \
    }                                                                                              \
    void read(Reader& reader, Type& value)                                                         \
    {                                                                                              \
        __VA_ARGS__::get(reader, value);                                                           \
    }

CONVERT(Tuple2, AsArray<Tuple2>)
CONVERT(Tuple3, AsArray<Tuple3>)
CONVERT(Tuple4, AsArray<Tuple4>)
CONVERT(Point, AsArray<Point>)
CONVERT(PointFlt, AsArray<PointFlt>)
CONVERT(Point2, AsArray<Point2>)
CONVERT(Point2Flt, AsArray<Point2Flt>)
CONVERT(AffineMatrix, AsArray<AffineMatrix, AffineMatrix::kSize>)
CONVERT(AffineMatrix2, AsArray<AffineMatrix2, AffineMatrix2::kSize>)
CONVERT(Vector, AsVector<Vector, Normal>)
CONVERT(VectorFlt, AsVector<VectorFlt, NormalFlt>)
CONVERT(Vector2, AsVector<Vector2, Normal2>)
CONVERT(Normal, AsNormal<Normal, Vector>)
CONVERT(NormalFlt, AsNormal<NormalFlt, VectorFlt>)
CONVERT(Normal2, AsNormal<Normal2, Vector2>)
CONVERT(Range1d, AsDictionary<Range1d, kRange1d, &Range1d::min, &Range1d::max>)
CONVERT(Range3d, AsDictionary<Range3d, kRange3d, &Range3d::min, &Range3d::max>)
CONVERT(Line, AsDictionary<Line, kLine, &Line::origin, &Line::direction>)
CONVERT(ParamLine, AsDictionary<ParamLine, kLine, &ParamLine::origin, &ParamLine::direction>)
CONVERT(Plane, AsDictionary<Plane, kPlane, &Plane::origin, &Plane::normal>)
CONVERT(TransformOperation, AsOperationName)

} // namespace zoRFL
