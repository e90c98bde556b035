/*
 * Reads and writes one QSettings value under the platform's name, calling setApplicationIdentity
 * once that store has been opened.
 */
#include "Layerdesk/Cloud/BaseAddress.h"

#include "Layerdesk/Shell/Identity.h"
#include "Panes/Strings.h"

#include <QSettings>

namespace zoQ {
namespace {

constexpr char kPlatformName[] = "Halyard";
constexpr char kKey[] = "baseURL";

} // namespace

hyString::CString getHalyardURL()
{
    const QSettings settings(kOrganizationName, kPlatformName);
    setApplicationIdentity();
    // A missing key yields an invalid QVariant, whose string is empty, so an address that was
    // never set reads as empty.
    return asCString(settings.value(kKey).toString());
}

void setHalyardURL(hyString::CString address)
{
    QSettings settings(kOrganizationName, kPlatformName);
    if (address.empty())
        settings.remove(kKey);
    else
        settings.setValue(kKey, asQString(address));
    setApplicationIdentity();
}

} // namespace zoQ
