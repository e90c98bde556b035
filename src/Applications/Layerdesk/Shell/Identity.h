// Who the application is to Qt: the names under which its settings are kept.
#pragma once

namespace zoQ {

constexpr char kOrganizationName[] = "Velmora";
constexpr char kApplicationName[] = "Layerdesk";

// The cloud platform's host, from LAYERDESK_ORGANIZATION_DOMAIN; empty when that is unset.
const char* organizationDomain();

// Sets the organisation name and domain and the application name on the Qt application.
void setApplicationIdentity();

} // namespace zoQ
