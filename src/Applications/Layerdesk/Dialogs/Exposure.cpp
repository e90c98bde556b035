#include "Layerdesk/Dialogs/Exposure.h"

#include "Layerdesk/Cloud/Transfer.h"
#include "Layerdesk/Dialogs/PreferencesDialog.h"
#include "Layerdesk/Profiles/ProfilesDialog.h"
#include "Panes/Application.h"
#include "Reflection/ExposeFunction.h"

void zoQ::initializeDialogReflection(zoRFL::Database* database)
{
    zoRFL::ExposeFunction(database, "zoQ")
        .function("openProfilesDialog", &openProfilesDialog)
        .function("openPreferencesDialog",
                  [] {
                      return application().executeDialog(PreferencesDialog::get()) ==
                             QDialog::Accepted;
                  })
        .function("fetchText", &fetchText)
        .function("downloadFile", &downloadFile);
}
