// The profile editor: picks the material and the print profile of a job, and duplicates, edits,
// renames and deletes the user's own profiles. A schema says which rows it has; storing, validating
// and converting to display units are the scripts' work.
//
// ProfilesDialog.cpp holds the two lists and the buttons, ProfilesDialogRows.cpp the rows.
#pragma once

#include "Layerdesk/Dialogs/DraggableDialog.h"
#include "Layerdesk/Dialogs/RegistryFunction.h"
#include "Trellis/PropertyList/Value.h"

#include <QMap>

#include <map>

class QHBoxLayout;
class Ui_ProfilesDialog;

namespace zoQ {

// Runs the editor. Gives the ids of the profile and the material that are chosen when it closes,
// however it was closed. While the printer type, the ids and the display units are those with which
// it closed last, the editor goes on with its own lists and ignores the arrays.
std::pair<hyString::CString, hyString::CString>
openProfilesDialog(hy::Reference<zoPLST::Array> profiles, hyString::CString profileId,
                   hy::Reference<zoPLST::Array> schema, hy::Reference<zoPLST::Item> printerType,
                   hy::Reference<zoPLST::Array> materials, hyString::CString materialId);

// A profile that lists no "materials" goes with every material.
std::vector<hyString::CString> profileIdsForMaterial(const zoPLST::ConstValue& profiles,
                                                     const hyString::CString& materialId);

class ProfilesDialog : public DraggableDialog {
    Q_OBJECT

public:
    static ProfilesDialog* get();

    explicit ProfilesDialog(QWidget* parent);
    ~ProfilesDialog() override;

    // In the order in which they are to be called.
    void setPrinterType(hy::Reference<zoPLST::Item> printerType);
    void setSchema(hy::Reference<zoPLST::Array> schema);
    void setProfiles(hy::Reference<zoPLST::Array> profiles);
    void setMaterials(hy::Reference<zoPLST::Array> materials);
    void currentMaterialId(hyString::CString id);
    void currentProfileId(hyString::CString id);

    hyString::CString currentMaterialId() const { return m_materialId; }
    hyString::CString currentProfileId() const { return m_profileId; }
    hyString::CString getPrinterTypeId() const { return m_printerType["id"].asString(); }

    // Whether there are rows, with the symbols and limits of the present display units.
    bool hasCurrentUnits() const;

    // Saves a user profile first, and stays open if that fails.
    void accept() override;

public Q_SLOTS:
    void setCurrentMaterial(int index);
    void setCurrentProfile(int index);
    void refreshProfileInfo();
    void refreshProfileUI();
    void onShowDetails(bool shown);
    void onDuplicate();
    void onDelete();
    void onProfileNameTextChanged(const QString& text);

    void onSpinnerValueChanged(double value);
    void onSpinnerValueChanged(int value);
    void onCheckBoxstateChanged(bool checked);
    void onTextChanged(const QString& text);
    void onComboboxItemChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Profile = hy::Reference<zoPLST::Dictionary>;
    using UnitChoice = std::map<std::string, std::string>;

    static UnitChoice unitChoice();

    void refreshProfilesForCurrentMaterial();
    void listProfile(const zoPLST::ConstValue& profile);
    void showStoredNames();
    std::optional<Profile> validated(const zoPLST::Value& profile) const;
    bool saveProfile();
    void onEdited();
    void showButtons(bool edited);

    void onCreatePropertiesUI();
    void clearParameterArea();
    QWidget* createBasicContainer();
    QWidget* createSection(const hyString::CString& category);
    QHBoxLayout* getParamWidget(const hyString::CString& name, QMap<QString, QWidget*>& widgetMap);
    QWidget* createValueWidget(const zoPLST::ConstValue& entry);
    template <class SpinBox, class Number>
    QWidget* createNumberBox(const zoPLST::ConstValue& entry);
    std::optional<std::pair<double, double>> displayLimits(const zoPLST::ConstValue& entry) const;
    QString unitSymbol(const zoPLST::ConstValue& entry) const;
    // Holds no item after a failure.
    zoPLST::Value getDisplyValue(zoPLST::Value profile) const;
    void populateProfileValues();
    void storeEdit(hy::Reference<zoPLST::Item> value);

    std::unique_ptr<Ui_ProfilesDialog> m_ui;
    hyString::CString m_profileId;
    hyString::CString m_materialId;
    zoPLST::Value m_displayProfile; // the current profile with its edits, in display units
    zoPLST::Value m_profiles;
    zoPLST::Value m_materials;
    zoPLST::Value m_schema;
    zoPLST::Value m_printerType;
    std::vector<hyString::CString> m_listedIds; // one for each entry of the profile list
    std::optional<UnitChoice> m_rowUnits;

    RegistryFunction m_duplicateProfile{"zo.halyardDB.duplicateProfile"};
    RegistryFunction m_addProfile{"zo.halyardDB.addProfile"};
    RegistryFunction m_updateProfile{"zo.halyardDB.updateProfile"};
    RegistryFunction m_deleteProfile{"zo.halyardDB.deleteProfile"};
    RegistryFunction m_getValidatedProfile{"zo.VeldtDMD.getValidatedProfile"};
    RegistryFunction m_unitSymbol{"zo.VeldtDMD.unitSymbol"};
    RegistryFunction m_convertProfileToInternal{"zo.VeldtDMD.convertProfileToInternal"};
    RegistryFunction m_convertProfileToDisplay{"zo.VeldtDMD.convertProfileToDisplay"};

    QWidget* m_profileWidget = nullptr; // the sections of the advanced area
    QWidget* m_basicWidget = nullptr;
    QMap<QString, QWidget*> m_paramWidgets;
    bool m_populating = false; // changes of the widgets are not the user's
};

} // namespace zoQ
