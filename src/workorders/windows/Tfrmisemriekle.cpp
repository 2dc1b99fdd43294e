/*
 * Takes down a new work order or changes a stored one. openNew() reserves a number and shows the
 * window without blocking, so that a customer can still be chosen and arrive through
 * customerPicked(); openEdit() reads the order and runs modally. Either one first tells entry_
 * which kind of entry it is, and save() then hands it the content of the boxes without making that
 * distinction itself. The date box holds no time of day, so enteredAt_ carries it from opening to
 * saving. Hiding the window, saved or not, ends the entry with finish().
 */
#include "workorders/windows/Tfrmisemriekle.h"

#include "base/format/Numbers.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/Controls.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/TypeOver.h"
#include "core/ui/TypingFilters.h"
#include "customers/records/CustomerRecord.h"
#include "customers/windows/DetailControls.h"
#include "workorders/orders/WorkOrderStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

using detail::named;

namespace {

QPlainTextEdit* readOnlyMemo(QWidget* parent, const char* name)
{
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedHeight(40);
    return box;
}

// Used at creation and put back by openNew() and hideEvent(), since openEdit() changes the button
// to "Güncelle".
const QString saveCaption = QStringLiteral("Kaydet");

} // namespace

Tfrmisemriekle::Tfrmisemriekle(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), entry_(app.db(), app.platform().messages)
{
    setObjectName(QStringLiteral("Tfrmisemriekle"));
    setWindowTitle(QStringLiteral("İş Emri Ekle"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(buildCustomerGroup());
    // Creates yeni_, so the groups must be built before the connections below.
    groups->addWidget(buildOrderGroup());
    layout->addLayout(groups);
    kaydet_ = button(this, "btn_kaydet", saveCaption);
    kapat_ = button(this, "btn_kapat", QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(kaydet_);
    buttons->addWidget(kapat_);
    layout->addLayout(buttons);
    // The window takes the size its content asks for and can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(kaydet_, &QPushButton::clicked, this, &Tfrmisemriekle::save);
    connect(kapat_, &QPushButton::clicked, this, &QDialog::close);
    connect(yeni_, &QPushButton::clicked, this, &Tfrmisemriekle::newStaff);
    // Enter in "İstek - Şikayet" moves on like everywhere else; Shift+Enter or Ctrl+Enter adds a line.
    (new EntryKeys(this))
            ->setMemosMove(true)
            .on(
                    Qt::Key_F5, [this] { save(); }, kaydet_)
            .on(Qt::Key_Escape, [this] { close(); });
}

QWidget* Tfrmisemriekle::buildCustomerGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Müşteri Bilgileri"), this), "grp_musteri");
    adi_ = readOnlyBox(group, "edt_adi", BoxAlign::Left, BoxFocus::Skipped);
    soyadi_ = readOnlyBox(group, "edt_soyadi", BoxAlign::Left, BoxFocus::Skipped);
    model_ = readOnlyBox(group, "edt_model", BoxAlign::Left, BoxFocus::Skipped);
    cep_ = readOnlyBox(group, "edt_cep", BoxAlign::Left, BoxFocus::Skipped);
    ilkKm_ = readOnlyBox(group, "edt_ilkkm", BoxAlign::Left, BoxFocus::Skipped);
    motorNo_ = readOnlyBox(group, "edt_motorno", BoxAlign::Left, BoxFocus::Skipped);
    plaka_ = readOnlyBox(group, "edt_plaka", BoxAlign::Left, BoxFocus::Skipped);
    marka_ = readOnlyBox(group, "edt_marka", BoxAlign::Left, BoxFocus::Skipped);
    sasiNo_ = readOnlyBox(group, "edt_sasino", BoxAlign::Left, BoxFocus::Skipped);
    adres_ = readOnlyMemo(group, "mm_adres");
    aciklama_ = readOnlyMemo(group, "mm_aciklama");
    firma_ = readOnlyMemo(group, "mm_firma");
    vergiDairesi_ = readOnlyBox(group, "edt_vergidairesi", BoxAlign::Left, BoxFocus::Skipped);
    vergiNo_ = readOnlyBox(group, "edt_vergino", BoxAlign::Left, BoxFocus::Skipped);
    auto* grid = new QGridLayout(group);
    const std::pair<const char*, QWidget*> left[] = {{"Adı", adi_},     {"Soyadı", soyadi_}, {"Cep", cep_},
                                                     {"Plaka", plaka_}, {"Marka", marka_},   {"Model", model_},
                                                     {"İlk Km", ilkKm_}};
    const std::pair<const char*, QWidget*> right[] = {
            {"Motor No", motorNo_}, {"Şasi No", sasiNo_}, {"Vergi D.", vergiDairesi_}, {"Vergi N.", vergiNo_},
            {"Firma", firma_},      {"Adres", adres_},    {"Açıklama", aciklama_}};
    int row = 0;
    for (const auto& [caption, box] : left) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), group), row, 0);
        grid->addWidget(box, row++, 1);
    }
    // Starts again at the top, so that the second block stands beside the first; both have seven
    // rows.
    row = 0;
    for (const auto& [caption, box] : right) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), group), row, 2);
        grid->addWidget(box, row++, 3);
    }
    return group;
}

