/*
 * Translates between item trees and the JSON node type, one recursive function for each direction,
 * both counting depth from 0 at the root. Failures travel as JSON::Exception, from the depth and
 * number checks here as well as from the parser, and the two public functions turn them into false
 * or null.
 */
#include "Trellis/PropertyList/JSON.h"

#include "Keel/JSON.h"
#include "Trellis/PropertyList/Convert.h"

#include <cmath>

namespace zoPLST {

namespace {

using hyUtil::JSON;

// Up to this magnitude every integer has a double of its own; beyond it neighbours begin to share
// one.
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53

void checkDepth(int depth)
{
    if (depth > kMaxDepth)
        throw JSON::Exception("nested too deeply");
}

JSON numberToJSON(double number)
{
    if (!std::isfinite(number))
        throw JSON::Exception("not a JSON number");
    const bool negativeZero = number == 0 && std::signbit(number);
    // Whole numbers go out as integers, 3.0 as 3, while 2.5 stays a double. Negative zero stays a
    // double too, because an integer has no sign for it. The magnitude limit also keeps the cast
    // within int64_t's range.
    if (number == std::trunc(number) && std::abs(number) <= kLargestExactInteger && !negativeZero)
        return static_cast<int64_t>(number);
    return number;
}

JSON toJSON(const hy::Reference<const Item>& item, int depth)
{
    checkDepth(depth);
    if (const auto flag = asBool(item))
        return flag->value();
    if (const auto number = asDouble(item))
        return numberToJSON(number->value());
    if (const auto string = asString(item))
        return string->value();
    if (const auto array = asArray(item)) {
        JSON::Array elements;
        for (const auto& element : *array)
            elements.push_back(toJSON(element, depth + 1));
        return elements;
    }
    if (const auto dictionary = asDictionary(item)) {
        JSON::Object members;
        for (const auto& [key, entry] : *dictionary)
            members.emplace(key, toJSON(entry, depth + 1));
        return members;
    }
    // Only a null item gets this far, as every kind was handled above.
    return nullptr;
}

hy::Reference<Item> fromJSON(const JSON& node, int depth)
{
    checkDepth(depth);
    if (node.isBool())
        return toItem(node.get<bool>());
    if (node.isNumber())
        return toItem(node.get<double>());
    if (node.isString())
        return toItem(node.get<std::string>());
    if (node.isArray()) {
        auto array = hy::make<Array>();
        for (const JSON& element : node.elements())
            array->insert(fromJSON(element, depth + 1));
        return array;
    }
    if (node.isObject()) {
        auto dictionary = hy::make<Dictionary>();
        for (const auto& [key, member] : node.members())
            dictionary->insert(key, fromJSON(member, depth + 1));
        return dictionary;
    }
    return nullptr;
}

} // namespace

bool convertToJSON(const hy::Reference<const Item>& item, std::string& text, int indent)
{
    try {
        // The assignment comes last, after everything that can throw, so a failed conversion
        // leaves the caller's text as it was.
        text = toJSON(item, 0).dump(indent);
        return true;
    } catch (const JSON::Exception&) {
        return false;
    }
}

hy::Reference<Item> convertFromJSON(std::string_view text)
{
    try {
        // The valid text "null" also gives a null item, so the result alone does not tell it from
        // text that failed to parse.
        return fromJSON(JSON::parse(text), 0);
    } catch (const JSON::Exception&) {
        return nullptr;
    }
}

} // namespace zoPLST
