// A number box without trailing zeros.
#pragma once

#include <QDoubleSpinBox>

namespace zoQ {

class DoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    DoubleSpinBox();

    QString textFromValue(double value) const override;
};

} // namespace zoQ
