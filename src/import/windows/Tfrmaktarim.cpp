/*
 * Lets the user pick an old Access data file, shows what it holds and converts it into this
 * program's data file. Each job is a pair of lambdas given to the runner: the first reads or
 * converts without touching a widget, the second shows the outcome, and shared pointers carry the
 * result between them. setBusy brackets each job, and while it lasts a timer copies the progress
 * from atomics and a locked string into the window. The conversion yields a staged file first;
 * finishConversion puts it in place, writes a summary and asks for the restart.
 */
#include "import/windows/Tfrmaktarim.h"

#include "base/files/SafeFiles.h"
#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "base/platform/Platform.h"
#include "base/platform/WorkRunner.h"
#include "import/BookConversion.h"
#include "import/ImportError.h"
#include "import/JetBooks.h"
#include "import/JetHeader.h"
#include "import/OldBooksInfo.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString title = QStringLiteral("Veritabanı Dönüştürme");

} // namespace

// The widgets are created without a parent; adding them to the layout installed on this dialog
// makes the dialog their owner, so the raw pointers in the class need no delete.
Tfrmaktarim::Tfrmaktarim(AppContext& app, std::function<void()> restart, QWidget* parent)
        : QDialog(parent), app_(app), restart_(std::move(restart)), runner_(std::make_unique<ThreadRunner>())
{
    setObjectName(QStringLiteral("Tfrmaktarim"));
    setWindowTitle(QStringLiteral("Veritabanı Dönüştürme Modülü"));
    setModal(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Eski veritabanı (Veri.mdb):")), 0, 0);
    dosya_ = new QLineEdit;
    dosya_->setObjectName(QStringLiteral("edt_dosya"));
    // The path can change only through chooseFile, which inspects the new file at once.
    dosya_->setReadOnly(true);
    dosya_->setMinimumWidth(360);
    grid->addWidget(dosya_, 0, 1);
    sec_ = new QPushButton(QStringLiteral("Dosya Seç..."));
    sec_->setObjectName(QStringLiteral("btn_sec"));
    grid->addWidget(sec_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Veritabanı şifresi:")), 1, 0);
    parola_ = new QLineEdit(QString::fromLatin1(import::JetHeader::OldDefaultPassword));
    parola_->setObjectName(QStringLiteral("edt_parola"));
    parola_->setEchoMode(QLineEdit::Password);
    grid->addWidget(parola_, 1, 1);

    bilgi_ = new QPlainTextEdit;
    bilgi_->setObjectName(QStringLiteral("mm_bilgi"));
    bilgi_->setReadOnly(true);
    bilgi_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    bilgi_->setPlaceholderText(QStringLiteral("Eski programın veri dosyasını seçiniz. Dosyadaki kayıtlar burada "
                                              "görünür; \"Dönüştür\" onları bu programın veri dosyasına aktarır."));
    bilgi_->setMinimumSize(560, 280);

    ilerleme_ = new QProgressBar;
    ilerleme_->setObjectName(QStringLiteral("pb_ilerleme"));
    // The bar counts in thousandths of the work, whatever the number of records; showProgress
    // scales to this range.
    ilerleme_->setRange(0, 1000);
    ilerleme_->setValue(0);
    durum_ = new QLabel;
    durum_->setObjectName(QStringLiteral("lbl_durum"));

    donustur_ = new QPushButton(QStringLiteral("Dönüştür"));
    donustur_->setObjectName(QStringLiteral("btn_donustur"));
    donustur_->setEnabled(false);
    iptal_ = new QPushButton(QStringLiteral("İptal"));
    iptal_->setObjectName(QStringLiteral("btn_iptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(durum_, 1);
    buttons->addWidget(donustur_);
    buttons->addWidget(iptal_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(bilgi_, 1);
    layout->addWidget(ilerleme_);
    layout->addLayout(buttons);

    connect(sec_, &QPushButton::clicked, this, [this] { chooseFile(); });
    // A changed password calls for a fresh look at the file. Disabling the field in setBusy can
    // take the focus from it and raise this signal too; busy_ is already set by then, so no second
    // inspection starts.
    connect(parola_, &QLineEdit::editingFinished, this, [this] {
        if (!busy_ && !dosya_->text().isEmpty()) inspect();
    });
    connect(donustur_, &QPushButton::clicked, this, [this] { convert(); });
    connect(iptal_, &QPushButton::clicked, this, [this] { reject(); });
    progressTimer_ = app_.platform().clock.createTimer([this] { showProgress(); });
}

Tfrmaktarim::~Tfrmaktarim()
{
    // The work lambdas write to cancel_, done_, total_ and step_. Those members are declared after
    // runner_ and would be destroyed before it, so the runner has to be ended here, while they
    // still exist. Setting cancel_ first keeps the wait for a running conversion short.
    cancel_ = true;
    runner_.reset(); // waits for work still running; its end is dropped
}

// A runner may do the work and its end inside run() itself. That is why inspect and convert do
// their preparation before run() and nothing after it.
void Tfrmaktarim::setRunner(std::unique_ptr<WorkRunner> runner)
{
    runner_ = std::move(runner);
}

// Escape and the window's close box reach this override as well as the button, so none of them can
// close the dialog while a job is running. After setBusy(false) the next call goes through to
// QDialog.
void Tfrmaktarim::reject()
{
    // "İptal" during the work stops it; the window closes once it has ended.
    if (busy_) {
        cancel_ = true;
        durum_->setText(QStringLiteral("İptal ediliyor…"));
        return;
    }
    QDialog::reject();
}

// Brackets a job: call it with true before the runner starts, since it clears the cancel flag and
// counters that the work uses, and with false when the end arrives. The convert button comes back
// only if a file has been chosen.
void Tfrmaktarim::setBusy(bool busy, const QString& status)
{
    busy_ = busy;
    sec_->setEnabled(!busy);
    parola_->setEnabled(!busy);
    donustur_->setEnabled(!busy && !dosya_->text().isEmpty());
    durum_->setText(status);
    if (busy) {
        cancel_ = false;
        done_ = 0;
        total_ = 0;
        ilerleme_->setValue(0);
        progressTimer_->start(250);
    } else {
        progressTimer_->stop();
    }
}

void Tfrmaktarim::showProgress()
{
    // The total is read once, so the test and the division see the same value. Zero means that
    // nothing has been reported yet, and the bar stays where it is. Multiplying first keeps the
    // fraction: 250 of 2000 gives 250000 / 2000 = 125 of 1000, while 250 / 2000 would already be
    // 0.
    const qint64 total = total_.load();
    if (total > 0) ilerleme_->setValue(static_cast<int>(done_.load() * 1000 / total));
    // The step text is a QString written by the work, so it needs the lock where the counters do
    // with atomics. After a cancel the text is left alone, or the next tick would replace "İptal
    // ediliyor…".
    QMutexLocker lock(&stepLock_);
    if (!cancel_.load() && !step_.isEmpty()) durum_->setText(step_);
}

void Tfrmaktarim::chooseFile()
{
    const QString file = app_.platform().dialogs.openFile(QStringLiteral("Eski Veritabanını Seçiniz"),
                                                          QStringLiteral("Access Veritabanı|*.mdb"), app_.programDir());
    // An empty name means the file dialog was cancelled; the earlier choice and its listing stay.
    if (file.isEmpty()) return;
    dosya_->setText(file);
    inspect();
}

void Tfrmaktarim::inspect()
{
    // The widgets are read here, before the work starts, because the work may run on another
    // thread, where they must not be touched.
    const QString file = dosya_->text();
    const QString password = parola_->text();
    bilgi_->clear();
    setBusy(true, QStringLiteral("Dosya inceleniyor…"));
    auto info = std::make_shared<import::OldBooksInfo>();
    auto failure = std::make_shared<QString>();
    // An ImportError must not leave the work lambda as an exception; it travels to the end lambda
    // as text. An empty failure string stands for success.
    runner_->run(
            [this, file, password, info, failure](const std::atomic<bool>& stop) {
                try {
                    auto old = import::JetBooks::open(file, password);
                    *info = import::inspectBooks(*old, &stop);
                } catch (const import::ImportError& e) {
                    *failure = e.message();
                }
            },
            [this, info, failure] {
                // setBusy(false) enables the convert button because a file is chosen, so the
                // failure branch has to disable it afterwards. In the other order an unreadable
                // file could still be converted.
                setBusy(false, QString());
                if (!failure->isEmpty()) {
                    bilgi_->setPlainText(*failure);
                    donustur_->setEnabled(false);
                    return;
                }
                bilgi_->setPlainText(info->text());
            });
}

void Tfrmaktarim::convert()
{
    Platform& platform = app_.platform();
    // This name serves the question only. The copy that is really kept is named by placeConverted,
    // and finishConversion stores its answer in the report.
    const QString kept = platform.clock.today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("_veri.mdb");
    if (!platform.messages.confirm(
                QStringLiteral(
                        "Seçilen eski veritabanı yeni bir veri dosyasına dönüştürülecek ve programın şu anki veri "
                        "dosyasının yerini alacak. Şu anki veri dosyası \"%1\" adıyla saklanır; ardından program "
                        "yeniden başlar.\nDevam edilsin mi?")
                        .arg(kept),
                title, MsgIcon::Question, MsgAnswer::No))
        return;
    const QString file = dosya_->text();
    const QString password = parola_->text();
    const QString programDir = app_.programDir();
    // Two passwords are in play: the one typed in the window opens the old file, while this one,
    // from the install settings, goes to the conversion.
    const QString key = InstallSettings::load(programDir).databasePassword();
    setBusy(true, QStringLiteral("Dönüştürülüyor…"));
    auto report = std::make_shared<import::ConversionReport>();
    auto staged = std::make_shared<QString>();
    auto failure = std::make_shared<QString>();
    runner_->run(
            [this, file, password, programDir, key, report, staged, failure](const std::atomic<bool>& stop) {
                try {
                    auto old = import::JetBooks::open(file, password);
                    import::BookConversion conversion(*old, programDir, key);
                    // Called from within the conversion, so it touches no widget and just leaves
                    // the figures for showProgress. It also copies the runner's stop request into
                    // cancel_.
                    conversion.onProgress([this, &stop](const import::ConversionProgress& p) {
                        if (stop.load()) cancel_ = true;
                        done_ = p.done;
                        total_ = p.total;
                        QMutexLocker lock(&stepLock_);
                        step_ = p.step;
                    });
                    // The conversion watches a single flag. "İptal", the destructor and, through
                    // the progress callback, the runner all set cancel_.
                    conversion.setStop(&cancel_);
                    *staged = conversion.convert(*report);
                } catch (const import::ImportError& e) {
                    *failure = e.message();
                }
            },
            [this, report, staged, failure] { finishConversion(*staged, *report, *failure); });
}

// Runs as the end of the conversion job and works with widgets and message boxes, so it belongs on
// the window thread. Until placeConverted succeeds, a failure leaves the dialog open for another
// try and does not restart the program.
void Tfrmaktarim::finishConversion(const QString& staged, const import::ConversionReport& result,
                                   const QString& failure)
{
    Platform& platform = app_.platform();
    setBusy(false, QString());
    import::ConversionReport report = result;
    QString problem = failure;
    if (problem.isEmpty()) {
        try {
            report.keptCopy = import::placeConverted(staged, app_.programDir(), platform.clock.now());
        } catch (const import::ImportError& e) {
            // The staged file was made but could not be put in place, so it is removed rather than
            // left behind. When the conversion itself failed, this step is not reached.
            QFile::remove(staged);
            problem = e.message();
        }
    }
    if (!problem.isEmpty()) {
        durum_->setText(QString());
        ilerleme_->setValue(0);
        platform.messages.error(problem, title);
        return;
    }
    // The timer stopped in setBusy(false), perhaps before the last progress was shown, so the bar
    // is filled here.
    ilerleme_->setValue(ilerleme_->maximum());
    bilgi_->setPlainText(report.text());
    // The summary stays readable after the restart.
    const QString summaryName = QStringLiteral("Aktarım Özeti %1.txt")
                                        .arg(platform.clock.now().toString(QStringLiteral("dd.MM.yyyy HH.mm")));
    // A summary that cannot be written does not hold up the restart; the message just leaves out
    // the sentence naming the file. The time in the name uses a dot because Windows allows no
    // colon in file names.
    const bool written = files::writeAtomically(app_.programFile(summaryName), report.text(1000000).toUtf8());
    platform.messages.info(
            QStringLiteral("Eski kayıtlar aktarıldı: %1 kayıt, %2 aktarılamayan.%3\nProgram yeni veri "
                           "dosyasıyla yeniden başlayacak.")
                    .arg(report.broughtTotal())
                    .arg(report.skipped.size())
                    .arg(written ? QStringLiteral("\nÖzet, program klasöründeki \"%1\" dosyasına yazıldı.")
                                           .arg(summaryName)
                                 : QString()),
            title);
    // The run's connection still holds the old file: it must not go on writing to it.
    accept();
    restart_();
}

} // namespace kv
