/*
 * Builds a settings dialog of tabbed pages, each wrapped by page() with its own "Tamam" and
 * "İptal" row, so one page is saved at a time. prepare() fills the password and currency pages
 * whenever the window is shown afresh; the other pages are read by pageShown() as they become
 * current. Database reads and writes run inside guarded(), and a "Tamam" handler calls accept()
 * only after its write succeeded. Update addresses go to an installation file instead, and the
 * server page saves itself. Hiding the window clears typed passwords and makes the next showing
 * read everything again.
 */
#include "core/windows/Tfrmayarlar.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/settings/AppSettings.h"
#include "base/settings/UserSettings.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/TypingFilters.h"
#include "core/windows/RecoveryCodeMessage.h"
#include "core/windows/RecoverySheet.h"
#include "core/windows/ServerPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString passwordTitle = QStringLiteral("Parola Tanımlama İşlemi");
// These two texts are both the entries of the currency box and the values compared in prepare()
// and currencyOk(), so a changed wording must stay shared through the constants.
const QString lira = QStringLiteral("Türk Lirası-TL");
const QString dollar = QStringLiteral("Dolar-$");

QCheckBox* checkBox(const char* name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

// The pages are built first because later steps need what they create: the typing filter needs
// password_, while setRestart() and setAddressTrial() use server_ and addresses_ without a null
// check.
Tfrmayarlar::Tfrmayarlar(AppContext& app) : app_(app)
{
    setObjectName(QStringLiteral("Tfrmayarlar"));
    setWindowTitle(QStringLiteral("Ayarlar"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgc_ayarlar"));
    pages_->addTab(buildSecurityPage(), QStringLiteral("Güvenlik"));
    pages_->addTab(buildCurrencyPage(), QStringLiteral("Para Birimi"));
    // The pages that load on demand are remembered by pointer, so pageShown() does not depend on
    // tab order. The password page does: prepare() and securityOk() reach it as index 0, so it has
    // to stay the first tab.
    pages_->addTab(reminderPage_ = buildReminderPage(), QStringLiteral("Hatırlatma"));
    pages_->addTab(cashPage_ = buildCashPage(), QStringLiteral("Kasa"));
    pages_->addTab(backupPage_ = buildBackupPage(), QStringLiteral("Yedek"));
    pages_->addTab(updatePage_ = buildUpdatePage(), QStringLiteral("Güncelleme"));
    pages_->addTab(serverPage_ = buildServerPage(), QStringLiteral("Sunucu"));
    // Every page's name in sight: the window is as wide as its tabs.
    pages_->tabBar()->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // Connected after the tabs are added, because the first addTab() already emits currentChanged
    // and nothing should be loaded while the window is being built.
    connect(pages_, &QTabWidget::currentChanged, this, &Tfrmayarlar::pageShown);

    auto* upper = new TurkishUpperFilter(this);
    upper->installOn(password_);
    // F5 saves the password page whichever page is showing.
    // Enter moves on; the arrows stay with the boxes (number and drop-down boxes use them).
    (new EntryKeys(this))
            ->setMovesFocus(true, false)
            .on(Qt::Key_F5, [this] { securityOk(); })
            .on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

Tfrmayarlar::~Tfrmayarlar() = default;

// Wraps a page's content with its two buttons and ties "Tamam" to the given member function.
// Object names are put together from the prefix: "kasa" gives btn_kasatamam and btn_kasaiptal.
// "İptal" rejects the whole dialog, not just this page.
QWidget* Tfrmayarlar::page(const QString& name, QWidget* content, const QString& buttonPrefix,
                           void (Tfrmayarlar::*ok)())
{
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(content);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* okButton = new QPushButton(QStringLiteral("Tamam"));
    okButton->setObjectName(QStringLiteral("btn_") + buttonPrefix + QStringLiteral("tamam"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"));
    cancel->setObjectName(QStringLiteral("btn_") + buttonPrefix + QStringLiteral("iptal"));
    for (QPushButton* b : {okButton, cancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them instead of moving to the next box.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return w;
}

QWidget* Tfrmayarlar::buildSecurityPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    passwordAsked_ = checkBox("chkbox_sifreligiris", QStringLiteral("Açılışta Şifreli Giriş Yapılsın"));
    passwordGroup_ = new QGroupBox(QStringLiteral("Güvenlik Ayarları"));
    passwordGroup_->setObjectName(QStringLiteral("grp_guvenlik"));
    auto* row = new QHBoxLayout(passwordGroup_);
    row->addWidget(new QLabel(QStringLiteral("Parola")));
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("edt_parola"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(50);
    row->addWidget(password_);
    layout->addWidget(passwordAsked_);
    layout->addWidget(passwordGroup_);
    // Hidden by hand, since the new box starts unticked and toggled is emitted only when the state
    // changes.
    passwordGroup_->setVisible(false);
    auto* sheet = new QPushButton(QStringLiteral("Kurtarma Sayfası"));
    sheet->setObjectName(QStringLiteral("btn_kurtarmasayfasi"));
    sheet->setToolTip(QStringLiteral("Veritabanı anahtarını yazdırmak ya da elle yazıp saklamak için gösterir."));
    sheet->setAutoDefault(false);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(sheet);
    sheetRow->addStretch();
    layout->addLayout(sheetRow);
    connect(sheet, &QPushButton::clicked, this, &Tfrmayarlar::showRecoverySheet);
    // toggled also follows setChecked() in prepare(), so the group matches the box however it was
    // changed. The focus move below hangs on clicked, which only a user's action emits; toggled
    // comes first, so the password box is already visible when it gets the focus.
    connect(passwordAsked_, &QCheckBox::toggled, passwordGroup_, &QWidget::setVisible);
    connect(passwordAsked_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) password_->setFocus();
    });
    return page(QStringLiteral("tab_guvenlik"), content, QStringLiteral("guvenlik"), &Tfrmayarlar::securityOk);
}

QWidget* Tfrmayarlar::buildCurrencyPage()
{
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("Para Birimi")));
    currency_ = new QComboBox;
    currency_->setObjectName(QStringLiteral("cmbox_parabirimi"));
    currency_->addItems({lira, dollar});
    layout->addWidget(currency_);
    return page(QStringLiteral("tab_parabirimi"), content, QStringLiteral("para"), &Tfrmayarlar::currencyOk);
}

QWidget* Tfrmayarlar::buildReminderPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    godeme_ = checkBox("chkbox_godeme", QStringLiteral("Hesap defterinde müşterilerin günü geçmiş ödemelerini göster"));
    tgodeme_ = checkBox("chkbox_tgodeme", QStringLiteral("Tedarikçi defterinde günü geçmiş ödemelerimi göster"));
    gsenet_ = checkBox("chkbox_gsenet", QStringLiteral("Senet defterinde günü geçmiş ödenmemiş senetleri göster"));
    gcek_ = checkBox("chkbox_gcek",
                     QStringLiteral("Çek defterinde günü geçmiş ödenmemiş veya tahsil edilmemiş çekleri göster"));
    gbakim_ = checkBox("chkbox_gbakim", QStringLiteral("Bakım Tarihi geçmiş müşterileri göster"));
    gstok_ = checkBox("chkbox_gstok", QStringLiteral("Stok azaldı uyarısı ver"));
    gmiktar_ = new QSpinBox;
    gmiktar_->setObjectName(QStringLiteral("edt_gmiktar"));
    // QSpinBox pulls a value outside its range to the nearest end, so a stored 1500000 would be
    // shown as 999999 and a stored -5 as 0.
    gmiktar_->setRange(0, 999999);
    for (QCheckBox* box : {godeme_, tgodeme_, gsenet_, gcek_, gbakim_}) layout->addWidget(box);
    auto* stock = new QHBoxLayout;
    stock->addWidget(gstok_);
    stock->addWidget(gmiktar_);
    stock->addStretch();
    layout->addLayout(stock);
    connect(gstok_, &QCheckBox::toggled, gmiktar_, &QWidget::setVisible);
    return page(QStringLiteral("tab_hatirlatma"), content, QStringLiteral("hatirlatma"), &Tfrmayarlar::remindersOk);
}

QWidget* Tfrmayarlar::buildCashPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    autoIncome_ =
            checkBox("chkbox_otomatikgelir", QStringLiteral("Tahsilatlar kasa defterine otomatik gelir kaydedilsin."));
    autoExpense_ =
            checkBox("chkbox_otomatikgider",
                     QStringLiteral("Tedarikçilere yapılan ödemeler kasa defterine otomatik gider kaydedilsin."));
    layout->addWidget(autoIncome_);
    layout->addWidget(autoExpense_);
    // Either box saves the income switch at once; the expense switch waits for "Tamam".
    connect(autoIncome_, &QCheckBox::clicked, this, &Tfrmayarlar::saveAutoIncomeNow);
    connect(autoExpense_, &QCheckBox::clicked, this, &Tfrmayarlar::saveAutoIncomeNow);
    return page(QStringLiteral("tab_kasa"), content, QStringLiteral("kasa"), &Tfrmayarlar::cashOk);
}

QWidget* Tfrmayarlar::buildBackupPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    dailyBackup_ = checkBox("chkbox_otoyedek", QStringLiteral("Program kapanırken günlük yedek alınsın"));
    // A widget around the row, not a bare layout, so that one setVisible() hides the path and its
    // button together.
    auto* folderRow = new QWidget;
    folderRow->setObjectName(QStringLiteral("pnl_yedekyolu"));
    auto* row = new QHBoxLayout(folderRow);
    row->setContentsMargins(0, 0, 0, 0);
    backupFolder_ = new QLineEdit;
    backupFolder_->setObjectName(QStringLiteral("edt_otoyedekyolu"));
    // Filled by the folder chooser only: a typed path would come out in capitals.
    backupFolder_->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("Gözat"));
    browse->setObjectName(QStringLiteral("btn_gozat"));
    browse->setAutoDefault(false);
    row->addWidget(backupFolder_);
    row->addWidget(browse);
    folderRow_ = folderRow;
    askBackup_ = checkBox("chkbox_yedeklemesor", QStringLiteral("Program kapanırken yedekleme modülü açılsın"));
    layout->addWidget(dailyBackup_);
    layout->addWidget(folderRow);
    layout->addWidget(askBackup_);
    connect(dailyBackup_, &QCheckBox::toggled, folderRow, &QWidget::setVisible);
    connect(browse, &QPushButton::clicked, this, &Tfrmayarlar::chooseBackupFolder);
    return page(QStringLiteral("tab_yedek"), content, QStringLiteral("yedek"), &Tfrmayarlar::backupOk);
}

