#include "Layerdesk/Dialogs/PreferencesDialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Layerdesk/Dialogs/RegistryFunction.h"
#include "Layerdesk/Profiles/DisplayUnits.h"
#include "Panes/Application.h"
#include "ui_PreferencesDialog.h"

#include <QComboBox>

namespace zoQ {
namespace {

constexpr char kYUp[] = "zo.tools.import.yup";
constexpr char kAutoLayout[] = "zo.tools.import.autolayout";
constexpr char kReverseZoom[] = "zo.view.reversezoom";

template <class T>
T& setting(const std::string& name)
{
    return application().getSessionProperties().getPty<T>(name);
}

QString serverAddress()
{
    const zoRFL::Value address = getRegistryValue("zo.halyard.url");
    return zoRFL::Reader(*address.stack()).isString() ? address.as<QString>() : QString();
}

} // namespace

PreferencesDialog* PreferencesDialog::get()
{
    return sharedInstance<PreferencesDialog>();
}

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : DraggableDialog(parent), m_ui(std::make_unique<Ui_PreferencesDialog>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    setTitleWidget(m_ui->widgetTitle);
    for (QLayout* column :
         {m_ui->verticalLayoutTabs, m_ui->verticalLayoutFile, m_ui->verticalLayoutPrint,
          m_ui->verticalLayoutUnits, m_ui->verticalLayoutAxis, m_ui->verticalLayoutLayout,
          m_ui->verticalLayoutView})
        column->setAlignment(Qt::AlignTop);
    m_ui->horizontalLayoutJobdock->setAlignment(Qt::AlignLeft);
    layOutByWidgetRect({m_ui->pushButtonFile, m_ui->pushButtonJobdock, m_ui->pushButtonUnits});
    addUnits();
    onPageFile();
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::onPageFile()
{
    showPage(m_ui->pushButtonFile, m_ui->pageFile);
}

void PreferencesDialog::onPagePrint()
{
    showPage(m_ui->pushButtonJobdock, m_ui->pagePrint);
}

void PreferencesDialog::onPageUnits()
{
    showPage(m_ui->pushButtonUnits, m_ui->pageUnits);
}

void PreferencesDialog::onPageView()
{
    showPage(m_ui->pushButtonView, m_ui->pageView);
}

void PreferencesDialog::showPage(QAbstractButton* button, QWidget* page)
{
    button->setChecked(true);
    m_ui->stackedWidgetPages->setCurrentWidget(page);
}

void PreferencesDialog::addUnits()
{
    auto* widget = new QWidget;
    widget->setObjectName("unitsWidget");
    widget->setStyleSheet("QWidget#unitsWidget { background-color : #ffffff; }");
    auto* rows = new QVBoxLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    const Context context(application(), ContextMode::Passive);
    const zoPLST::ConstValue entities = RegistryFunction("zo.VeldtDMD.entites")
                                            .ask<hy::Reference<zoPLST::Array>>()
                                            .value_or(nullptr);
    for (size_t i = 0; i < entities.size(); ++i) {
        if (entities[i]["editable"])
            rows->addLayout(createUnitRow(entities[i]));
    }
    m_ui->scrollAreaUnits->setWidget(widget);
}

QLayout* PreferencesDialog::createUnitRow(const zoPLST::ConstValue& entity)
{
    auto* label = new QLabel(tr(entity["displayString"].asString().c_str()));
    label->setFixedWidth(100);

    auto* box = new QComboBox;
    box->setObjectName(asQString(kUnitPropertyPrefix + entity["name"].asString()));
    box->setFixedSize(180, 30);
    for (size_t i = 0; i < entity["units"].size(); ++i)
        box->addItem(asQString(entity["units"][i]["name"].asString()));
    m_unitCombos[box->objectName()] = box;

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box);
    return row;
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    const PropertyMap& properties = application().getSessionProperties();
    for (size_t i = 0; i < properties.size(); ++i)
        loadProperty(properties.nameAt(i));

    const Context context(application(), ContextMode::Passive);
    m_ui->lineEditHalyardURL->setText(serverAddress());
    QDialog::showEvent(event);
}

void PreferencesDialog::loadProperty(const std::string& name)
{
    if (name == kYUp)
        (setting<BoolPty>(name).get() ? m_ui->radioButtonY : m_ui->radioButtonZ)->setChecked(true);
    else if (name == kAutoLayout)
        m_ui->checkBoxAutoLayout->setChecked(setting<BoolPty>(name).get());
    else if (name == kReverseZoom)
        m_ui->checkBoxReverseZoom->setChecked(setting<BoolPty>(name).get());
    else if (QComboBox* box = m_unitCombos.value(asQString(name)))
        box->setCurrentIndex(box->findText(asQString(setting<StringPty>(name).get())));
}

void PreferencesDialog::accept()
{
    QDialog::accept();
    storeImportSettings();
    storeZoomSense();
    storeServerAddress();
    storeUnits();
}

void PreferencesDialog::storeImportSettings()
{
    BoolPty& yUp = setting<BoolPty>(kYUp);
    if (m_ui->buttonGroup->checkedButton())
        yUp.set(m_ui->radioButtonY->isChecked());
    setting<BoolPty>(kAutoLayout).set(m_ui->checkBoxAutoLayout->isChecked());
}

void PreferencesDialog::storeZoomSense()
{
    const bool reverse = m_ui->checkBoxReverseZoom->isChecked();
    setting<BoolPty>(kReverseZoom).set(reverse);
    const Context context(application(), ContextMode::Passive);
    RegistryFunction("zo.reverseZoomSense").run(reverse);
}

void PreferencesDialog::storeServerAddress()
{
    const Context context(application(), ContextMode::Passive);
    const QString address = m_ui->lineEditHalyardURL->text();
    if (address != serverAddress())
        RegistryFunction("zo.setHalyardServer").run(asCString(address));
}

void PreferencesDialog::storeUnits()
{
    for (const QComboBox* box : qAsConst(m_unitCombos))
        setting<StringPty>(asCString(box->objectName())).set(asCString(box->currentText()));
    const Context context(application(), ContextMode::Passive);
    RegistryFunction("zo.updateUnitsPanel").run();
}

} // namespace zoQ
