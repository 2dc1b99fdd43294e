/*
 * Runs the debt entry window, either for new rows, where several can be saved in one sitting, or
 * for the correction of one existing row. Both openings follow the same path: prepare loads
 * decimals and product names, the boxes are filled with the rules silenced, and run shows the
 * window and cleans up after it. While it is open, a product sets the price, and price times
 * quantity sets the debt. Saving gathers the boxes into a DebtEntry, and the outcome decides
 * whether the window stays. The account book holds which row is being corrected, and that state is
 * released on closing.
 */
#include "customers/windows/Tfrmborcekle.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/TypeOver.h"
#include "core/ui/TypingFilters.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/debt/DebtSaving.h"
#include "customers/windows/DecimalAmountBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kv {

namespace {

// The quantity box takes digits and the comma; any other typed character is dropped with
// a beep. Keys that type nothing (Backspace, Enter, arrows, Delete) pass.
class QuantityKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        // Arrows give no text and Backspace gives a control character, so neither is caught here.
        // In "1.5" the point is dropped and "15" is left, as only the comma separates decimals.
        for (const QChar c : static_cast<QKeyEvent*>(event)->text())
            if (c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(',')) {
                QApplication::beep();
                return true;
            }
        return false;
    }
};

// The boxes whose changes drive the amount rules, silenced while the window itself fills
// them.
class QuietRules {
public:
    // The three boxes stay silent as long as this object lives, so it must be a named local in the
    // function that fills them. Each blocker puts back the state it found.
    QuietRules(QObject* product, QObject* price, QObject* quantity)
            : product_(product), price_(price), quantity_(quantity)
    { }

private:
    QSignalBlocker product_;
    QSignalBlocker price_;
    QSignalBlocker quantity_;
};

// A memo keeps no more than its column holds.
void limitLength(QPlainTextEdit* memo, int limit)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
        const QString text = memo->toPlainText();
        if (text.size() <= limit) return;
        // Setting the text fires textChanged again; that second pass finds the text within the
        // limit and returns, so it ends there. The cursor would otherwise jump to the start.
        memo->setPlainText(text.left(limit));
        memo->moveCursor(QTextCursor::End);
    });
}

QPlainTextEdit* memo(QWidget* window, const char* name, int limit)
{
    auto* box = new QPlainTextEdit(window);
    box->setObjectName(QLatin1String(name));
    box->setTabChangesFocus(true);
    box->setFixedHeight(48);
    limitLength(box, limit);
    return box;
}

// Leaving a box, as the user does: not a window or popup taking the focus away.
bool leftByUser(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

} // namespace