QWidget* Tfrmayarlar::buildUpdatePage()
{
    addresses_ = new UpdateAddressPage(app_.platform().messages);
    return page(QStringLiteral("tab_guncelleme"), addresses_, QStringLiteral("guncelleme"), &Tfrmayarlar::updateOk);
}

QWidget* Tfrmayarlar::buildServerPage()
{
    server_ = new ServerPage(app_);
    return page(QStringLiteral("tab_sunucu"), server_, QStringLiteral("sunucu"), &Tfrmayarlar::serverOk);
}

// The window is closed before the restart function runs, so hideEvent() has cleared its password
// boxes by then. The function is called without a check for emptiness, so pass one that can be
// called.
void Tfrmayarlar::setRestart(std::function<void()> restart)
{
    server_->setRestart([this, restart = std::move(restart)] {
        accept();
        restart();
    });
}

void Tfrmayarlar::setAddressTrial(TryAddress trial)
{
    addresses_->setTrial(std::move(trial));
}

// Reads the settings before the base class handles the event. A caller that ran prepare() itself
// has set prepared_, and the reading is not repeated.
void Tfrmayarlar::showEvent(QShowEvent* event)
{
    if (!prepared_) prepare();
    QDialog::showEvent(event);
}

// Runs for every way of closing, accept() and reject() alike, so neither the program password nor
// the server page's password stays in a box of the hidden window.
void Tfrmayarlar::hideEvent(QHideEvent* event)
{
    prepared_ = false;
    password_->clear();
    server_->clearPassword();
    QDialog::hideEvent(event);
}

