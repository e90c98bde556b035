#include "Layerdesk/Cloud/UpdateCheck.h"

#include "Layerdesk/Cloud/UpdateDialog.h"
#include "Layerdesk/Dialogs/Frame.h"
#include "Layerdesk/Dialogs/RegistryFunction.h"
#include "Panes/Application.h"

#include <QApplication>

#include <array>

namespace zoQ {
namespace {

using Version = std::array<int, 3>; // major, minor, build; major 0 stands for a failed check

constexpr Version kOwnVersion = {1, 6, 5};

class UpdateCheck : public QObject {
public:
    explicit UpdateCheck(QObject* parent) : QObject(parent)
    {
        connect(m_dialog, &UpdateDialog::sigDownload, this, &UpdateCheck::download);
    }

    void start(const QString& url, bool silent)
    {
        if (!silent) {
            if (m_downloading)
                return m_dialog->show();
            m_dialog->onUpdateCheckStarted();
            m_dialog->show();
        }

        const RegistryFunction check("zo.halyard.checkUpdate");
        if (!check.exists())
            return onResult({}, {}, silent);
        check.run(asCString(url), std::function([this, silent](int major, int minor, int build,
                                                               const hyString::CString& address) {
                      onResult({major, minor, build}, address, silent);
                  }));
    }

private:
    void onResult(const Version& version, const hyString::CString& address, bool silent)
    {
        if (m_downloading)
            return;
        if (version[0] == 0) {
            if (!silent) {
                m_dialog->show();
                m_dialog->onUpdateCheckFailed();
            }
            return;
        }

        m_address = address;
        const bool newer = version > kOwnVersion;
        const bool offer = newer && !QApplication::activeModalWidget();
        if (offer || !silent)
            m_dialog->onUpdateCheckComplete(newer);
        if (offer)
            m_dialog->show();
    }

    void download()
    {
        m_downloading = true;
        const Context context(application(), ContextMode::Setup);
        const RegistryFunction fetch("zo.halyard.downloadUpdate");
        if (!fetch.exists())
            return onDownloaded(false);
        fetch.run(m_address, std::function([this](bool success) { onDownloaded(success); }),
                  std::function(
                      [this](int done, int total) { m_dialog->onUpdateProgress(done, total); }));
    }

    void onDownloaded(bool success)
    {
        m_downloading = false;
        if (success)
            m_dialog->close();
        else
            m_dialog->onUpdateCheckFailed();
    }

    UpdateDialog* m_dialog = UpdateDialog::get();
    hyString::CString m_address; // of the last check that did not fail
    bool m_downloading = false;
};

} // namespace

void checkUpdates(const QString& url, bool silent)
{
    sharedInstance<UpdateCheck>()->start(url, silent);
}

} // namespace zoQ
