/*
 * Gives Qt the organisation and application names, from which a default QSettings finds its
 * storage, so they must be set before one is created. An unset domain variable becomes an empty
 * string, not null.
 */
#include "Layerdesk/Shell/Identity.h"

#include <QCoreApplication>

#include <cstdlib>

namespace zoQ {

const char* organizationDomain()
{
    const char* domain = std::getenv("LAYERDESK_ORGANIZATION_DOMAIN");
    return domain ? domain : "";
}

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(kOrganizationName);
    QCoreApplication::setOrganizationDomain(organizationDomain());
    QCoreApplication::setApplicationName(kApplicationName);
}

} // namespace zoQ
