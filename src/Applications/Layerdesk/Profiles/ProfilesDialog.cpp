#include "Layerdesk/Profiles/ProfilesDialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Layerdesk/Profiles/DisplayUnits.h"
#include "Layerdesk/Profiles/Lookup.h"
#include "Panes/Application.h"
#include "ui_ProfilesDialog.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShowEvent>

#include <algorithm>

namespace zoQ {
namespace {

constexpr double kPreferredResinLayerHeight = 0.0025; // cm
constexpr int kExpandedHeight = 590;

bool isUsable(const zoPLST::ConstValue& profile, const hyString::CString& materialId)
{
    const zoPLST::ConstValue materials = profile["materials"];
    for (size_t i = 0; i < materials.size(); ++i) {
        if (materials[i].asString() == materialId)
            return true;
    }
    return !materials;
}

QString nameOf(const zoPLST::ConstValue& document)
{
    return asQString(document["name"].asString());
}

} // namespace

std::pair<hyString::CString, hyString::CString>
openProfilesDialog(hy::Reference<zoPLST::Array> profiles, hyString::CString profileId,
                   hy::Reference<zoPLST::Array> schema, hy::Reference<zoPLST::Item> printerType,
                   hy::Reference<zoPLST::Array> materials, hyString::CString materialId)
{
    ProfilesDialog* dialog = ProfilesDialog::get();
    const bool reusable =
        dialog->hasCurrentUnits() &&
        dialog->getPrinterTypeId() == zoPLST::ConstValue(printerType)["id"].asString() &&
        dialog->currentMaterialId() == materialId && dialog->currentProfileId() == profileId;
    if (!reusable) {
        dialog->setPrinterType(printerType);
        dialog->setSchema(schema);
        dialog->setProfiles(profiles);
        dialog->setMaterials(materials);
        dialog->currentMaterialId(materialId);
        dialog->currentProfileId(profileId);
    }
    application().executeDialog(dialog);
    return {dialog->currentProfileId(), dialog->currentMaterialId()};
}

std::vector<hyString::CString> profileIdsForMaterial(const zoPLST::ConstValue& profiles,
                                                     const hyString::CString& materialId)
{
    std::vector<hyString::CString> ids;
    for (size_t i = 0; i < profiles.size(); ++i) {
        if (isUsable(profiles[i], materialId))
            ids.push_back(profiles[i]["id"].asString());
    }
    return ids;
}

ProfilesDialog* ProfilesDialog::get()
{
    return sharedInstance<ProfilesDialog>();
}

ProfilesDialog::ProfilesDialog(QWidget* parent)
    : DraggableDialog(parent), m_ui(std::make_unique<Ui_ProfilesDialog>())
{
    m_ui->setupUi(this);
    m_ui->frame->hide();
    setTitleWidget(m_ui->frame);
    m_ui->verticalLayoutDetails->setAlignment(Qt::AlignTop);
    m_ui->horizontalLayoutButtons->setAlignment(Qt::AlignRight);
    m_ui->horizontalLayoutEdit->setAlignment(Qt::AlignLeft);
    m_ui->scrollArea->hide();
    layOutByWidgetRect({m_ui->pushButtonTopClose, m_ui->pushButtonDuplicate, m_ui->pushButtonDelete,
                        m_ui->pushButtonCancel, m_ui->pushButtonSave});
    adjustSize();
}

ProfilesDialog::~ProfilesDialog() = default;

void ProfilesDialog::setPrinterType(hy::Reference<zoPLST::Item> printerType)
{
    m_printerType = printerType;
}

void ProfilesDialog::setSchema(hy::Reference<zoPLST::Array> schema)
{
    m_schema = schema;
    m_rowUnits = unitChoice();
    onCreatePropertiesUI();
}

ProfilesDialog::UnitChoice ProfilesDialog::unitChoice()
{
    UnitChoice choice;
    const auto units = displayUnits();
    for (const auto& [entity, unit] : *units)
        choice[entity] = zoPLST::ConstValue(unit).asString();
    return choice;
}

bool ProfilesDialog::hasCurrentUnits() const
{
    return m_rowUnits == unitChoice();
}

void ProfilesDialog::setProfiles(hy::Reference<zoPLST::Array> profiles)
{
    m_listedIds.clear();
    m_ui->comboBoxProfiles->clear();
    m_profiles = profiles;
}

void ProfilesDialog::setMaterials(hy::Reference<zoPLST::Array> materials)
{
    m_ui->comboBoxMaterials->clear();
    m_materials = materials;
    for (size_t i = 0; i < m_materials.size(); ++i)
        m_ui->comboBoxMaterials->addItem(nameOf(m_materials[i]));
}

void ProfilesDialog::currentMaterialId(hyString::CString id)
{
    m_materialId = std::move(id);
    const size_t index = indexWhere(m_materials, "id", m_materialId);
    if (index < m_materials.size())
        m_ui->comboBoxMaterials->setCurrentIndex(int(index));
}

void ProfilesDialog::currentProfileId(hyString::CString id)
{
    m_profileId = std::move(id);
    const auto listed = std::find(m_listedIds.begin(), m_listedIds.end(), m_profileId);
    if (listed != m_listedIds.end())
        m_ui->comboBoxProfiles->setCurrentIndex(int(listed - m_listedIds.begin()));
}

void ProfilesDialog::setCurrentMaterial(int index)
{
    if (index < 0)
        return;
    m_materialId = m_materials[size_t(index)]["id"].asString();
    refreshProfilesForCurrentMaterial();
}

void ProfilesDialog::setCurrentProfile(int index)
{
    if (index < 0)
        return;
    m_profileId = m_listedIds.at(size_t(index));
    refreshProfileInfo();
    refreshProfileUI();
}

// The first entry of an empty list becomes current by itself, which loads its profile.
void ProfilesDialog::refreshProfilesForCurrentMaterial()
{
    m_listedIds.clear();
    m_ui->comboBoxProfiles->clear();

    const bool listAll = profileIdsForMaterial(m_profiles, m_materialId).empty();
    const bool isResin = m_printerType["technology"].asString() == "DLP";
    int preferred = 0;
    for (size_t i = 0; i < m_profiles.size(); ++i) {
        const zoPLST::ConstValue profile = m_profiles[i];
        if (!listAll && !isUsable(profile, m_materialId))
            continue;
        if (!listAll && isResin && profile["layer_height"].asDouble() == kPreferredResinLayerHeight)
            preferred = int(m_listedIds.size());
        listProfile(profile);
    }
    m_ui->comboBoxProfiles->setCurrentIndex(preferred);

    if (m_listedIds.empty()) {
        m_profileId.clear();
        m_displayProfile = {};
        refreshProfileUI();
    }
}

void ProfilesDialog::listProfile(const zoPLST::ConstValue& profile)
{
    m_listedIds.push_back(profile["id"].asString());
    m_ui->comboBoxProfiles->addItem(nameOf(profile));
}

void ProfilesDialog::refreshProfileInfo()
{
    const zoPLST::Value stored = m_profiles[indexWhere(m_profiles, "id", m_profileId)];
    const auto profile = stored.exists() ? validated(stored) : std::nullopt;
    m_displayProfile = profile ? getDisplyValue(*profile) : zoPLST::Value();

    const QScopedValueRollback populating(m_populating, true);
    populateProfileValues();
    showStoredNames();
}

// Takes back a new name that was typed but not saved.
void ProfilesDialog::showStoredNames()
{
    QComboBox* list = m_ui->comboBoxProfiles;
    for (size_t i = 0; i < m_listedIds.size(); ++i)
        list->setItemText(int(i), nameOf(m_profiles[indexWhere(m_profiles, "id", m_listedIds[i])]));
    if (m_displayProfile.exists()) {
        list->setItemText(list->currentIndex(), nameOf(m_displayProfile));
        list->setEditText(nameOf(m_displayProfile));
    }
}

std::optional<ProfilesDialog::Profile> ProfilesDialog::validated(const zoPLST::Value& profile) const
{
    return m_getValidatedProfile.ask<Profile>(profile.item(), m_schema.item());
}

void ProfilesDialog::refreshProfileUI()
{
    const bool editable = m_displayProfile["user_profile"].asBool();
    m_ui->basicDetailsWidget->setEnabled(editable);
    m_ui->pushButtonDuplicate->setEnabled(m_displayProfile.exists());
    m_ui->pushButtonDelete->setVisible(editable);
    for (QWidget* widget : qAsConst(m_paramWidgets))
        widget->setEnabled(editable);

    m_ui->comboBoxProfiles->setEditable(editable);
    // Typing renames the profile. Completion would turn the text into the name of another.
    if (editable)
        m_ui->comboBoxProfiles->setCompleter(nullptr);
    showButtons(false);
}

void ProfilesDialog::onEdited()
{
    showButtons(true);
}

void ProfilesDialog::showButtons(bool edited)
{
    m_ui->pushButtonClose->setVisible(!edited);
    m_ui->pushButtonCancel->setVisible(edited);
    m_ui->pushButtonSave->setVisible(edited);
    (edited ? m_ui->pushButtonSave : m_ui->pushButtonClose)->setDefault(true);
}

void ProfilesDialog::onProfileNameTextChanged(const QString& text)
{
    QComboBox* list = m_ui->comboBoxProfiles;
    if (m_populating || !list->isEditable() || text == nameOf(m_displayProfile))
        return;
    // The entry hands its text back to the line edit, which sends the cursor to the end.
    const int cursor = list->lineEdit()->cursorPosition();
    list->setItemText(list->currentIndex(), text);
    list->lineEdit()->setCursorPosition(cursor);
    onEdited();
}

void ProfilesDialog::onShowDetails(bool shown)
{
    m_ui->scrollArea->setVisible(shown);
    m_ui->line->setVisible(!shown);
    if (shown) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(width(), std::max(height(), kExpandedHeight));
    } else {
        adjustSize();
        setMaximumSize(size());
    }
}

