// Drives the update dialog. The scripts talk to the service, in "zo.halyard.checkUpdate" and
// "zo.halyard.downloadUpdate", and call back on the user-interface thread.
#pragma once

#include <QString>

namespace zoQ {

// Starts a check and returns at once. A silent one shows nothing but a newer version.
void checkUpdates(const QString& url, bool silent);

} // namespace zoQ
