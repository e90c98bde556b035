// The parameter area of the profile editor: a row for each entry of the schema, in sections.

#include "Layerdesk/Profiles/DisplayUnits.h"
#include "Layerdesk/Profiles/DoubleSpinBox.h"
#include "Layerdesk/Profiles/Lookup.h"
#include "Layerdesk/Profiles/ProfilesDialog.h"
#include "ui_ProfilesDialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace zoQ {
namespace {

constexpr QSize kValueSize(100, 25);
constexpr int kDecimals = 5;
constexpr double kStepShare = 0.1; // of the range

struct Group {
    hyString::CString category;
    std::vector<hyString::CString> names;
};

zoPLST::ConstValue entryNamed(const zoPLST::ConstValue& schema, const hyString::CString& name)
{
    return schema[indexWhere(schema, "name", name)];
}

// The parameters to show, by category in the order in which those first appear. A group may be
// empty.
std::vector<Group> groupParameters(const zoPLST::ConstValue& schema)
{
    const bool showUnused = qgetenv("ZO_DEBUG") == "1";
    std::vector<Group> groups;
    for (size_t i = 0; i < schema.size(); ++i) {
        const hyString::CString category = schema[i]["category"].asString();
        if (category.empty())
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& other) { return other.category == category; });
        if (group == groups.end())
            group = groups.insert(group, {category, {}});

        const hyString::CString name = schema[i]["name"].asString();
        if (showUnused || entryNamed(schema, name)["in_use"].asBool(true))
            group->names.push_back(name);
    }
    return groups;
}

QString translated(const hyString::CString& text)
{
    return text.empty() ? QString() : ProfilesDialog::tr(text.c_str());
}

// A title with a button that unfolds the container. The dialog's style sheet has the button's
// images.
QWidget* createHeader(const hyString::CString& category, QWidget* container)
{
    auto* header = new QWidget;
    header->setObjectName(asQString(category));

    auto* expand = new QPushButton;
    expand->setCheckable(true);
    expand->setAutoDefault(false);
    expand->setFixedSize(20, 20);
    QObject::connect(expand, &QPushButton::toggled, container, [=](bool open) {
        container->setVisible(open);
        header->setStyleSheet(open ? "background-color: rgb(183, 183, 183)"
                                   : "background-color: transparent");
    });

    auto* title = new QLabel(translated(category));
    title->setMinimumHeight(25);

    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignLeft);
    row->addSpacing(10);
    row->addWidget(expand);
    row->addWidget(title);
    return header;
}

void showValue(QWidget* widget, const zoPLST::ConstValue& value)
{
    const QString text = asQString(value.asString());
    if (auto* real = qobject_cast<QDoubleSpinBox*>(widget))
        real->setValue(value.asDouble());
    else if (auto* whole = qobject_cast<QSpinBox*>(widget))
        whole->setValue(value.asInt());
    else if (auto* flag = qobject_cast<QCheckBox*>(widget))
        flag->setChecked(value.asBool());
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* list = qobject_cast<QComboBox*>(widget); list && list->findText(text) >= 0)
        list->setCurrentIndex(list->findText(text));
}

template <class Number>
Number saturated(double value)
{
    using Limits = std::numeric_limits<Number>;
    return Number(std::max<double>(Limits::lowest(), std::min<double>(value, Limits::max())));
}

} // namespace