Tfrmborcekle::Tfrmborcekle(AppContext& app, AccountBook& book, QWidget* parent)
        : QDialog(parent), app_(app), book_(book), products_(app.db())
{
    setObjectName(QStringLiteral("Tfrmborcekle"));
    setWindowTitle(QStringLiteral("Borç Ekle"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Created in tab order.
    sikayet_ = memo(this, "edt_sikayet", DebtEntry::sikayetLimit);
    km_ = new QLineEdit(this);
    km_->setObjectName(QStringLiteral("edt_km"));
    km_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    km_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), km_));
    km_->setMaxLength(DebtEntry::kmLimit);
    TypeOver::on(km_);
    urun_ = new QComboBox(this);
    urun_->setObjectName(QStringLiteral("ComboBox1"));
    urun_->setEditable(true);
    urun_->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is stored: a completed name would move stock unasked.
    urun_->setCompleter(nullptr);
    urun_->lineEdit()->setMaxLength(DebtEntry::yapilanLimit);
    urunler_ = new QStringListModel(this);
    urun_->setModel(urunler_);
    // Thousands of names: no measuring of every one.
    urun_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    urun_->setMinimumContentsLength(30);
    if (auto* list = qobject_cast<QListView*>(urun_->view())) list->setUniformItemSizes(true);
    fiyat_ = new DecimalAmountBox(this);
    fiyat_->setObjectName(QStringLiteral("moneyedt_fiyat"));
    adet_ = new QLineEdit(this);
    adet_->setObjectName(QStringLiteral("edt_adet"));
    adet_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The filter is a child of the box and goes with it.
    adet_->installEventFilter(new QuantityKeys(adet_));
    TypeOver::on(adet_);
    borc_ = new DecimalAmountBox(this);
    borc_->setObjectName(QStringLiteral("moneyedt_borc"));
    odemeSozu_ = new QCheckBox(QStringLiteral("Ödeme Sözü Tarihi"), this);
    odemeSozu_->setObjectName(QStringLiteral("CheckBox1"));
    odemeSozuTarihi_ = datePicker(this, "DateTimePicker2");
    tarih_ = datePicker(this, "dtp_tarih");
    saat_ = new QTimeEdit(this);
    saat_->setObjectName(QStringLiteral("dtp_saat"));
    saat_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    aciklama_ = memo(this, "mm_islemaciklama", DebtEntry::aciklamaLimit);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Clicking a button leaves the focus in the box being edited, so the rules for leaving a
        // box do not run on a click. Without auto-default, Enter in a box does not press a button
        // either.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        return b;
    };
    ekle_ = button("SpeedButton1", QStringLiteral("F10+Ekle"));
    kaydet_ = button("SpeedButton2", QStringLiteral("F5-Kaydet"));
    iptal_ = button("SpeedButton3", QStringLiteral("ESC-İptal"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Müşteri İsteği/Şikayeti"), sikayet_);
    form->addRow(QStringLiteral("Kilometre"), km_);
    form->addRow(QStringLiteral("Satılan Ürün/Yapılan İş"), urun_);
    form->addRow(QStringLiteral("Fiyatı"), fiyat_);
    form->addRow(QStringLiteral("Miktarı"), adet_);
    form->addRow(QStringLiteral("Borç Miktarı"), borc_);
    form->addRow(odemeSozu_, odemeSozuTarihi_);
    auto* when = new QHBoxLayout;
    when->addWidget(tarih_);
    when->addWidget(saat_);
    form->addRow(QStringLiteral("İşlem Tarihi ve Saati"), when);
    form->addRow(QStringLiteral("Açıklama"), aciklama_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ekle_, kaydet_, iptal_}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    auto* upper = new TurkishUpperFilter(this);
    for (QWidget* box : {static_cast<QWidget*>(sikayet_), static_cast<QWidget*>(urun_),
                         static_cast<QWidget*>(urun_->lineEdit()), static_cast<QWidget*>(aciklama_)})
        upper->installOn(box);
    // Leaving one of these three boxes has a rule of its own, applied in eventFilter.
    for (QWidget* box : {static_cast<QWidget*>(urun_), static_cast<QWidget*>(fiyat_), static_cast<QWidget*>(adet_)})
        box->installEventFilter(this);

    // The debt box has no such connection: a typed debt stands until a rule of the product, price
    // or quantity sets it again.
    connect(urun_, &QComboBox::editTextChanged, this, [this] { productChanged(); });
    connect(fiyat_, &QLineEdit::textChanged, this, [this] { priceChanged(); });
    connect(adet_, &QLineEdit::textChanged, this, [this] { quantityChanged(); });
    connect(odemeSozu_, &QCheckBox::toggled, odemeSozuTarihi_, &QWidget::setEnabled);
    connect(ekle_, &QPushButton::clicked, this, [this] { save(true); });
    connect(kaydet_, &QPushButton::clicked, this, [this] { save(false); });
    connect(iptal_, &QPushButton::clicked, this, &QDialog::reject);
    buildMenus();
    wireKeys();
    // Each tick writes the current time into the time box. The timer is started for a new entry
    // alone, so a correction keeps the time of its row.
    clock_ = app_.platform().clock.createTimer([this] { saat_->setTime(app_.platform().clock.now().time()); });
    useDialogBorder(*this);
}

Tfrmborcekle::~Tfrmborcekle() = default;

void Tfrmborcekle::buildMenus()
{
    // The right-click menu of each amount box offers one entry per allowed number of decimals. For
    // n = 3 the price entry is named "mnu_fiyat3hane". The box and number are captured by value,
    // as the action fires long after the loop has ended.
    const auto menuOn = [this](DecimalAmountBox* box, DebtDecimals::Box which, const char* menuName,
                               const char* prefix) {
        auto* menu = new QMenu(box);
        menu->setObjectName(QLatin1String(menuName));
        for (int n = DebtDecimals::fewest; n <= DebtDecimals::most; ++n) {
            QAction* a = menu->addAction(QStringLiteral("Virgülden sonra %1 hane olsun").arg(n));
            a->setObjectName(QStringLiteral("%1%2hane").arg(QLatin1String(prefix)).arg(n));
            connect(a, &QAction::triggered, this, [this, which, n] { chooseDecimals(which, n); });
        }
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, menu,
                [box, menu](const QPoint& at) { menu->popup(box->mapToGlobal(at)); });
    };
    menuOn(fiyat_, DebtDecimals::Box::Fiyat, "pm_fiyat", "mnu_fiyat");
    menuOn(borc_, DebtDecimals::Box::Borc, "pm_borc", "mnu_borc");
}

