#include "Layerdesk/Dialogs/Pages.h"

#include "Keel/OS/AppMain.h"
#include "Keel/OS/DirectoryIterator.h"
#include "Panes/Strings.h"

namespace zoQ {
namespace {

const QString kFallbackLanguage = "en_US";

hyOS::Filename languagesDirectory()
{
    return hyOS::Filename(hyOS::AppMain::getInstance().getRuntimeDirectory()) / "Resources" /
           "i18n";
}

hyOS::Filename pagePath(const QString& language, const QString& name)
{
    return languagesDirectory() / asCString(language) / asCString(name);
}

QString firstRegionOf(const QString& language)
{
    const QString part = language.section('_', 0, 0);
    for (const auto& entry : hyOS::DirectoryIterator(languagesDirectory())) {
        const QString name = asQString(entry.path.basename());
        if (entry.isDirectory && !part.isEmpty() && name.startsWith(part + '_'))
            return name;
    }
    return kFallbackLanguage;
}

} // namespace

QUrl findPage(const QString& language, const QString& name)
{
    const bool translated = hyOS::doesFileExist(pagePath(language, name));
    return QUrl::fromLocalFile(
        asQString(pagePath(translated ? language : kFallbackLanguage, name).utf8()));
}

QUrl findPageInAnyRegion(const QString& language, const QString& name)
{
    return findPage(firstRegionOf(language), name);
}

} // namespace zoQ
