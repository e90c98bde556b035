#include "Layerdesk/Profiles/DoubleSpinBox.h"

#include <cmath>

namespace zoQ {

// The box reads its own text back, and in many locales the point would separate thousands.
DoubleSpinBox::DoubleSpinBox()
{
    setLocale(QLocale::c());
}

QString DoubleSpinBox::textFromValue(double value) const
{
    constexpr double kNegligible = 1e-6;
    return QString::asprintf("%g", std::abs(value) < kNegligible ? 0.0 : value);
}

} // namespace zoQ