// Loads only the first two pages. The rest need nothing here: the window returns to index 0, so
// turning to one of them emits currentChanged and loads it then.
void Tfrmayarlar::prepare()
{
    prepared_ = true;
    // A stored password is never put back into the box: it shows empty.
    password_->clear();
    guarded(app_.platform().messages, [this] {
        const UserSettings user(app_.db());
        passwordAsked_->setChecked(user.passwordAsked());
        currency_->setCurrentText(user.currency() == UserSettings::Currency::Dollar ? dollar : lira);
    });
    // Set directly because setChecked() emits no toggled when the box already had that state, and
    // because a failed read leaves the box as it was.
    passwordGroup_->setVisible(passwordAsked_->isChecked());
    if (pages_->currentIndex() != 0) pages_->setCurrentIndex(0);
    passwordAsked_->setFocus();
}

// Runs on each change of tab, so unsaved changes on the reminder, cash and backup pages are
// replaced by the stored values when the user comes back to them. The password and currency pages
// match no branch and keep what was entered until the window is hidden.
void Tfrmayarlar::pageShown(int index)
{
    QWidget* shown = pages_->widget(index);
    if (shown == reminderPage_)
        loadReminders();
    else if (shown == cashPage_)
        loadCash();
    else if (shown == backupPage_)
        loadBackup();
    else if (shown == updatePage_)
        loadUpdate();
    else if (shown == serverPage_)
        loadServer();
}

