/*
 * Builds the backup window and hands each click on to the object that does the work:
 * databaseBackup_ for a database copy, hedef_ for a copy of the whole folder, restore_ for a
 * restore. Long server work reports back through callbacks to showServerStep, which drives a
 * single progress dialog. The first showing queues a self-update on the event loop. The copy and
 * restore handlers hold a Working guard that keeps working_ true while they run; runUpdate lets
 * selfUpdate_ ask for that flag, and the guard queues another try if the update was postponed.
 */
#include "backup/Tfrmyedek.h"

#include "backup/Tfrmhedef.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {

// Makes all widgets once. The folder is copied, but services is kept by reference and must outlive
// the window.
Tfrmyedek::Tfrmyedek(const ProgramFolder& folder, Services& services, QWidget* parent)
        : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), folder_(folder), services_(services),
          databaseBackup_(folder, services), restore_(folder, services), selfUpdate_(folder)
{
    setObjectName(QStringLiteral("Tfrmyedek"));
    setWindowTitle(QStringLiteral("Yedekle & Geri Yükle (v.1.15)"));

    auto* yedekAl = new QGroupBox(QStringLiteral("Yedek Al"), this);
    veritabani_ = new QRadioButton(QStringLiteral("Veritabanını Yedekle"), yedekAl);
    veritabani_->setObjectName(QStringLiteral("rdbtn_veritabani"));
    klasor_ = new QRadioButton(QStringLiteral("Tüm dosyaları klasör halinde yedekle"), yedekAl);
    klasor_->setObjectName(QStringLiteral("rdbtn_klasor"));
    bugun_ = new QRadioButton(QStringLiteral("Yedek klasörüne \"bugün\" tarihli yedek al"), yedekAl);
    bugun_->setObjectName(QStringLiteral("rdbtn_bugun"));
    // The three buttons share one parent, so Qt lets just one of them be on. Starting with one
    // checked means onYedekle finds a choice.
    bugun_->setChecked(true);
    auto* yedekle = new QPushButton(QStringLiteral("Yedekle"), this);
    yedekle->setObjectName(QStringLiteral("btn_yedekle"));

    auto* choices = new QVBoxLayout(yedekAl);
    choices->addWidget(veritabani_);
    choices->addWidget(klasor_);
    choices->addWidget(bugun_);

    auto* geriYukleGroup = new QGroupBox(QStringLiteral("Yedekten Geri Yükle"), this);
    auto* gozat = new QPushButton(QStringLiteral("Gözat"), geriYukleGroup);
    gozat->setObjectName(QStringLiteral("btn_gozat"));
    yol_ = new QLineEdit(geriYukleGroup);
    yol_->setObjectName(QStringLiteral("edt_yol"));
    yol_->setMinimumWidth(300);
    auto* geriYukle = new QPushButton(QStringLiteral("Geri Yükle"), this);
    geriYukle->setObjectName(QStringLiteral("btn_geriyukle"));

    auto* pathRow = new QHBoxLayout(geriYukleGroup);
    pathRow->addWidget(gozat);
    pathRow->addWidget(yol_);

    auto* layout = new QGridLayout(this);
    layout->addWidget(yedekAl, 0, 0);
    layout->addWidget(yedekle, 0, 1, Qt::AlignVCenter);
    layout->addWidget(geriYukleGroup, 1, 0);
    layout->addWidget(geriYukle, 1, 1, Qt::AlignVCenter);
    // A short note on the update of the program itself; shown only when there is one.
    guncelleme_ = new QLabel(this);
    guncelleme_->setObjectName(QStringLiteral("lbl_guncelleme"));
    guncelleme_->setWordWrap(true);
    guncelleme_->hide();
    layout->addWidget(guncelleme_, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Made once as a child of this window and shown again for each folder backup, so its tree
    // keeps the folder chosen last.
    hedef_ = new Tfrmhedef(folder_, services_.messages, services_.places, this);

    databaseBackup_.onServerProgress([this](qint64 done, qint64 total) {
        showServerStep(QStringLiteral("Veriler sunucudan okunuyor..."), done, total);
    });
    restore_.onServerStep(
            [this](const QString& step, qint64 done, qint64 total) { showServerStep(step, done, total); });

    connect(yedekle, &QPushButton::clicked, this, &Tfrmyedek::onYedekle);
    connect(gozat, &QPushButton::clicked, this, &Tfrmyedek::onGozat);
    connect(geriYukle, &QPushButton::clicked, this, &Tfrmyedek::onGeriYukle);
}

Tfrmyedek::~Tfrmyedek() = default;

void Tfrmyedek::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; they neither move the window nor ask for an update.
    if (event->spontaneous()) return;
    if (!centred_) centreOnScreen();
    checkForUpdate();
}

