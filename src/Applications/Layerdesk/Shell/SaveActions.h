// Save and Save As of the File menu: no empty scene is saved, and a save that happened is
// reported in the title and as a message.
#pragma once

#include "Panes/Actions.h"

namespace zoQ {

class VDTSave : public Save {
public:
    using Save::Save;
    void onTriggered(bool checked) override;
};

class VDTSaveAs : public SaveAs {
public:
    using SaveAs::SaveAs;
    void onTriggered(bool checked) override;
};

} // namespace zoQ