// The settings are read as a whole before the first box is touched, so a failed read leaves the
// page as it stood. loadCash() and loadBackup() work the same way.
void Tfrmayarlar::loadReminders()
{
    guarded(app_.platform().messages, [this] {
        const ReminderSettings s = AppSettings(app_.db()).reminders();
        godeme_->setChecked(s.godeme);
        tgodeme_->setChecked(s.tgodeme);
        gsenet_->setChecked(s.gsenet);
        gcek_->setChecked(s.gcek);
        gbakim_->setChecked(s.gbakim);
        gstok_->setChecked(s.gstok);
        gmiktar_->setValue(s.gmiktar);
    });
    // Needed besides the toggled connection: if gstok_ is unticked and stays so, no signal comes
    // and the quantity box would remain visible.
    gmiktar_->setVisible(gstok_->isChecked());
}

void Tfrmayarlar::loadCash()
{
    guarded(app_.platform().messages, [this] {
        const CashSettings s = AppSettings(app_.db()).cash();
        autoIncome_->setChecked(s.otomatikGelir);
        autoExpense_->setChecked(s.otomatikGider);
    });
}

void Tfrmayarlar::loadBackup()
{
    guarded(app_.platform().messages, [this] {
        const BackupSettings s = AppSettings(app_.db()).backup();
        dailyBackup_->setChecked(s.otoYedek);
        backupFolder_->setText(s.otoYedekYolu);
        askBackup_->setChecked(s.yedeklemeSor);
    });
    folderRow_->setVisible(dailyBackup_->isChecked());
}

// These addresses come from the installation settings in the program folder, not from the database
// as on the pages above.
void Tfrmayarlar::loadUpdate()
{
    addresses_->load(InstallSettings::load(app_.programDir()));
}

void Tfrmayarlar::loadServer()
{
    server_->load();
}

// Gives the result back so that the caller can decide on closing: true lets the "Tamam" handlers
// call accept(), false keeps the window and its entries.
bool Tfrmayarlar::save(const std::function<void()>& write)
{
    // A failed save is shown and the window stays open.
    return guarded(app_.platform().messages, write);
}