void Tfrmborcekle::wireKeys()
{
    // Enter moves on from every box, the memos too, so that they take no line breaks from
    // it; the arrows move between the boxes wherever the focus is.
    (new EntryKeys(this))
            ->setMemosMove(true)
            // During a correction F10 saves it as F5 does.
            .on(Qt::Key_F10, [this] { save(true); })
            .on(Qt::Key_F5, [this] { save(false); })
            .on(Qt::Key_Escape, [this] { reject(); });
}

int Tfrmborcekle::openNew()
{
    // A new entry never stores over a row left in editing.
    book_.finishCorrection();
    // When the names or decimals cannot be loaded, the window is not opened at all.
    if (!prepare()) return QDialog::Rejected;
    clearForNew();
    ekle_->setEnabled(true);
    clock_->start(1000);
    return run();
}

int Tfrmborcekle::openCorrection(const AccountRow& row)
{
    // The book may already have this row in editing, in which case it is not started twice. A
    // refused start ends here with nothing to undo.
    if (book_.editingRow() != row.sirano && !book_.startCorrection(row.sirano)) return QDialog::Rejected;
    if (!prepare()) {
        // The correction was already started, so it has to be released when the window does not
        // open; run, which normally does so through closed, is never reached.
        book_.finishCorrection();
        return QDialog::Rejected;
    }
    fill(row);
    // This disables the button only; the F10 key still saves, as wireKeys sets it.
    ekle_->setEnabled(false);
    // The row keeps its own time.
    clock_->stop();
    return run();
}

bool Tfrmborcekle::prepare()
{
    return guarded(app_.platform().messages, [this] {
        const DebtDecimals decimals(app_.db());
        const QStringList names = products_.names();
        // New decimals rewrite the price text and new names change the combo's text. Without the
        // blockers this would run the product and price rules on leftover values. The debt box
        // needs none, as nothing here listens to its text.
        const QSignalBlocker quietPrice(fiyat_);
        const QSignalBlocker quietProduct(urun_);
        fiyat_->setDecimals(decimals.read(DebtDecimals::Box::Fiyat));
        borc_->setDecimals(decimals.read(DebtDecimals::Box::Borc));
        urunler_->setStringList(names);
        // No name is selected to begin with, so the first product in the list is not taken as the
        // user's choice.
        urun_->setCurrentIndex(-1);
    });
}

int Tfrmborcekle::run()
{
    // The window object can be opened again after closing, so the flag is reset before each
    // showing. exec returns once the window is closed, and closed() then runs for every result.
    closing_ = false;
    const int result = app_.platform().modal.exec(*this);
    closed();
    return result;
}

void Tfrmborcekle::done(int result)
{
    // Set before the dialog hides: hiding takes the focus from the current box, and the leaving
    // rules would otherwise run, perhaps with a message about the quantity, on a window being
    // closed. Accepting and rejecting both pass through here.
    closing_ = true;
    QDialog::done(result);
}

void Tfrmborcekle::closed()
{
    closing_ = true;
    clock_->stop();
    // Saved or cancelled, the row is no longer in editing once the window is gone.
    book_.finishCorrection();
    ekle_->setEnabled(true);
    // Emptying the list can change the combo's text, which must not start a product look-up.
    // prepare reads the names afresh at the next opening.
    const QSignalBlocker quiet(urun_);
    urunler_->setStringList({});
}

