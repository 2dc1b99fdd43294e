/*
 * Shows one line per reminder, each with a count box and a button that opens the matching list.
 * The row number ties everything together: it indexes the texts, the boxes, the buttons and the
 * viewers alike. A button is enabled only while its row has a viewer, and pressing it checks the
 * number in the box before running that viewer.
 */
#include "reports/windows/Tfrmhatirlatma.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// The texts of one line: the object names of its box and button, then the words before and after
// the count.
struct RowText {
    const char* box;
    const char* button;
    const char* first;
    const char* second;
};

// The entries must follow the order of the Row enum. A new row without an entry here would leave
// null pointers for its texts.
constexpr std::array<RowText, Tfrmhatirlatma::RowCount> rows {{
        {"edt_hesapdefteri", "btn_hesapdefteri", "Hesap defterinde", "ödeme bulunmaktadır."},
        {"edt_tedarikcidefteri", "btn_tedarikcidefteri", "Tedarikçi defterinde", "ödeme bulunmaktadır."},
        {"edt_senetdefteri", "btn_senetdefteri", "Senet defterinde", "ödeme bulunmaktadır."},
        {"edt_cekdefteri", "btn_cekdefteri", "Çek defterinde", "ödeme bulunmaktadır."},
        {"edt_bakim", "btn_bakim", "Bakım tarihi gelmiş", "müşteriniz bulunmaktadır."},
        {"edt_stokazalan", "btn_stokazalan", "Stok miktarı azalan", "Adet ürün bulunmaktadır."},
}};

} // namespace

Tfrmhatirlatma::Tfrmhatirlatma(AppContext& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("Tfrmhatirlatma"));
    setWindowTitle(QStringLiteral("Otomatik Hatırlatmalar"));

    auto* heading = new QLabel(QStringLiteral("Karvola uygulamasında"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* grid = new QGridLayout;
    for (int r = 0; r < RowCount; ++r) {
        const RowText& t = rows[static_cast<size_t>(r)];
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(t.box));
        box->setAlignment(Qt::AlignCenter);
        box->setMaximumWidth(70);
        auto* button = new QPushButton(QStringLiteral("Rapor Görüntüle"), this);
        button->setObjectName(QLatin1String(t.button));
        button->setAutoDefault(false);
        // Buttons start disabled and are enabled by setViewer, so a row nobody has connected
        // cannot be pressed.
        button->setEnabled(false);
        // The wording holds Turkish letters and is decoded as UTF-8, whereas the object names are
        // plain ASCII and go through QLatin1String.
        grid->addWidget(new QLabel(QString::fromUtf8(t.first), this), r, 0);
        grid->addWidget(box, r, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(t.second), this), r, 2);
        grid->addWidget(button, r, 3);
        boxes_[static_cast<size_t>(r)] = box;
        buttons_[static_cast<size_t>(r)] = button;
        // The row is captured by value, because the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, r] { pressRow(static_cast<Row>(r)); });
    }
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btn_tamam"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(tamam, 0, Qt::AlignRight);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

void Tfrmhatirlatma::setCounts(const ReminderCounts& c)
{
    // Listed in Row order, as the position alone decides which box gets which count.
    const std::array<int, RowCount> counts {c.hesapDefteri, c.tedarikciDefteri, c.senetDefteri, c.cekDefteri,
                                            c.bakim,        c.stokAzalan};
    for (int r = 0; r < RowCount; ++r)
        boxes_[static_cast<size_t>(r)]->setText(QString::number(counts[static_cast<size_t>(r)]));
}

void Tfrmhatirlatma::setViewer(Row row, std::function<void()> show)
{
    // Tested before the move on the next line, which leaves show in an unspecified state.
    buttons_[static_cast<size_t>(row)]->setEnabled(static_cast<bool>(show));
    viewers_[static_cast<size_t>(row)] = std::move(show);
}

void Tfrmhatirlatma::pressRow(Row row)
{
    const auto& show = viewers_[static_cast<size_t>(row)];
    // pressRow is public and can be called without the button, so an unconnected row is checked
    // here as well.
    if (!show) return;
    bool number = false;
    // The count is taken from the box, which can be edited, and not from the last setCounts. " 12
    // " gives 12, while an empty box or "abc" leaves number false and leads to the warning.
    const int count = boxes_[static_cast<size_t>(row)]->text().trimmed().toInt(&number);
    if (!number) {
        app_.platform().messages.warning(QStringLiteral("Kutuda bir sayı olmadığı için liste gösterilemiyor."),
                                         QStringLiteral("Otomatik Hatırlatmalar"));
        return;
    }
    // Only zero is held back: 3 opens the list, 0 does nothing and gives no message.
    if (count != 0) show();
}

} // namespace kv