QWidget* Tfrmisemriekle::buildOrderGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("İş Emri Bilgileri"), this), "grp_isemri");
    emirNo_ = readOnlyBox(group, "edt_emirno", BoxAlign::Left, BoxFocus::Skipped);
    km_ = named(new QLineEdit(group), "edt_km");
    // Room for the eight digits kmEdited() lets through plus two separators, as in 12.345.678.
    km_->setMaxLength(10);
    km_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TypeOver::on(km_);
    tarih_ = datePicker(group, "dt_tarih");
    sikayet_ = named(new QPlainTextEdit(group), "mm_sikayet");
    // Tab leaves the memo instead of putting a tab character into the text.
    sikayet_->setTabChangesFocus(true);
    sikayet_->setFixedHeight(80);
    teslim_ = datePicker(group, "dt_teslimtarihi");
    personel_ = named(new QComboBox(group), "cmbbox_personel");
    personel_->setEditable(true);
    // Confirming a typed name doesn't add it to the drop-down list. The box has to be editable
    // before its line edit can be given a limit.
    personel_->setInsertPolicy(QComboBox::NoInsert);
    personel_->lineEdit()->setMaxLength(100);
    yeni_ = button(group, "Button1", QStringLiteral("Yeni"));
    pasif_ = named(new QCheckBox(QStringLiteral("Pasif Kayıt"), group), "DBCheckBox1");
    auto* upper = new TurkishUpperFilter(this);
    upper->installOn(sikayet_);
    upper->installOn(personel_);

    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Emir No"), emirNo_);
    form->addRow(QStringLiteral("Km"), km_);
    form->addRow(QStringLiteral("İşlem Tarihi"), tarih_);
    form->addRow(QStringLiteral("İstek - Şikayet"), sikayet_);
    form->addRow(QStringLiteral("Teslim Tarihi"), teslim_);
    auto* staff = new QHBoxLayout;
    staff->addWidget(personel_, 1);
    staff->addWidget(yeni_);
    form->addRow(QStringLiteral("Personel"), staff);
    form->addRow(QString(), pasif_);
    // textEdited reports typing only. Text set by the program, a stored value in openEdit() or the
    // regrouped one in kmEdited(), doesn't come back through here.
    connect(km_, &QLineEdit::textEdited, this, &Tfrmisemriekle::kmEdited);
    return group;
}

void Tfrmisemriekle::kmEdited(const QString& text)
{
    // Whole kilometres, shown with thousands separators; the text as shown is stored.
    QString digits;
    // Separators and letters drop out and leading zeros go, but a single 0 stays. Typing 0012a3456
    // leaves the digits 00123456, then 123456, which are grouped as 123 and 456.
    for (QChar c : text)
        if (c.isDigit()) digits += c;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    const QString shown = groupThousands(digits.left(8));
    // Set only when it differs, because setText() moves the cursor to the end and would disturb
    // typing in the middle.
    if (shown != text) km_->setText(shown);
}

// Several record fields hold vehicle data under other names: telefon is the model, fax the first
// kilometres, email the engine number, tcNo the plate and lakabi the brand. An empty record clears
// the boxes.
void Tfrmisemriekle::showCustomer(const CustomerRecord& c)
{
    adi_->setText(c.adi);
    soyadi_->setText(c.soyadi);
    model_->setText(c.telefon);
    cep_->setText(c.cep);
    ilkKm_->setText(c.fax);
    motorNo_->setText(c.email);
    plaka_->setText(c.tcNo);
    marka_->setText(c.lakabi);
    sasiNo_->setText(c.sasiNo);
    adres_->setPlainText(c.adres);
    aciklama_->setPlainText(c.aciklama);
    firma_->setPlainText(c.firma);
    vergiDairesi_->setText(c.vergiDairesi);
    vergiNo_->setText(c.vergiNo);
}