void Tfrmborcekle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    sikayet_->setFocus();
}

void Tfrmborcekle::clearForNew()
{
    // The clock is read once, so the dates and the time belong to the same moment even around
    // midnight.
    const QDateTime now = app_.platform().clock.now();
    const QuietRules quiet(urun_, fiyat_, adet_);
    sikayet_->clear();
    km_->clear();
    urun_->setEditText(QString());
    fiyat_->showAmount(Money());
    // With a quantity of 1 to start from, the first price typed is at once the debt: 250 gives
    // 250.
    adet_->setText(QStringLiteral("1"));
    borc_->showAmount(Money());
    odemeSozu_->setChecked(false);
    odemeSozuTarihi_->setEnabled(false);
    odemeSozuTarihi_->setDate(now.date());
    tarih_->setDate(now.date());
    saat_->setTime(now.time());
    aciklama_->clear();
}

void Tfrmborcekle::fill(const AccountRow& row)
{
    const QDateTime now = app_.platform().clock.now();
    // The stored figures are shown as they are. If the rules ran here, a debt that is not price
    // times quantity would be recalculated, and the stored price replaced by the product's present
    // one.
    const QuietRules quiet(urun_, fiyat_, adet_);
    sikayet_->setPlainText(row.sikayet);
    km_->setText(row.km);
    urun_->setEditText(row.yapilan);
    fiyat_->showAmount(row.fiyat.value_or(Money()));
    adet_->setText(row.adet ? formatNumber(*row.adet, 6) : QString());
    borc_->showAmount(row.borcOrZero());
    const QDate tarih = dateFromDb(row.tarih);
    // A stored date that cannot be read falls back to today; the time below does the same with the
    // current time.
    tarih_->setDate(tarih.isValid() ? tarih : now.date());
    const QTime saat = QTime::fromString(row.saat, QStringLiteral("HH:mm:ss"));
    saat_->setTime(saat.isValid() ? saat : now.time());
    const QDate promised = dateFromDb(row.odemeSozuTarihi);
    // The row has no separate flag for a promise: a valid promise date is what ticks the box.
    // Otherwise the picker is disabled and shows today.
    odemeSozu_->setChecked(promised.isValid());
    odemeSozuTarihi_->setEnabled(promised.isValid());
    odemeSozuTarihi_->setDate(promised.isValid() ? promised : now.date());
    aciklama_->setPlainText(row.aciklama);
}

// Makes ready for another row of the same visit: the transaction date and the payment promise stay
// as set, and the time goes on following the clock. The focus goes to the kilometre box rather
// than to the complaint, where a fresh opening starts.
void Tfrmborcekle::resetForNext()
{
    const QuietRules quiet(urun_, fiyat_, adet_);
    km_->clear();
    sikayet_->clear();
    borc_->showAmount(Money());
    urun_->setEditText(QString());
    fiyat_->showAmount(Money());
    aciklama_->clear();
    adet_->setText(QStringLiteral("1"));
    km_->setFocus();
}

DebtEntry Tfrmborcekle::entry() const
{
    DebtEntry e;
    e.sikayet = sikayet_->toPlainText();
    e.km = km_->text();
    e.yapilan = urun_->currentText();
    e.fiyat = fiyat_->amount();
    e.adet = adet_->text();
    e.borc = borc_->amount();
    e.tarih = tarih_->date();
    e.saat = saat_->time();
    // The picker always holds some date, so the tick alone decides whether a promise is recorded.
    if (odemeSozu_->isChecked()) e.odemeSozu = odemeSozuTarihi_->date();
    e.aciklama = aciklama_->toPlainText();
    // One message is enough, the first in this order: price, debt, then their product. The product
    // counts only while the debt box is empty, since a debt typed by hand replaces it.
    e.tooLarge = fiyat_->tooLarge(QStringLiteral("Fiyatı"));
    if (!e.tooLarge) e.tooLarge = borc_->tooLarge(QStringLiteral("Borç Miktarı"));
    if (!e.tooLarge && productTooLarge_ && borc_->text().isEmpty())
        e.tooLarge = AmountBox::tooLargeMessage(QStringLiteral("Borç Miktarı"));
    return e;
}

