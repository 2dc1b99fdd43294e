/*
 * Shows the first-use guide: a bold heading, one label for each step, and a bottom row with the
 * tick box and the button. The caller decides whether the tick box can be seen. However the dialog
 * is closed, it passes through done(), which stores the wish not to see the guide again before the
 * dialog ends.
 */
#include "core/windows/Tfrmilk.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/mainwindow/FirstUse.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The steps keep their spacing exactly as written.
const QString heading = QStringLiteral("Programı kullanmaya başlamak  için aşağıdaki adımları takip edebilirsiniz.");
// The constructor makes a label for each entry, but the leading numbers are part of the texts: a
// step put in between means renumbering the ones after it.
const QStringList steps = {
        QStringLiteral("1-Hızlı Menü sekmesinden Müşteri Ekle butonuna tıklayarak müşterinizin bilgilerini girin."),
        QStringLiteral("2-Hızlı Menü sekmesinden Hesap Defteri butonuna tıklayın."),
        QStringLiteral("3-Hesap Defteri sayfasından Müşteri Bul butonuna tıklayın."),
        QStringLiteral("4-Müşteri Bul sayfasından işlem yapmak istediğiniz müşteriye çift tıklayın."),
        QStringLiteral("5-Hesap Defteri sayfasından seçmiş olduğunuz müşteriye işlem türüne göre Borç veya    Tahsilat "
                       "Ekle butonunu kullanın"),
        QStringLiteral("6-Müşteri Ekstresini yazdırmak için aynı sayfadan Yazdır butonuna tıklayın."),
};

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Rich text would fold the runs of spaces in the heading and the fifth step into one; plain
    // text keeps them.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace

Tfrmilk::Tfrmilk(AppContext& app) : app_(app)
{
    setObjectName(QStringLiteral("Tfrmilk"));
    setWindowTitle(QStringLiteral("İlk Kullanım"));

    auto* layout = new QVBoxLayout(this);
    QLabel* title = plainLabel(heading, QStringLiteral("lbl_baslik"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addSpacing(8);
    for (int i = 0; i < steps.size(); ++i)
        layout->addWidget(plainLabel(steps[i], QStringLiteral("lbl_adim%1").arg(i + 1), this));
    layout->addSpacing(8);

    auto* row = new QHBoxLayout;
    dontShowAgain_ = new QCheckBox(QStringLiteral("Tekrar Gösterme"), this);
    dontShowAgain_->setObjectName(QStringLiteral("chkbox_tekrargosterme"));
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btn_tamam"));
    ok->setDefault(true);
    row->addWidget(dontShowAgain_);
    row->addStretch(1);
    row->addWidget(ok);
    layout->addLayout(row);
    // accept() ends in done(), so the button needs no saving of its own.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    useDialogBorder(*this);
}

void Tfrmilk::setDontShowAgainOffered(bool offered)
{
    dontShowAgain_->setVisible(offered);
}

void Tfrmilk::done(int result)
{
    // The tick counts for every result, so Esc with the box ticked stores it too. The outcome of
    // guarded() is not looked at: the dialog closes whether or not the wish could be stored.
    if (dontShowAgain_->isChecked()) guarded(app_.platform().messages, [this] { stopShowingFirstUse(app_.db()); });
    QDialog::done(result);
}

} // namespace kv