void Tfrmyedek::checkForUpdate()
{
    // After the window is on the screen: the check never keeps it from showing.
    if (updateAsked_) return;
    // Set before the timer is queued, so that a second show event cannot queue a second check.
    updateAsked_ = true;
    QTimer::singleShot(0, this, &Tfrmyedek::runUpdate);
}

void Tfrmyedek::runUpdate()
{
    // The lambda reads working_ at the moment it is called, not when run starts.
    const upd::Outcome outcome = selfUpdate_.run([this] { return working_; });
    const QString note = SelfUpdate::note(outcome, selfUpdate_.installedVersion());
    guncelleme_->setText(note);
    // An empty note hides the label, and the fixed-size layout fits the window to what is left.
    guncelleme_->setVisible(!note.isEmpty());
}

// Makes the dialog at the first report and reuses it afterwards. Progress is scaled to 1000 steps,
// so 500 rows of 2000 give 250. A total of 0 leaves the bar at 0 and avoids a division by zero.
void Tfrmyedek::showServerStep(const QString& step, qint64 done, qint64 total)
{
    constexpr int steps = 1000;
    if (!serverWait_) {
        serverWait_ = new QProgressDialog(this);
        serverWait_->setObjectName(QStringLiteral("frm_sunucubekle"));
        serverWait_->setWindowTitle(QStringLiteral("Lütfen Bekleyin"));
        // Stopping halfway is left to nobody: what is half-done is rolled back anyway.
        serverWait_->setCancelButton(nullptr);
        serverWait_->setRange(0, steps);
        // setValue on a modal progress dialog processes events, so timers can fire in the middle
        // of a copy; the modality keeps clicks away from this window meanwhile.
        serverWait_->setWindowModality(Qt::WindowModal);
        serverWait_->setMinimumDuration(0);
        serverWait_->setAutoClose(false);
        serverWait_->setAutoReset(false);
    }
    // The end hides the dialog but keeps it; the next report below its total shows it again.
    if (total > 0 && done >= total) {
        serverWait_->hide();
        return;
    }
    serverWait_->setLabelText(step);
    serverWait_->setValue(static_cast<int>(total > 0 ? done * steps / total : 0));
    if (!serverWait_->isVisible()) serverWait_->show();
}

void Tfrmyedek::centreOnScreen()
{
    centred_ = true;
    // The size must be settled first, because the position is worked out from it. On an available
    // area of 1920 x 1040 at the origin, a 500 x 200 window goes to 959 - 249 = 710 and 519 - 99 =
    // 420.
    adjustSize();
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

namespace {

// Marks a copy or restore as running; an update that had to wait is tried once it ends.
class Working {
public:
    Working(bool& flag, SelfUpdate& update, QObject* context, std::function<void()> retry)
            : flag_(flag), update_(update), context_(context), retry_(std::move(retry))
    {
        flag_ = true;
    }
    ~Working()
    {
        flag_ = false;
        // The retry is queued, not called: it runs from the event loop after the click handler has
        // returned, and not at all if context_ is gone by then.
        if (update_.state() == SelfUpdate::State::Postponed) QTimer::singleShot(0, context_, retry_);
    }
    // A copied guard would clear the shared flag while the other one still stands for running
    // work.
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;

private:
    bool& flag_;
    SelfUpdate& update_;
    QObject* context_;
    std::function<void()> retry_;
};

} // namespace

void Tfrmyedek::onYedekle()
{
    // Lives to the end of the function, so the time the folder dialog is open counts as work too.
    const Working working(working_, selfUpdate_, this, [this] { runUpdate(); });
    if (veritabani_->isChecked())
        databaseBackup_.toChosenFile();
    else if (bugun_->isChecked())
        databaseBackup_.toDatedFile();
    else if (klasor_->isChecked())
        services_.modal.exec(*hedef_);
}

void Tfrmyedek::onGozat()
{
    const QString chosen =
            services_.dialogs.openFile(QStringLiteral("Geri Yüklenecek Yedeği Seçin"),
                                       QStringLiteral("Access ve Yedek Dosyaları|*.mdb;*.ydk"), folder_.path());
    // Cancelling leaves the path already in the field as it was.
    if (!chosen.isEmpty()) yol_->setText(chosen);
}

void Tfrmyedek::onGeriYukle()
{
    const Working working(working_, selfUpdate_, this, [this] { runUpdate(); });
    restore_.run(yol_->text());
}

} // namespace sk