void ProfilesDialog::onDuplicate()
{
    const auto copy = m_duplicateProfile.ask<Profile>(m_profileId);
    const auto profile = copy ? validated(*copy) : std::nullopt;
    if (!profile || !m_addProfile.run(*profile))
        return;
    m_profiles.append(*profile);
    listProfile(*profile);
    currentProfileId(m_listedIds.back());
    m_ui->comboBoxProfiles->setFocus();
}

void ProfilesDialog::onDelete()
{
    if (!m_deleteProfile.run(m_profileId))
        return;
    auto others = hy::make<zoPLST::Array>();
    for (size_t i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles[i]["id"].asString() != m_profileId)
            others->insert(m_profiles[i].item());
    }
    setProfiles(others);
    refreshProfilesForCurrentMaterial();
}

void ProfilesDialog::accept()
{
    if (!m_displayProfile["user_profile"] || saveProfile())
        QDialog::accept();
}

bool ProfilesDialog::saveProfile()
{
    const hyString::CString name = asCString(m_ui->comboBoxProfiles->currentText());
    m_displayProfile.set("name", name);
    const auto internal = m_convertProfileToInternal.ask<Profile>(
        m_schema.item(), m_displayProfile.item(), m_printerType.item(), displayUnits());
    if (!internal)
        return false;
    (*internal)->insert("name", zoPLST::toItem(name));
    if (!m_updateProfile.run(*internal))
        return false;
    m_profiles.set(indexWhere(m_profiles, "id", m_profileId), *internal);
    return true;
}

void ProfilesDialog::resizeEvent(QResizeEvent* event)
{
    cancelDrag();
    QDialog::resizeEvent(event);
}

void ProfilesDialog::showEvent(QShowEvent* event)
{
    // Coming back from another desktop or from being minimised must not discard the edits.
    if (!event->spontaneous()) {
        refreshProfileInfo();
        refreshProfileUI();
    }
    m_ui->scrollArea->updateGeometry();
    QDialog::showEvent(event);
}

} // namespace zoQ
