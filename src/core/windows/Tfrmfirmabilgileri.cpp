/*
 * Edits one set of company details: prepare() loads them into the boxes, and save() checks them,
 * asks for confirmation and writes them back. The logo follows a path of its own, because a chosen
 * picture is held as pending by logoFile_ until the save succeeds, while removing the logo takes
 * effect at once. logoInUse_ remembers the stored path so that the old picture can be dealt with
 * when it is replaced or removed. Hiding the window discards a pending picture, so save() must
 * commit it before closing.
 */
#include "core/windows/Tfrmfirmabilgileri.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/settings/CompanyDetails.h"
#include "base/settings/MaskedText.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/StatusClock.h"
#include "core/ui/TypingFilters.h"

#include <QAction>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kv {

namespace {
// QPlainTextEdit has no length limit of its own, so save() checks this: 255 characters pass, 256
// are refused.
constexpr int addressLength = 255;

// What a masked box shows with nothing typed.
QString emptyDisplay(const QLineEdit* box)
{
    // A scratch box with the same mask supplies the text, so it follows any change of the mask.
    // For the phone mask it is "(___)___-____".
    QLineEdit blank;
    blank.setInputMask(box->inputMask());
    return blank.displayText();
}

QString maskedValue(const QLineEdit* box)
{
    // displayText() keeps the blanks that text() strips: a half-typed phone is "(532)___-____"
    // here but would be "(532)-" there, which no longer lines up with the empty display.
    return storedMaskText(box->displayText(), emptyDisplay(box));
}

void setMaskedValue(QLineEdit* box, const QString& stored)
{
    // The box must already have its mask, since the empty display is derived from it.
    box->setText(displayMaskText(stored, emptyDisplay(box)));
    // Typing starts at the first position, not behind the mask.
    box->setCursorPosition(0);
}
} // namespace