void Tfrmborcekle::save(bool stay)
{
    const DebtEntry e = entry();
    // Starting from Refused means that an error inside the guarded call leaves the window open
    // with everything typed still in it.
    DebtSaving::Outcome outcome = DebtSaving::Outcome::Refused;
    guarded(app_.platform().messages,
            [&] { outcome = DebtSaving(app_.db(), book_, app_.platform().messages).save(e); });
    switch (outcome) {
    case DebtSaving::Outcome::Refused:
        return;
    case DebtSaving::Outcome::Added:
        // For a new row, F10 keeps the window open for the next and F5 closes it. A correction
        // closes it with either key.
        if (stay)
            resetForNext();
        else
            accept();
        return;
    case DebtSaving::Outcome::Corrected:
        accept();
        return;
    }
}

void Tfrmborcekle::chooseDecimals(DebtDecimals::Box box, int decimals)
{
    // The choice is stored first; if that fails, the box keeps its decimals and so agrees with the
    // stored setting.
    if (!guarded(app_.platform().messages, [&] { DebtDecimals(app_.db()).store(box, decimals); })) return;
    (box == DebtDecimals::Box::Fiyat ? fiyat_ : borc_)->setDecimals(decimals);
}

// ---- The amount rules ---------------------------------------------------------------------

void Tfrmborcekle::productChanged()
{
    guarded(app_.platform().messages, [this] {
        // No such product: the price box is emptied.
        fiyat_->showAmount(products_.salePrice(urun_->currentText()).value_or(Money()));
    });
}

// A price of 250 and a quantity of 2 put 500 in the debt box. The flag set here is read again by
// entry(), which turns a box left empty for this reason into a message at the save.
void Tfrmborcekle::takeAmount(double quantity)
{
    const std::optional<Money> price = fiyat_->amount();
    // A price or a product more than an amount holds leaves the box empty rather than a
    // stale figure; a price still being typed leaves it as it stands.
    const std::optional<Money> amount = price ? price->times(quantity) : std::nullopt;
    productTooLarge_ = !amount && (price || fiyat_->tooLarge(QString()));
    if (amount)
        borc_->showAmount(*amount);
    else if (productTooLarge_)
        borc_->clear();
}

void Tfrmborcekle::priceChanged()
{
    // A price without a quantity cannot give a debt, so the user is told at once instead of at the
    // save.
    if (adet_->text().isEmpty()) {
        app_.platform().messages.plain(DebtSaving::noQuantityText());
        return;
    }
    if (const std::optional<double> q = debtQuantity(adet_->text())) takeAmount(*q);
}

void Tfrmborcekle::quantityChanged()
{
    // A number still being typed (a lone comma) waits for the box to be left.
    const std::optional<double> q = debtQuantity(adet_->text());
    // Zero is passed over while typing, because "0,5" begins with "0" and the debt would drop to
    // nothing on the way. Leaving the price or the quantity box does take a zero.
    if (q && *q != 0) takeAmount(*q);
}

void Tfrmborcekle::leftPrice()
{
    if (const std::optional<double> q = debtQuantity(adet_->text())) takeAmount(*q);
}

void Tfrmborcekle::leftQuantity()
{
    // On leaving the box the quantity goes through the check of DebtSaving, which has the message
    // service at hand. Without a usable number the focus returns to the box and the debt is left
    // as it was.
    const std::optional<double> q = DebtSaving(app_.db(), book_, app_.platform().messages).quantity(adet_->text());
    if (!q) {
        adet_->setFocus();
        return;
    }
    takeAmount(*q);
}

bool Tfrmborcekle::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes caused by closing or by a window not yet shown are no act of the user and
    // start no rule.
    if (!closing_ && isVisible() && leftByUser(event)) {
        if (watched == urun_) productChanged();
        if (watched == fiyat_) leftPrice();
        if (watched == adet_) leftQuantity();
    }
    // The event is passed on rather than swallowed, as the boxes need it themselves: the amount
    // boxes tidy their text on losing the focus. The filter runs before that, so the rules read
    // the price as it was typed.
    return QDialog::eventFilter(watched, event);
}

} // namespace kv