void Tfrmisemriekle::fillStaff()
{
    QStringList names;
    guarded(app_.platform().messages, [&] { names = WorkOrderStore(app_.db()).staff(); });
    // Clearing the list also clears the text, and adding names to an empty box selects the first
    // one. The text is therefore kept and put back; it need not be a name from the list.
    const QString typed = personel_->currentText();
    personel_->clear();
    personel_->addItems(names);
    personel_->setEditText(typed);
}

void Tfrmisemriekle::openNew()
{
    QString number;
    // Without a number the window is not shown, which is how the caller learns that nothing was
    // started.
    if (!guarded(app_.platform().messages, [&] { number = entry_.startNew(); })) return;
    showCustomer(CustomerRecord {});
    emirNo_->setText(number);
    const QDate today = app_.platform().clock.today();
    enteredAt_ = app_.platform().clock.now().time();
    tarih_->setDate(today);
    teslim_->setDate(today);
    km_->clear();
    sikayet_->clear();
    personel_->setEditText(QString());
    pasif_->setChecked(false);
    // A new order is stored active.
    pasif_->setEnabled(false);
    kaydet_->setText(saveCaption);
    fillStaff();
    // Shown without blocking, so the caller can open the customer finder next.
    show();
    raise();
    activateWindow();
    km_->setFocus();
}

int Tfrmisemriekle::openEdit(qint64 kimlik)
{
    std::optional<WorkOrder> order;
    std::optional<CustomerRecord> customer;
    if (!guarded(app_.platform().messages,
                 [&] {
                     order = WorkOrderStore(app_.db()).read(kimlik);
                     if (order) customer = CustomerStore(app_.db()).read(order->musid);
                 }) ||
        !order)
        return QDialog::Rejected;
    // Comes after the reads, so an order that can't be read leaves entry_ as it was.
    entry_.startEdit(kimlik);
    showCustomer(customer.value_or(CustomerRecord {}));
    emirNo_->setText(order->emirNo);
    km_->setText(order->km);
    tarih_->setDate(order->tarih.isValid() ? order->tarih.date() : app_.platform().clock.today());
    // Keeps the stored time of day, which the date box can't show; an order without a date gets
    // midnight.
    enteredAt_ = order->tarih.isValid() ? order->tarih.time() : QTime(0, 0);
    // Falls back on the date just put into tarih_, so that box must be set first. An order of 5
    // March without a delivery date shows 5 March in both.
    teslim_->setDate(order->teslimTarihi.isValid() ? order->teslimTarihi : tarih_->date());
    sikayet_->setPlainText(order->sikayet);
    personel_->setEditText(order->ilgiliPersonel);
    // Only a stored order can be made passive; openNew() locks the box again.
    pasif_->setEnabled(true);
    pasif_->setChecked(order->pasif);
    kaydet_->setText(QStringLiteral("Güncelle"));
    fillStaff();
    km_->setFocus();
    return app_.platform().modal.exec(*this);
}

void Tfrmisemriekle::customerPicked(qint64 sirano)
{
    std::optional<CustomerRecord> customer;
    // The record is read before entry_ hears of the customer. If it fails or finds none, the
    // former customer stays both in entry_ and on screen.
    if (!guarded(app_.platform().messages, [&] { customer = CustomerStore(app_.db()).read(sirano); }) || !customer)
        return;
    entry_.setCustomer(sirano);
    showCustomer(*customer);
}

void Tfrmisemriekle::save()
{
    WorkOrderInput input;
    input.emirNo = emirNo_->text();
    input.km = km_->text();
    input.sikayet = sikayet_->toPlainText();
    // Joins the chosen day with the time kept at opening. An order taken at 14:35 and moved to the
    // next day is still saved with 14:35.
    input.tarih = QDateTime(tarih_->date(), enteredAt_);
    input.teslimTarihi = teslim_->date();
    input.ilgiliPersonel = personel_->currentText();
    input.pasif = pasif_->isChecked();
    bool saved = false;
    // A failed or refused save keeps the window open with all that was typed.
    if (!guarded(app_.platform().messages, [&] { saved = entry_.save(input); }) || !saved) return;
    if (onSaved_) onSaved_();
    close();
}

// Stores nothing: it makes room for a name that isn't in the list, and the name is saved with the
// order.
void Tfrmisemriekle::newStaff()
{
    personel_->setEditText(QString());
    personel_->setFocus();
}

void Tfrmisemriekle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) km_->setFocus();
}

void Tfrmisemriekle::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising the window must not end the entry.
    if (event->spontaneous()) return;
    // Reached after a save as well as after closing without one, since both hide the window.
    guarded(app_.platform().messages, [&] { entry_.finish(); });
    kaydet_->setText(saveCaption);
}

} // namespace kv
