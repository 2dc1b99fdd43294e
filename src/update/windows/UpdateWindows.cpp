/*
 * Runs three user requests: updating karvola, fetching the missing backup program, and trying out
 * an address. Each makes a connection with a fresh Cancel and a local Updater, then puts its
 * question through ask(). The first two continue in the shared wizard, where the same Cancel stops
 * the download. busy_ ties them together: while a question or a wizard is open, a new request
 * returns at once.
 */
#include "update/windows/UpdateWindows.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/mainwindow/HelperPrograms.h"
#include "core/startup/DataFileOpen.h"
#include "update/Addresses.h"
#include "update/Updater.h"
#include "update/windows/ServerWait.h"
#include "update/windows/Tfrmguncelle.h"

#include <algorithm>

namespace kv {

namespace {

const QString program = QStringLiteral("karvola");

const QString asking = QStringLiteral("Güncelleme sunucusuna soruluyor, lütfen bekleyin...");

// One question to the server at a time.
class Busy {
public:
    // Holds the flag for one scope, so early returns clear it too. The destructor writes false
    // instead of the earlier value, so two of these must not be nested on the same flag.
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
};

} // namespace

UpdateWindows::UpdateWindows(AppContext& app, std::function<void()> closeMain)
        : app_(app), closeMain_(std::move(closeMain)), publicKey_(upd::makerPublicKey())
{ }

UpdateWindows::~UpdateWindows() = default;

upd::Connection UpdateWindows::waitingConnection() const
{
    // Works on a copy, so the stored settings stay as they are and a cancelled question does not
    // affect the next one.
    upd::Connection connection = connection_;
    connection.cancel = std::make_shared<upd::Cancel>();
    return connection;
}

// The connection must be the one the updater was built with, or "İptal" would signal a Cancel that
// the fetch does not share. The wait window and the busy flag are both gone by the time the answer
// is returned.
upd::Updater::Check UpdateWindows::ask(upd::Updater& updater, const upd::Connection& connection, const QUrl& address)
{
    Busy busy(busy_);
    ServerWait wait(app_.platform(), connection.cancel, asking);
    return updater.check(address);
}

Tfrmguncelle& UpdateWindows::wizard()
{
    // Created at first use and then kept; each run must prepare it anew, because it points to that
    // run's local Updater.
    if (!wizard_) wizard_ = std::make_unique<Tfrmguncelle>(app_.platform());
    return *wizard_;
}

void UpdateWindows::checkForUpdate()
{
    // The server is asked while window events go on: a second press waits for the first.
    if (busy_) return;
    Platform& platform = app_.platform();
    const QUrl address = upd::Addresses::load(app_.programDir()).karvola;
    const upd::Connection connection = waitingConnection();
    upd::Updater updater(app_.programDir(), program, connection, publicKey_);
    const upd::Updater::Check check = ask(updater, connection, address);
    // Cancelled by the user, or by the program ending under the question: nothing to tell.
    if (check.outcome.problem == upd::Problem::Cancelled) return;
    if (!check.outcome.ok()) {
        platform.messages.error(QStringLiteral("Güncelleme bilgisi alınamadı.\n") + check.outcome.text(),
                                QStringLiteral("Güncelleme Hatası"));
        return;
    }
    // check() does not judge the version, so an equal or older one is turned away here.
    if (!upd::Updater::newer(*check.manifest).ok()) {
        platform.messages.info(QStringLiteral("Yeni sürümü yok. Uygulama güncel."), QStringLiteral("Sürüm Uyarısı"));
        return;
    }
    Tfrmguncelle& window = wizard();
    window.prepare(updater, *check.manifest, address, upd::Version::current());
    // After prepare(), which drops the handle it held.
    window.setCancel(connection.cancel);
    int result = Tfrmguncelle::NotInstalled;
    {
        // The inner scope frees the flag before a restart is handled.
        Busy busy(busy_);
        result = platform.modal.exec(window);
    }
    // "Daha Sonra" ends here as well: the new files are in place, and the running program carries
    // on.
    if (result != Tfrmguncelle::Restart) return;
    // The new program waits until this one has made its close-time backup and let go of
    // the data file.
    const QString path = HelperPrograms(app_.programDir(), platform).find(program);
    // The main window closes only if the new program was launched; otherwise this one keeps
    // running.
    if (!path.isEmpty() && platform.launcher.run(path, {QString::fromLatin1(RestartArgument)})) closeMain_();
}

void UpdateWindows::offerBackupProgram()
{
    if (busy_) return;
    Platform& platform = app_.platform();
    if (!platform.messages.confirm(QStringLiteral("Uygulama bulunamadı. Sunucudan İndirilsin mi?"),
                                   QStringLiteral("İndirme Uyarısı")))
        return;
    const QUrl address = upd::Addresses::load(app_.programDir()).saklavan;
    const upd::Connection connection = waitingConnection();
    // The expected program is the backup utility, so check() refuses a manifest made for karvola.
    // newer() is not asked: the utility is missing, and its version has nothing to be compared
    // with.
    upd::Updater updater(app_.programDir(), QString::fromLatin1(HelperPrograms::Backup), connection, publicKey_);
    const upd::Updater::Check check = ask(updater, connection, address);
    upd::Outcome outcome = check.outcome;
    // Only the utility itself is fetched this way, and only under its own name.
    if (outcome.ok()) {
        // At least one file must bear the utility's name, with or without ".exe"; otherwise there
        // would be nothing to start after the download.
        const bool named = std::any_of(
                check.manifest->files.cbegin(), check.manifest->files.cend(), [](const upd::ManifestFile& f) {
                    return f.name == QLatin1String(HelperPrograms::Backup) ||
                           f.name == QLatin1String(HelperPrograms::Backup) + QStringLiteral(".exe");
                });
        if (!named) outcome = {upd::Problem::BadManifest, QString()};
    }
    if (outcome.ok()) {
        // The download shows its progress and can be stopped.
        Tfrmguncelle& window = wizard();
        window.prepareDownloadOnly(updater, *check.manifest, address);
        window.setCancel(connection.cancel);
        Busy busy(busy_);
        platform.modal.exec(window);
        // Read from the window instead of the dialog result, because it also carries the reason
        // for a failure.
        outcome = window.outcome();
    }
    if (outcome.problem == upd::Problem::Cancelled) return;
    // A utility that was downloaded but does not start falls through to the message below, which
    // then has no reason line because the outcome is ok.
    if (outcome.ok() && HelperPrograms(app_.programDir(), platform).start(QString::fromLatin1(HelperPrograms::Backup)))
        return;
    // RemoveUserInfo keeps a user name or password in the address off the screen.
    platform.messages.error(QStringLiteral("İndirme işlemi sırasında hata oluştu.\n") +
                                    address.toDisplayString(QUrl::RemoveUserInfo) +
                                    (outcome.ok() ? QString() : QStringLiteral("\n") + outcome.text()),
                            QStringLiteral("İndirme Uyarısı"));
}

AddressTrial UpdateWindows::tryAddress(const QString& programName, const QUrl& address)
{
    // A busy or cancelled trial returns a default AddressTrial, while a refusal carries the
    // outcome's text.
    if (busy_) return {};
    const upd::Connection connection = waitingConnection();
    upd::Updater updater(app_.programDir(), programName, connection, publicKey_);
    // The trial ends with the check: no install follows, and the offered version is shown without
    // being compared, so an address offering an older version still passes.
    const upd::Updater::Check check = ask(updater, connection, address);
    if (check.outcome.problem == upd::Problem::Cancelled) return {};
    if (!check.outcome.ok()) return {false, check.outcome.text()};
    return {true, QStringLiteral("Adres doğru: sunucu imzalı güncelleme bilgisini verdi (sunulan sürüm %1).")
                          .arg(check.manifest->version.toString())};
}

} // namespace kv