void ProfilesDialog::onCreatePropertiesUI()
{
    clearParameterArea();
    m_profileWidget = new QWidget;
    m_profileWidget->setObjectName("profileWidget");
    m_profileWidget->setStyleSheet("QWidget#profileWidget {  background-color: #ffffff; } ");
    auto* sections = new QVBoxLayout(m_profileWidget);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setAlignment(Qt::AlignTop);

    for (const auto& [category, names] : groupParameters(m_schema)) {
        if (names.empty())
            continue;
        QWidget* container = category == "Basic" ? createBasicContainer() : createSection(category);
        auto* rows = new QVBoxLayout(container);
        rows->setContentsMargins(10, 0, 10, 0);
        rows->setAlignment(Qt::AlignTop);
        for (const hyString::CString& name : names) {
            if (QHBoxLayout* row = getParamWidget(name, m_paramWidgets))
                rows->addLayout(row);
        }
    }
    m_ui->scrollArea->setWidget(m_profileWidget);
    m_profileWidget->show();
    // The limit that folding the advanced area sets was for the rows that have gone.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void ProfilesDialog::clearParameterArea()
{
    m_paramWidgets.clear();
    delete std::exchange(m_profileWidget, nullptr);
    delete std::exchange(m_basicWidget, nullptr);
}

QWidget* ProfilesDialog::createBasicContainer()
{
    m_basicWidget = new QWidget;
    m_basicWidget->setObjectName("basicDetailsWidget");
    m_ui->basicDetails->addWidget(m_basicWidget);
    return m_basicWidget;
}

QWidget* ProfilesDialog::createSection(const hyString::CString& category)
{
    auto* container = new QWidget;
    container->hide();
    m_profileWidget->layout()->addWidget(createHeader(category, container));
    m_profileWidget->layout()->addWidget(container);
    return container;
}

QHBoxLayout* ProfilesDialog::getParamWidget(const hyString::CString& name,
                                            QMap<QString, QWidget*>& widgetMap)
{
    const zoPLST::ConstValue entry = entryNamed(m_schema, name);
    if (!entry.exists())
        return nullptr;
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    QWidget* widget = createValueWidget(entry);
    if (!widget)
        return row;
    widget->setObjectName(asQString(name));
    widgetMap[widget->objectName()] = widget;

    auto* title = new QLabel(translated(entry["user_name"].asString()));
    title->setToolTip(translated(entry["description"].asString()));
    auto* unit = new QLabel(qobject_cast<QAbstractSpinBox*>(widget) ? unitSymbol(entry) : "");
    unit->setMinimumWidth(75);

    row->addWidget(title, 0, Qt::AlignLeft);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(widget, 0, Qt::AlignRight);
    row->addWidget(unit, 0, Qt::AlignRight);
    return row;
}

// Null for an unknown type.
QWidget* ProfilesDialog::createValueWidget(const zoPLST::ConstValue& entry)
{
    const hyString::CString type = entry["type"].asString();
    if (type == "float" || type == "double")
        return createNumberBox<DoubleSpinBox, double>(entry);
    if (type == "int")
        return createNumberBox<QSpinBox, int>(entry);
    if (type == "bool") {
        auto* flag = new QCheckBox;
        connect(flag, &QCheckBox::toggled, this, &ProfilesDialog::onCheckBoxstateChanged);
        return flag;
    }
    if (type != "string")
        return nullptr;

    const zoPLST::ConstValue options = entry["string_validation"];
    if (options.size() == 0) {
        auto* edit = new QLineEdit;
        edit->setFixedSize(kValueSize);
        connect(edit, &QLineEdit::textChanged, this, &ProfilesDialog::onTextChanged);
        return edit;
    }
    auto* list = new QComboBox;
    list->setFixedSize(kValueSize);
    for (size_t i = 0; i < options.size(); ++i)
        list->addItem(asQString(options[i].asString()));
    connect(list, &QComboBox::currentTextChanged, this, &ProfilesDialog::onComboboxItemChanged);
    return list;
}

template <class SpinBox, class Number>
QWidget* ProfilesDialog::createNumberBox(const zoPLST::ConstValue& entry)
{
    constexpr bool kWhole = std::is_integral_v<Number>;
    auto* box = new SpinBox;
    box->setFixedSize(kValueSize);
    if constexpr (!kWhole)
        box->setDecimals(kDecimals);

    if (const auto limits = displayLimits(entry)) {
        const auto min = saturated<Number>(limits->first), max = saturated<Number>(limits->second);
        const auto step = Number((double(max) - min) * kStepShare);
        box->setRange(min, max);
        box->setSingleStep(kWhole ? std::max<Number>(step, 1) : step);
    } else {
        box->setRange(0, std::numeric_limits<Number>::max());
    }
    connect(box, qOverload<Number>(&SpinBox::valueChanged), this,
            qOverload<Number>(&ProfilesDialog::onSpinnerValueChanged));
    return box;
}

std::optional<std::pair<double, double>>
ProfilesDialog::displayLimits(const zoPLST::ConstValue& entry) const
{
    const zoPLST::ConstValue limits = entry["number_validation"];
    if (limits.size() != 2)
        return std::nullopt;
    const hyString::CString name = entry["name"].asString();
    const auto converted = [&](size_t index) {
        const auto profile = getDisplyValue(zoPLST::Value().set(name, limits[index].asDouble()));
        return zoPLST::asDouble(profile[name].item());
    };
    const auto min = converted(0), max = converted(1);
    if (!min || !max)
        return std::nullopt;
    return std::pair(min->value(), max->value());
}

QString ProfilesDialog::unitSymbol(const zoPLST::ConstValue& entry) const
{
    const hyString::CString entity = entry["unit_type"].asString();
    return entity.empty() ? "" : m_unitSymbol.ask<QString>(entity, displayUnits()).value_or("");
}

zoPLST::Value ProfilesDialog::getDisplyValue(zoPLST::Value profile) const
{
    return m_convertProfileToDisplay
        .ask<Profile>(m_schema.item(), profile.item(), m_printerType.item(), displayUnits())
        .value_or(nullptr);
}

void ProfilesDialog::populateProfileValues()
{
    for (QWidget* widget : qAsConst(m_paramWidgets)) {
        const zoPLST::ConstValue value = m_displayProfile[asCString(widget->objectName())];
        if (value.exists())
            showValue(widget, value);
    }
}

void ProfilesDialog::onSpinnerValueChanged(double value)
{
    storeEdit(zoPLST::toItem(value));
}

void ProfilesDialog::onSpinnerValueChanged(int value)
{
    storeEdit(zoPLST::toItem(value));
}

void ProfilesDialog::onCheckBoxstateChanged(bool checked)
{
    storeEdit(zoPLST::toItem(checked));
}

void ProfilesDialog::onTextChanged(const QString& text)
{
    storeEdit(zoPLST::toItem(asCString(text)));
}

void ProfilesDialog::onComboboxItemChanged(const QString& text)
{
    onTextChanged(text);
}

// The widget that sent the signal is named after its parameter.
void ProfilesDialog::storeEdit(hy::Reference<zoPLST::Item> value)
{
    if (m_populating)
        return;
    m_displayProfile.set(asCString(sender()->objectName()), value);
    onEdited();
}

} // namespace zoQ
