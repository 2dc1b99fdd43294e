/*
 * A dialog of three pages: what is new, the download, and the result. The caller runs prepare() or
 * prepareDownloadOnly(), then setCancel(), and then shows the window. onDownload() calls
 * Updater::install() directly and stays inside it until the end, while progress calls move the bar
 * and pass on a cancel. The same window serves several runs, so prepare() resets the state of the
 * previous one.
 */
#include "update/windows/Tfrmguncelle.h"

#include "base/platform/Platform.h"
#include "core/ui/Controls.h"
#include "update/Fetcher.h"
#include "update/Updater.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

// Puts the body above a right-aligned row of buttons; the body takes the spare height. The buttons
// were created as children of the dialog and move to the page here.
QWidget* page(QWidget* parent, QWidget* body, const QList<QPushButton*>& buttons)
{
    auto* p = new QWidget(parent);
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(body, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) {
        b->setParent(p);
        row->addWidget(b);
    }
    layout->addLayout(row);
    return p;
}

} // namespace

Tfrmguncelle::Tfrmguncelle(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform)
{
    setObjectName(QStringLiteral("Tfrmguncelle"));
    setWindowTitle(QStringLiteral("Güncelleme Sihirbazı"));
    setMinimumSize(480, 320);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));

    // What is new.
    auto* news = new QWidget(this);
    auto* newsLayout = new QVBoxLayout(news);
    surum_ = new QLabel(news);
    surum_->setObjectName(QStringLiteral("lbl_surum"));
    yenilikler_ = new QPlainTextEdit(news);
    yenilikler_->setObjectName(QStringLiteral("mm_yenilikler"));
    yenilikler_->setReadOnly(true);
    newsLayout->addWidget(surum_);
    newsLayout->addWidget(new QLabel(QStringLiteral("Yenilikler:"), news));
    newsLayout->addWidget(yenilikler_, 1);
    QPushButton* indir = button(this, "btn_indir", QStringLiteral("İndir ve Kur"));
    QPushButton* vazgec = button(this, "btn_vazgec", QStringLiteral("İptal"));
    // Pages are selected by the order in which they are added: 0 for the news, 1 for the download,
    // 2 for the result. A page inserted between them would shift the setCurrentIndex() calls.
    pages_->addWidget(page(pages_, news, {indir, vazgec}));

    // The download.
    auto* progress = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(progress);
    progressLayout->addWidget(new QLabel(QStringLiteral("Yeni sürüm indiriliyor ve doğrulanıyor..."), progress));
    indirme_ = new QProgressBar(progress);
    indirme_->setObjectName(QStringLiteral("prg_indirme"));
    progressLayout->addWidget(indirme_);
    progressLayout->addStretch(1);
    QPushButton* iptal = button(this, "btn_iptal", QStringLiteral("İptal"));
    pages_->addWidget(page(pages_, progress, {iptal}));

    // Installed: restart now or later.
    sonuc_ = new QLabel(QStringLiteral("Güncelleme tamamlandı. Yeni sürüm, program yeniden başlatıldığında "
                                       "çalışır.\nÖnceki sürüm \".eski\" uzantısıyla program klasöründe saklandı."),
                        this);
    sonuc_->setObjectName(QStringLiteral("lbl_sonuc"));
    sonuc_->setWordWrap(true);
    sonuc_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QPushButton* yeniden = button(this, "btn_yenidenbaslat", QStringLiteral("Yeniden Başlat"));
    QPushButton* sonra = button(this, "btn_sonra", QStringLiteral("Daha Sonra"));
    pages_->addWidget(page(pages_, sonuc_, {yeniden, sonra}));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);

    connect(indir, &QPushButton::clicked, this, &Tfrmguncelle::onDownload);
    connect(vazgec, &QPushButton::clicked, this, &Tfrmguncelle::reject);
    connect(iptal, &QPushButton::clicked, this, &Tfrmguncelle::reject);
    // Restart is just a result code; starting the new program is left to the caller.
    connect(yeniden, &QPushButton::clicked, this, [this] { done(Restart); });
    connect(sonra, &QPushButton::clicked, this, [this] { done(Installed); });
}