// Has three outcomes: an unticked box switches the password off after a confirmation, an empty box
// keeps the password in use, and typed text defines a new one. F5 leads here from any page, so it
// acts on the password boxes even when they are out of sight.
void Tfrmayarlar::securityOk()
{
    MessageService& messages = app_.platform().messages;
    if (!passwordAsked_->isChecked()) {
        if (!messages.confirm(QStringLiteral("Programa giriş şifresi iptal edilecek. Onaylıyor musunuz ?"),
                              QStringLiteral("Parola Kaldırma İşlemi"), MsgIcon::Warning))
            return;
        if (save([this] { UserSettings(app_.db()).switchOff(); })) accept();
        return;
    }
    const QString typed = password_->text();
    // An empty box keeps only the password asked right now; one that was switched off stays off.
    bool keep = false;
    // The database is asked only when nothing was typed. Empty text with a password in use gives
    // keep = true and passes the next check; empty text without one is refused. Two spaces are not
    // empty, so keep stays false and the trimmed text is refused as well. If the question itself
    // fails, nothing is changed.
    if (typed.isEmpty() && !save([&] { keep = UserSettings(app_.db()).passwordInUse(); })) return;
    if (!keep && typed.trimmed().isEmpty()) {
        messages.error(QStringLiteral("Güvenlik için Parola girmelisiniz"), passwordTitle);
        // F5 may have been pressed on another page, so the password page is brought forward before
        // its box gets the focus.
        pages_->setCurrentIndex(0);
        password_->setFocus();
        return;
    }
    // A failure can arrive in two ways: save() returns false when the write fails, and
    // definePassword() can return false without that. defined starts as true because the branch
    // that keeps the password never sets it.
    bool defined = true;
    QString recoveryCode;
    if (!save([&] {
            UserSettings user(app_.db());
            if (keep)
                user.keepPassword(&recoveryCode);
            else
                defined = user.definePassword(typed, &recoveryCode);
        }))
        return;
    if (!defined) {
        messages.error(QStringLiteral("Parola kaydedilemedi. Lütfen tekrar deneyiniz."), passwordTitle);
        return;
    }
    // The typed password is wiped before the messages open. The recovery code filled in by either
    // branch is shown next, and the window closes only after that.
    password_->clear();
    messages.info(QStringLiteral("Parolanız Başarıyla Tanımlandı"), passwordTitle);
    showRecoveryCode(messages, recoveryCode);
    accept();
}

void Tfrmayarlar::showRecoverySheet()
{
    // The preview window is created at the first request and reused afterwards; as a child of this
    // window it is deleted with it. The one-time setup stays in this block, while the sheet below
    // is built anew on each call.
    if (!sheetPreview_) {
        sheetPreview_ = new report::PreviewWindow(app_.platform(), this);
        sheetPreview_->setObjectName(QStringLiteral("frmKurtarmaSayfasi"));
        // Above the settings window, which is itself modal.
        sheetPreview_->setWindowModality(Qt::ApplicationModal);
        // The key is for paper only: the sheet is never saved as a file.
        if (auto* saveButton = sheetPreview_->findChild<QPushButton*>(QStringLiteral("btn_kaydet")))
            saveButton->setVisible(false);
        sheetPreview_->setPrinterWarning(report::PrinterWarning::PaperOnly);
    }
    // The sheet is made before the preview is shown, so if the installation settings or the sheet
    // fail inside guarded(), showMaximized() is not reached.
    guarded(app_.platform().messages, [this] {
        const RecoverySheet sheet = recoverySheet(InstallSettings::load(app_.programDir()), app_.programDir());
        sheetPreview_->preview(sheet.layout, sheet.rows);
        sheetPreview_->showMaximized();
    });
}

