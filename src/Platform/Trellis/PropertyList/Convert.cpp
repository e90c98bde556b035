/*
 * Makes string items from native text and reads items back into native values. The bool, double
 * and CString readers go through readScalar(), which accepts one exact kind and assigns its output
 * only on a match. The int reader builds on the double reader, and the IString reader on the
 * stored string.
 */
#include "Trellis/PropertyList/Convert.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zoPLST {

namespace {

template <class ScalarItem, class T>
bool readScalar(T& value, const hy::Reference<const Item>& item)
{
    const auto scalar = as<ScalarItem>(item);
    if (!scalar)
        return false;
    value = scalar->value();
    return true;
}

} // namespace

void convert(hy::Reference<Item>& item, const char* text)
{
    item = hy::make<String>(text);
}

void convert(hy::Reference<Item>& item, const hyString::CString& text)
{
    item = hy::make<String>(text);
}

void convert(hy::Reference<Item>& item, const hyString::IString& text)
{
    item = hy::make<String>(hyString::asUTF8(text));
}

bool convert(bool& value, const hy::Reference<const Item>& item)
{
    return readScalar<Bool>(value, item);
}

bool convert(int& value, const hy::Reference<const Item>& item)
{
    double number = 0;
    if (!convert(number, item))
        return false;
    // NaN compares false with both bounds and would reach the cast, so it is caught first. The
    // clamp must precede the cast because converting a double beyond int's range is undefined: 3e9
    // gives INT_MAX, -2.7 gives -2.
    value = std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
    return true;
}

bool convert(double& value, const hy::Reference<const Item>& item)
{
    return readScalar<Double>(value, item);
}

bool convert(hyString::CString& text, const hy::Reference<const Item>& item)
{
    return readScalar<String>(text, item);
}

bool convert(hyString::IString& text, const hy::Reference<const Item>& item)
{
    const auto string = asString(item);
    if (!string)
        return false;
    text = hyString::asIString(string->value());
    return true;
}

} // namespace zoPLST