Tfrmguncelle::~Tfrmguncelle() = default;

void Tfrmguncelle::prepare(upd::Updater& updater, const upd::Manifest& manifest, const QUrl& address,
                           const upd::Version& installed)
{
    // The updater is borrowed, not owned, and must outlive the download; the manifest and the
    // address are copied.
    updater_ = &updater;
    // Lets go of the previous run's handle, which is why setCancel() has to follow prepare().
    cancel_.reset();
    manifest_ = manifest;
    address_ = address;
    cancelled_ = false;
    downloadOnly_ = false;
    started_ = false;
    outcome_ = {};
    setWindowTitle(QStringLiteral("Güncelleme Sihirbazı"));
    surum_->setText(QStringLiteral("Yeni bir sürüm var.\nKurulu sürüm: %1\nYeni sürüm: %2")
                            .arg(installed.toString(), manifest.version.toString()));
    yenilikler_->setPlainText(manifest.notes);
    // The bar counts thousandths, matching the calculation in onDownload().
    indirme_->setRange(0, 1000);
    indirme_->setValue(0);
    pages_->setCurrentIndex(0);
    // Clears the result of an earlier run.
    setResult(NotInstalled);
}

void Tfrmguncelle::prepareDownloadOnly(upd::Updater& updater, const upd::Manifest& manifest, const QUrl& address)
{
    // The manifest's own version stands in as the installed one, because the page showing it is
    // skipped. prepare() has to run first, since it resets the fields set below.
    prepare(updater, manifest, address, manifest.version);
    downloadOnly_ = true;
    // A default outcome would count as success, so closing the window before the download must
    // already read as Cancelled.
    outcome_ = {upd::Problem::Cancelled, QString()}; // until the download has run
    setWindowTitle(QStringLiteral("İndiriliyor"));
    pages_->setCurrentIndex(1);
}

void Tfrmguncelle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer lets showEvent() return before the download begins, as onDownload() does not
    // return until the install has ended.
    if (downloadOnly_ && !started_) QTimer::singleShot(0, this, &Tfrmguncelle::onDownload);
}

void Tfrmguncelle::reject()
{
    // During the download "İptal" (and Esc, and the close box) stop it; the wizard closes
    // once the partial files are gone.
    if (downloading_) {
        // The flag makes the next progress call return false; the Cancel covers a silent server,
        // when no progress call comes. The window stays open until install() returns, and
        // onDownload() then closes it.
        cancelled_ = true;
        if (cancel_) cancel_->cancel();
        return;
    }
    QDialog::reject();
}

void Tfrmguncelle::onDownload()
{
    // Needs a prepared run, and ignores a second start while one is under way.
    if (!updater_ || !manifest_ || downloading_) return;
    pages_->setCurrentIndex(1);
    // At least 1, so a manifest whose sizes add up to zero does not cause a division by zero.
    const qint64 total = std::max<qint64>(1, manifest_->totalSize());
    downloading_ = true;
    if (cancel_) cancel_->reset();
    const upd::Outcome outcome = updater_->install(*manifest_, address_, [this, total](qint64 received) {
        // 512 of 2048 bytes set the bar to 250. The product is 64-bit, so large downloads do not
        // overflow before the division.
        indirme_->setValue(static_cast<int>(received * 1000 / total));
        return !cancelled_;
    });
    // Cleared as soon as install() returns; otherwise reject() would keep treating a close on the
    // result page as a cancel.
    downloading_ = false;
    outcome_ = outcome;
    if (outcome.ok()) {
        indirme_->setValue(indirme_->maximum());
        if (downloadOnly_) {
            done(Installed);
            return;
        }
        pages_->setCurrentIndex(2);
        return;
    }
    // A cancel is the user's own choice and gets no message; in download-only mode the caller
    // reports from outcome().
    if (outcome.problem != upd::Problem::Cancelled && !downloadOnly_)
        platform_.messages.error(outcome.text(), QStringLiteral("Güncelleme Hatası"));
    // Calls the base class directly and ends with result 0, which equals NotInstalled.
    QDialog::reject();
}

} // namespace kv
