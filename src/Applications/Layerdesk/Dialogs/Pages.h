// The HTML pages that dialogs show, from Resources/i18n/<language>/. Where a language lacks a page,
// the address is that of the en_US one.
#pragma once

#include <QUrl>

namespace zoQ {

// From the directory of exactly this language, such as "de_AT".
QUrl findPage(const QString& language, const QString& name);

// From the first directory of any of the language's regions: "de_AT" may find "de_DE".
QUrl findPageInAnyRegion(const QString& language, const QString& name);

} // namespace zoQ