Tfrmfirmabilgileri::Tfrmfirmabilgileri(AppContext& app) : app_(app), logoFile_(app.programDir())
{
    setObjectName(QStringLiteral("Tfrmfirmabilgileri"));
    setWindowTitle(QStringLiteral("Firma Bilgileri"));

    // Must exist before the first addBox(), which adds a row to it; the order of the calls is the
    // order on screen.
    form_ = new QFormLayout;
    name_ = addBox("edt_adi", QStringLiteral("Firma Adı"), 255);
    person_ = addBox("edt_yetkili", QStringLiteral("Yetkili Kişi"), 100);
    // The length equals the mask's: "(000)000-0000" has 13 positions, and the IBAN mask has 26
    // characters plus 6 spaces, which makes 32. Once a mask is set, its own length is the limit,
    // so the two should be changed together.
    phone_ = addBox("mskedt_telefon", QStringLiteral("Telefon"), 13);
    phone_->setInputMask(QStringLiteral("(000)000-0000;_"));
    web_ = addBox("edt_web", QStringLiteral("Web Adresi"), 100);
    email_ = addBox("edt_email", QStringLiteral("Email"), 100);
    taxNumber_ = addBox("edt_vergino", QStringLiteral("Vergi N."), 15);
    taxOffice_ = addBox("edt_vergidairesi", QStringLiteral("Vergi D."), 50);
    // Two letters, then digits in groups of four; letters come out as capitals.
    iban_ = addBox("mskedt_iban", QStringLiteral("IBAN"), 32);
    iban_->setInputMask(QStringLiteral(">AA00 0000 0000 0000 0000 0000 00;_"));
    address_ = new QPlainTextEdit;
    address_->setObjectName(QStringLiteral("mm_adres"));
    address_->setTabChangesFocus(true);
    address_->setFixedHeight(70);
    form_->addRow(QStringLiteral("Adres"), address_);

    logo_ = new QLabel;
    logo_->setObjectName(QStringLiteral("img_logo"));
    logo_->setFixedSize(200, 100);
    logo_->setFrameShape(QFrame::Box);
    // The picture is stretched to the label without keeping its proportions, so one of 400x400
    // appears twice as wide as it is high.
    logo_->setScaledContents(true);
    logo_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // QLabel has no clicked signal, so clicks on the picture are caught in eventFilter().
    logo_->installEventFilter(this);
    QAction* removeAction = action(logo_, "mn_logosil", QStringLiteral("Logo Sil"));
    logo_->addAction(removeAction);
    connect(removeAction, &QAction::triggered, this, &Tfrmfirmabilgileri::removeLogo);
    auto* browse = new QPushButton(QStringLiteral("Gözat"));
    browse->setObjectName(QStringLiteral("btn_gozat"));
    auto* hint = new QLabel(QStringLiteral("Logo Ölçüleri 200X100 Piksel Olmalı"));
    hint->setObjectName(QStringLiteral("lbl_logoolcu"));
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(logo_);
    auto* logoSide = new QVBoxLayout;
    logoSide->addWidget(browse);
    logoSide->addWidget(hint);
    logoSide->addStretch();
    logoRow->addLayout(logoSide);
    form_->addRow(QStringLiteral("Logo"), logoRow);

    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"));
    saveButton->setObjectName(QStringLiteral("btn_kaydet"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"));
    cancel->setObjectName(QStringLiteral("btn_iptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {browse, saveButton, cancel}) b->setAutoDefault(false);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);

    auto* bar = new QStatusBar;
    bar->setSizeGripEnabled(false);
    clock_ = new StatusClock(bar, app_.platform().clock, {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addLayout(buttons);
    layout->addWidget(bar);

    connect(browse, &QPushButton::clicked, this, &Tfrmfirmabilgileri::browseLogo);
    connect(saveButton, &QPushButton::clicked, this, &Tfrmfirmabilgileri::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* upper = new TurkishUpperFilter(this);
    // The casts give the list a single element type, as it mixes QLineEdit and QPlainTextEdit.
    // web_ and email_ are left out, so this filter does not touch what is typed there.
    for (QWidget* box :
         {static_cast<QWidget*>(name_), static_cast<QWidget*>(person_), static_cast<QWidget*>(taxNumber_),
          static_cast<QWidget*>(taxOffice_), static_cast<QWidget*>(address_)})
        upper->installOn(box);
    // Enter and the arrows move on from every box, the address too, as in the customer windows.
    (new EntryKeys(this))->setMemosMove(true).on(Qt::Key_F5, [this] { save(); }).on(Qt::Key_Escape, [this] {
        reject();
    });
    useDialogBorder(*this);
}

Tfrmfirmabilgileri::~Tfrmfirmabilgileri() = default;

// The limit also applies to setText(), so a stored value that is longer is cut when prepare() puts
// it into the box.
QLineEdit* Tfrmfirmabilgileri::addBox(const char* name, const QString& label, int maxLength)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    form_->addRow(label, box);
    return box;
}

void Tfrmfirmabilgileri::showEvent(QShowEvent* event)
{
    if (!prepared_) prepare();
    QDialog::showEvent(event);
}

void Tfrmfirmabilgileri::hideEvent(QHideEvent* event)
{
    prepared_ = false;
    clock_->stop();
    // Closed without a confirmed save: a picture chosen meanwhile is not kept.
    logoFile_.discard();
    QDialog::hideEvent(event);
}

void Tfrmfirmabilgileri::prepare()
{
    prepared_ = true;
    logoFile_.discard();
    // Starts out with default values, so after a failed load the boxes are set from those and
    // nothing from an earlier showing remains.
    CompanyDetails d;
    guarded(app_.platform().messages, [&] { d = CompanyStore(app_.db()).load(); });
    name_->setText(d.adi);
    person_->setText(d.yetkili);
    setMaskedValue(phone_, d.telefon);
    web_->setText(d.web);
    email_->setText(d.email);
    taxNumber_->setText(d.vergiNo);
    taxOffice_->setText(d.vergiDairesi);
    setMaskedValue(iban_, d.iban);
    address_->setPlainText(d.adres);
    // Kept even when the file is missing, because later steps pass the stored path on, whatever
    // the label shows.
    logoInUse_ = d.logoYolu;
    // A missing logo file leaves the picture empty.
    showLogo(!logoInUse_.isEmpty() && QFileInfo(logoInUse_).isFile() ? logoInUse_ : QString());
    clock_->start();
    name_->setFocus();
}

void Tfrmfirmabilgileri::showLogo(const QString& path)
{
    // An empty path, or a file Qt cannot read, gives a null pixmap; eventFilter() relies on that
    // to tell whether a picture is showing.
    logo_->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

bool Tfrmfirmabilgileri::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the picture while it shows one changes it, as "Gözat" does.
    if (watched == logo_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !logo_->pixmap().isNull()) {
        browseLogo();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only a copied picture changes the display; the error cases return with the label untouched. The
// new picture is not part of the company details until save() stores its path.
void Tfrmfirmabilgileri::browseLogo()
{
    MessageService& messages = app_.platform().messages;
    const QString chosen = app_.platform().dialogs.openPicture(QStringLiteral("Logo Seçiniz"), app_.programDir());
    if (chosen.isEmpty()) return;
    switch (logoFile_.choose(chosen)) {
    case LogoFile::Result::Missing:
        messages.error(QStringLiteral("Dosya bulunamadı."), QStringLiteral("Hata"));
        return;
    case LogoFile::Result::NotPicture:
        messages.error(QStringLiteral("Seçilen dosya bir resim değil."), QStringLiteral("Hata"));
        return;
    case LogoFile::Result::CopyFailed:
        messages.error(QStringLiteral("Logo program klasörüne kopyalanamadı."), QStringLiteral("Hata"));
        return;
    case LogoFile::Result::Copied:
        showLogo(logoFile_.pending());
        return;
    }
}

void Tfrmfirmabilgileri::removeLogo()
{
    if (!app_.platform().messages.confirm(QStringLiteral("Logo Silinecek onaylıyor musunuz ?"),
                                          QStringLiteral("Silme Onay"), MsgIcon::Information, MsgAnswer::No))
        return;
    // The row first: a failed save leaves the picture files as they were.
    if (!guarded(app_.platform().messages, [this] { CompanyStore(app_.db()).saveLogo(QString()); })) return;
    // The path is needed to remove the file, so it is cleared only afterwards. "İptal" does not
    // bring the logo back, as the row has already been saved.
    logoFile_.remove(logoInUse_);
    logoInUse_.clear();
    showLogo(QString());
}

// Leaves logoYolu unset on purpose of the caller: save() hands the logo path to the store as a
// separate argument.
CompanyDetails Tfrmfirmabilgileri::detailsFromBoxes() const
{
    CompanyDetails d;
    d.adi = name_->text();
    d.yetkili = person_->text();
    d.telefon = maskedValue(phone_);
    d.web = web_->text();
    d.email = email_->text();
    d.vergiNo = taxNumber_->text();
    d.vergiDairesi = taxOffice_->text();
    d.iban = maskedValue(iban_);
    d.adres = address_->toPlainText();
    return d;
}

void Tfrmfirmabilgileri::save()
{
    MessageService& messages = app_.platform().messages;
    // Only the check trims: a name of spaces alone is refused, but " ABC" is saved with its
    // leading space.
    if (name_->text().trimmed().isEmpty()) {
        messages.error(QStringLiteral("Firma Adı Boş Geçilemez. Lütfen Doldurunuz...!"), QStringLiteral("Uyarı"));
        name_->setFocus();
        return;
    }
    if (address_->toPlainText().size() > addressLength) {
        messages.error(QStringLiteral("Adres en fazla %1 karakter olabilir.").arg(addressLength),
                       QStringLiteral("Uyarı"));
        address_->setFocus();
        return;
    }
    if (!messages.confirm(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                          QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information)) {
        // Declining the confirmation closes the window and gives up what was typed; it does not
        // return to editing.
        reject();
        return;
    }
    const QString newLogo = logoFile_.pending();
    // No new picture is passed as nullopt, not as an empty path, because an empty path is what
    // removeLogo() stores to clear the logo.
    const std::optional<QString> logoPath = newLogo.isEmpty() ? std::nullopt : std::optional<QString>(newLogo);
    // A failed save is shown and the window stays open with what was typed.
    if (!guarded(messages, [&] { CompanyStore(app_.db()).save(detailsFromBoxes(), logoPath); })) return;
    if (logoPath) {
        // Comes after the database write, so a failed save leaves the pending picture uncommitted.
        // commit() needs the previous path, hence logoInUse_ is replaced second, and accept()
        // follows last because hiding the window discards what is still pending.
        logoFile_.commit(logoInUse_);
        logoInUse_ = *logoPath;
    }
    accept();
}

} // namespace kv