void Tfrmayarlar::currencyOk()
{
    // Whatever is not the lira text counts as dollar, so a third entry in the box would be stored
    // as dollar until this choice is extended.
    const auto choice =
            currency_->currentText() != lira ? UserSettings::Currency::Dollar : UserSettings::Currency::Lira;
    if (save([&] { UserSettings(app_.db()).setCurrency(choice); })) accept();
}

void Tfrmayarlar::remindersOk()
{
    ReminderSettings s;
    s.godeme = godeme_->isChecked();
    s.tgodeme = tgodeme_->isChecked();
    s.gsenet = gsenet_->isChecked();
    s.gcek = gcek_->isChecked();
    s.gbakim = gbakim_->isChecked();
    s.gstok = gstok_->isChecked();
    // Taken even while the quantity box is hidden, so switching the stock warning off does not
    // lose the number.
    s.gmiktar = gmiktar_->value();
    if (save([&] { AppSettings(app_.db()).saveReminders(s); })) accept();
}

// Writes the state of autoIncome_ whichever of the two boxes was clicked. The result is not used
// because the window stays open either way, and "İptal" does not take the write back.
void Tfrmayarlar::saveAutoIncomeNow()
{
    save([this] { AppSettings(app_.db()).saveAutoIncome(autoIncome_->isChecked()); });
}

void Tfrmayarlar::cashOk()
{
    // Filled by position: income first, expense second. Both are bool, so a swapped order would
    // still compile and exchange the two switches.
    const CashSettings s {autoIncome_->isChecked(), autoExpense_->isChecked()};
    if (save([&] { AppSettings(app_.db()).saveCash(s); })) accept();
}

// The chooser opens at the current path, or at the program folder when there is none. An empty
// answer leaves the path alone; a chosen folder only goes into the box and is stored by
// backupOk().
void Tfrmayarlar::chooseBackupFolder()
{
    const QString start = backupFolder_->text().isEmpty() ? app_.programDir() : backupFolder_->text();
    const QString folder = app_.platform().dialogs.chooseFolder(QStringLiteral("Yedek Klasörü Seçiniz"), start);
    if (!folder.isEmpty()) backupFolder_->setText(folder);
}

void Tfrmayarlar::backupOk()
{
    // A folder is demanded only while the daily backup is ticked. With it off, an empty path is
    // accepted, and a path already chosen is still saved for later.
    if (dailyBackup_->isChecked() && backupFolder_->text().trimmed().isEmpty()) {
        app_.platform().messages.warning(QStringLiteral("Lütfen günlük yedek alınacak klasör yolunu belirleyiniz."),
                                         QStringLiteral("Uyarı"));
        return;
    }
    const BackupSettings s {dailyBackup_->isChecked(), backupFolder_->text(), askBackup_->isChecked()};
    if (save([&] { AppSettings(app_.db()).saveBackup(s); })) accept();
}

void Tfrmayarlar::updateOk()
{
    MessageService& messages = app_.platform().messages;
    // problem() returns the text to show, and an empty text means the addresses can be stored.
    // Nothing has been written when this returns early.
    if (const QString wrong = addresses_->problem(); !wrong.isEmpty()) {
        messages.warning(wrong, QStringLiteral("Uyarı"));
        return;
    }
    // An installation setting: written beside the database key, which stays as it was.
    const QString file = app_.programFile(QString::fromLatin1(InstallSettings::FileName));
    // This write reports failure by its return value, so it has a message of its own here instead
    // of going through save().
    if (!InstallSettings::storeUpdateAddresses(file, addresses_->karvolaAddress(), addresses_->saklavanAddress())) {
        messages.error(QStringLiteral("Güncelleme adresleri kaydedilemedi: program klasöründeki karvola.ini "
                                      "dosyasına yazılamadı. Klasöre yazma izni olup olmadığını denetleyin."),
                       QStringLiteral("Kayıt Hatası"));
        return;
    }
    accept();
}

void Tfrmayarlar::serverOk()
{
    if (server_->save()) accept();
}

} // namespace kv
