/*
 * Asks for the program password before the main window opens. ok() checks the typed text through
 * the user settings and, when it is right, hides the window and hands over to the start-up code;
 * reject() ends the whole program. F12 takes a separate path that sets a new password and shows a
 * new recovery code, after which the user still has to log in. Both paths rely on passwords being
 * in Turkish capitals: the filter on the box and the conversion in resetPassword() must stay in
 * step.
 */
#include "core/windows/Tfrmlogin.h"

#include "base/format/TurkishText.h"
#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/settings/PasswordHash.h"
#include "base/settings/UserSettings.h"
#include "core/startup/Startup.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/TypingFilters.h"
#include "core/windows/RecoveryCodeMessage.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString resetTitle = QStringLiteral("Parola Sıfırlama");
const QString wrongCodeText =
        QStringLiteral("Kurtarma kodu yanlış. Program parolası değiştirilmedi.\n\n"
                       "Kodu unuttuysanız, Ayarlar penceresinin Güvenlik sayfasından yazdırılan kurtarma sayfasındaki "
                       "veritabanı anahtarını kod yerine girebilirsiniz.");

// The installation's own database key (never the public default) also lets the owner in:
// whoever holds it can read the whole data file anyway.
bool isInstallationKey(const QString& programDir, const QString& typed)
{
    const InstallSettings settings = InstallSettings::load(programDir);
    if (settings.usesDefaultKey()) return false;
    // Both sides go through codeLetters(), so that the typed key and the stored one are compared
    // in the same form.
    return password::sameSecret(password::codeLetters(typed), password::codeLetters(settings.databasePassword()));
}
} // namespace

Tfrmlogin::Tfrmlogin(AppContext& app, StartupHandover& next) : app_(app), next_(next)
{
    setObjectName(QStringLiteral("Tfrmlogin"));
    setWindowTitle(QStringLiteral("Giriş"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The mask below is worked out once from this size, so the window must not change size
    // afterwards.
    setFixedSize(426, 291);

    // The outline: a rectangle 2 pixels in from every side, corners of a 35 by 35 ellipse.
    QPainterPath outline;
    // The last two arguments are radii, half the ellipse's 35 pixels, so 17.5 each. In the window
    // of 426 by 291 the rectangle is 422 by 287.
    outline.addRoundedRect(QRectF(2, 2, width() - 4, height() - 4), 35 / 2.0, 35 / 2.0);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));

    const QString picture = app_.programFile(QStringLiteral("back.jpg"));
    // A missing or unreadable picture leaves the image null, which paintEvent() takes as the sign
    // to paint the gradient.
    if (QFileInfo(picture).isFile()) background_.load(picture);

    auto* caption = new QLabel(QStringLiteral("Parolanızı Giriniz"));
    caption->setObjectName(QStringLiteral("lbl_parola"));
    caption->setAlignment(Qt::AlignCenter);
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    caption->setFont(bold);

    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("edt_parola"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setAlignment(Qt::AlignCenter);
    password_->setMaxLength(50);
    password_->setFixedWidth(220);

    auto* okButton = new QPushButton(QStringLiteral("Tamam"));
    okButton->setObjectName(QStringLiteral("btn_tamam"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"));
    cancel->setObjectName(QStringLiteral("btn_iptal"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 50, 40, 50);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(caption);
    layout->addWidget(password_, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {okButton, cancel}) {
        // Buttons in a QDialog are auto-default, so Enter would click one of them. With that off,
        // Enter is left to the key actions set below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    connect(okButton, &QPushButton::clicked, this, &Tfrmlogin::ok);
    connect(cancel, &QPushButton::clicked, this, &Tfrmlogin::reject);
    (new TurkishUpperFilter(this))->installOn(password_);
    (new EntryKeys(this))
            ->on(Qt::Key_Return, [this] { ok(); })
            .on(Qt::Key_Enter, [this] { ok(); })
            .on(Qt::Key_Escape, [this] { reject(); })
            .on(Qt::Key_F12, [this] { resetPassword(); });
}

void Tfrmlogin::showEvent(QShowEvent* event)
{
    prepare();
    QDialog::showEvent(event);
}

void Tfrmlogin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (background_.isNull()) {
        // Without the program's picture: a plain gradient of its colours.
        QLinearGradient fill(rect().topLeft(), rect().bottomRight());
        fill.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
        fill.setColorAt(1, QColor(0x4a, 0x7d, 0xb0));
        painter.fillRect(rect(), fill);
    } else {
        // The picture is stretched to the window's size; its proportions are not kept.
        painter.drawImage(rect(), background_);
    }
    // A light panel keeps the caption readable over any picture.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    // 28 pixels in from the left and right and 38 from the top and bottom leave a panel of 370 by
    // 215.
    painter.drawRoundedRect(QRectF(rect()).adjusted(28, 38, -28, -38), 12, 12);
}

void Tfrmlogin::prepare()
{
    password_->clear();
    password_->setFocus();
}

void Tfrmlogin::ok()
{
    MessageService& messages = app_.platform().messages;
    const QString typed = password_->text();
    bool right = false;
    // A check that could not be made is kept apart from a wrong password: right is false in both
    // cases, and only checked tells them apart, so "wrong password" is not said when the settings
    // could not be read.
    const bool checked = guarded(messages, [&] { right = UserSettings(app_.db()).checkLogin(typed); });
    password_->clear();
    if (!checked) return;
    if (!right) {
        messages.error(QStringLiteral("Üzgünüm Parola bu değil. Tekrar Denemelisin"), QStringLiteral("Hatalı Giriş"));
        password_->setFocus();
        return;
    }
    // Hidden, not closed: closing a visible QDialog runs reject(), which here ends the program.
    hide();
    showMainThenFirstUse(app_.db(), messages, next_);
}

void Tfrmlogin::reject()
{
    // The window's close request comes through here too, not only the button and Esc.
    QDialog::reject();
    app_.endProgram();
}

void Tfrmlogin::resetPassword()
{
    MessageService& messages = app_.platform().messages;
    const auto code = messages.input(resetTitle, QStringLiteral("Parola kurtarma kodunu giriniz:"), QString(), true);
    if (!code) return;
    bool accepted = false;
    if (!guarded(messages, [&] { accepted = UserSettings(app_.db()).checkRecoveryCode(*code); })) return;
    // The installation key is tried only after the recovery code was checked and refused. If that
    // check itself fails, the function has already returned and the key is not looked at.
    if (!accepted && !isInstallationKey(app_.programDir(), *code)) {
        messages.error(wrongCodeText, resetTitle);
        password_->setFocus();
        return;
    }
    const auto fresh = messages.input(resetTitle, QStringLiteral("Yeni program parolasını giriniz:"), QString(), true);
    // Cancelling or entering only spaces leaves the old password in force, without a message.
    // Trimming serves this test alone: outer spaces are passed on with the new password.
    if (!fresh || fresh->trimmed().isEmpty()) return;
    // The password box turns typed letters into capitals, so the new password is kept so too.
    bool replaced = false;
    // Filled by replacePassword() and shown only after it reports success.
    QString newCode;
    if (!guarded(messages, [&] { replaced = UserSettings(app_.db()).replacePassword(turkishUpper(*fresh), &newCode); }))
        return;
    if (!replaced) {
        messages.error(QStringLiteral("Parola kaydedilemedi. Lütfen tekrar deneyiniz."), resetTitle);
        return;
    }
    messages.info(QStringLiteral("Yeni program parolanız kaydedildi."), resetTitle);
    // The code just used is spent: the new one replaces it.
    showRecoveryCode(messages, newCode);
    password_->setFocus();
}

} // namespace kv
