/*
 * Lets the user edit the note printed on the work order report and stores it in the application
 * settings. The box starts with a built-in text; each new showing of the window replaces it with
 * the stored note, if there is one. The prepared_ flag links the show and hide events so that this
 * reading happens once per showing. Saving asks first, and treats a box of blanks as a wish to
 * delete the note.
 */
#include "core/windows/Tfrmaciklamaayarla.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/settings/AppSettings.h"
#include "core/ui/EntryKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString confirmTitle = QStringLiteral("Kayıt Onay");
}

// Six pieces joined by five line breaks, each piece one line of the note. The numbered points run
// over two lines each, so the breaks are part of the text.
QString Tfrmaciklamaayarla::defaultNote()
{
    return QStringList {
            QStringLiteral("1. Servis tarafından mamullere/ürünlere verilecek azami tamir süresi;20 iş gününü "
                           "geçmemelidir.(Servis teslim teslim "),
            QStringLiteral("fişinde veya servis fişinde belirtilmeli) "),
            QStringLiteral("2. Hizmet süresi ve bu sürenin bitiminden itibaren 90 (doksan) takvim günü içerisinde "
                           "mamulün/ürünün alınmadığı "),
            QStringLiteral("takdirde servis sorumlu tutulamaz."),
            QStringLiteral("3. Aracın kullanım kılavuzlarında yer alan hususlara aykırı kullanılması hariç, aynı "
                           "arızanın 1 yıl içerisinde tekrarı "),
            QStringLiteral("hâlinde servis ücreti alınmaz."),
    }
            .join(QLatin1Char('\n'));
}

Tfrmaciklamaayarla::Tfrmaciklamaayarla(AppContext& app) : app_(app)
{
    setObjectName(QStringLiteral("Tfrmaciklamaayarla"));
    setWindowTitle(QStringLiteral("Rapor Açıklama Ayarla"));

    auto* label = new QLabel(QStringLiteral("İş Emri Raporu Açıklaması"));
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("mm_aciklama"));
    // Gives the box a text before the database is read; prepare() replaces it only when a stored
    // note is found.
    note_->setPlainText(defaultNote());
    note_->setMinimumSize(820, 160);
    note_->setLineWrapMode(QPlainTextEdit::NoWrap); // each line as the report prints it
    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"));
    saveButton->setObjectName(QStringLiteral("btn_kaydet"));
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"));
    closeButton->setObjectName(QStringLiteral("btn_kapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {saveButton, closeButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(note_);
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, &Tfrmaciklamaayarla::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

void Tfrmaciklamaayarla::showEvent(QShowEvent* event)
{
    // A further show event without a hide in between must not read the note again, as that would
    // overwrite what the user is typing.
    if (!prepared_) prepare();
    QDialog::showEvent(event);
}

void Tfrmaciklamaayarla::hideEvent(QHideEvent* event)
{
    // Makes the next showing read the stored note afresh, which drops edits that were not saved
    // over it.
    prepared_ = false;
    QDialog::hideEvent(event);
}

void Tfrmaciklamaayarla::prepare()
{
    prepared_ = true;
    QString stored;
    // If the reading does not get through, stored stays empty and is treated like a missing note.
    guarded(app_.platform().messages, [&] { stored = AppSettings(app_.db()).workOrderNote(); });
    // Without a stored note the box keeps what it holds: the default text at first.
    if (!stored.isEmpty()) note_->setPlainText(stored);
    note_->setFocus();
}

void Tfrmaciklamaayarla::save()
{
    MessageService& messages = app_.platform().messages;
    // A box of blanks only holds no note.
    const QString text = note_->toPlainText();
    // Trimming serves the test only. A note with text is saved as typed, with its indents and
    // blank lines, while "  \n " counts as empty and is saved as an empty string.
    const bool empty = text.trimmed().isEmpty();
    const QString question =
            empty ? QStringLiteral("İş Emri Raporunda yer alacak olan açıklama mesajını silinecek onaylıyor musunuz ?")
                  : QStringLiteral("İş Emri Raporunda yer alacak olan açıklama mesajını kaydetmek istiyor musunuz ?");
    // Emptying the note destroys it: then a hasty Enter answers No.
    if (!messages.confirm(question, confirmTitle, MsgIcon::Information, empty ? MsgAnswer::No : MsgAnswer::Yes)) return;
    // The window stays open after saving; closing it is a separate step.
    guarded(messages, [&] { AppSettings(app_.db()).saveWorkOrderNote(empty ? QString() : text); });
}

} // namespace kv
