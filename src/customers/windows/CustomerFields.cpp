/*
 * Makes the customer entry boxes on a window that owns them, lays them out in two form columns,
 * and carries a customer record into the boxes and back. The constructor takes most control names
 * from the caller, so two windows can use the same fields under their own names. The maintenance
 * tick box governs its label and date picker through one slot, and whether the picker is hidden
 * decides if the record gets a maintenance date. Reading and showing must cover the same fields,
 * or a record shown and then saved would lose some.
 */
#include "customers/windows/CustomerFields.h"

#include "base/format/RunFormats.h"
#include "base/platform/Clock.h"
#include "core/ui/CepBox.h"
#include "core/ui/Controls.h"
#include "core/ui/TypingFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kv {

namespace {

template<typename Box> Box* named(QWidget* window, const char* name)
{
    auto* box = new Box(window);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Tab leaves the memo instead of typing a tab character, so the keyboard order runs on through it.
QPlainTextEdit* memo(QWidget* window, const char* name)
{
    auto* box = named<QPlainTextEdit>(window, name);
    box->setTabChangesFocus(true);
    box->setFixedHeight(52);
    return box;
}

} // namespace

CustomerFields::CustomerFields(QWidget* window, const CustomerFieldNames& n, bool upperCaseGroup, Clock& clock)
        : QObject(window), clock_(clock), upper_(new TurkishUpperFilter(this))
{
    // Created in tab order.
    adi_ = named<QLineEdit>(window, n.adi);
    soyadi_ = named<QLineEdit>(window, n.soyadi);
    firma_ = memo(window, n.firma);
    lakabi_ = named<QLineEdit>(window, n.lakabi);
    telefon_ = named<QLineEdit>(window, n.telefon);
    cep_ = named<QLineEdit>(window, n.cep);
    makeCepBox(cep_);
    fax_ = named<QLineEdit>(window, n.fax);
    tcNo_ = named<QLineEdit>(window, n.tcNo);
    grubu_ = named<QComboBox>(window, n.grubu);
    grubu_->setEditable(true);
    // A typed group is not added to the list by pressing Enter; the list holds what setGroups
    // gives it.
    grubu_->setInsertPolicy(QComboBox::NoInsert);
    bakim_ = named<QCheckBox>(window, "chkbox_bakim");
    bakim_->setText(QStringLiteral("Bakım Hatırlat"));
    bakimLabel_ = named<QLabel>(window, "lbl_sonrakibakim");
    bakimLabel_->setText(QStringLiteral("Sonraki Bakım"));
    bakimTarihi_ = datePicker(window, "dt_bakimtarihi");
    email_ = named<QLineEdit>(window, n.email);
    sasiNo_ = named<QLineEdit>(window, n.sasiNo);
    vergiNo_ = named<QLineEdit>(window, n.vergiNo);
    vergiDairesi_ = named<QLineEdit>(window, n.vergiDairesi);
    adres_ = memo(window, n.adres);
    aciklama_ = memo(window, n.aciklama);

    for (QWidget* box : std::initializer_list<QWidget*> {adi_, soyadi_, firma_, lakabi_, telefon_, cep_, fax_, tcNo_,
                                                         email_, sasiNo_, vergiNo_, vergiDairesi_, adres_, aciklama_})
        upper_->installOn(box);
    if (upperCaseGroup) upper_->installOn(grubu_); // the combo hands typed keys to its line edit

    // Several captions differ from the field names: lakabi holds the make, telefon the model, fax
    // the first kilometre reading and tcNo the plate. In the right column email holds the engine
    // number. Go by the captions when mapping data.
    left_ = new QFormLayout;
    left_->addRow(QStringLiteral("Adı"), adi_);
    left_->addRow(QStringLiteral("Soyadı"), soyadi_);
    left_->addRow(QStringLiteral("Firma"), firma_);
    left_->addRow(QStringLiteral("Marka"), lakabi_);
    left_->addRow(QStringLiteral("Model"), telefon_);
    left_->addRow(QStringLiteral("Cep"), cep_);
    left_->addRow(QStringLiteral("İlk Km"), fax_);
    left_->addRow(QStringLiteral("Plaka"), tcNo_);
    left_->addRow(QStringLiteral("Grubu"), grubu_);
    left_->addRow(QString(), bakim_);
    left_->addRow(bakimLabel_, bakimTarihi_);

    right_ = new QFormLayout;
    right_->addRow(QStringLiteral("Motor No"), email_);
    right_->addRow(QStringLiteral("Şasi No"), sasiNo_);
    right_->addRow(QStringLiteral("Vergi No"), vergiNo_);
    right_->addRow(QStringLiteral("Vergi D."), vergiDairesi_);
    right_->addRow(QStringLiteral("Adres"), adres_);
    right_->addRow(QStringLiteral("Açıklama"), aciklama_);

    connect(bakim_, &QCheckBox::toggled, this, &CustomerFields::maintenanceToggled);
    // A new tick box is already unticked and sends no signal, so the label and picker are hidden
    // by this direct call.
    maintenanceToggled(false);
}

// Each fresh tick proposes a date twelve months from today: ticked on 15 March 2024, it offers 15
// March 2025. Unticking hides the picker but leaves its date in place.
void CustomerFields::maintenanceToggled(bool on)
{
    bakimLabel_->setVisible(on);
    bakimTarihi_->setVisible(on);
    if (on) bakimTarihi_->setDate(addCalendarMonths(clock_.today(), 12));
}

void CustomerFields::setMaintenance(bool on)
{
    // The slot runs only when the tick changes, so setting a box that is already ticked keeps the
    // date it shows.
    bakim_->setChecked(on);
}

CustomerRecord CustomerFields::record() const
{
    CustomerRecord c;
    c.adi = adi_->text();
    c.soyadi = soyadi_->text();
    c.firma = firma_->toPlainText();
    c.lakabi = lakabi_->text();
    c.telefon = telefon_->text();
    c.cep = storedCep(cep_);
    c.fax = fax_->text();
    c.tcNo = tcNo_->text();
    c.grubu = grubu_->currentText();
    c.email = email_->text();
    c.sasiNo = sasiNo_->text();
    c.vergiNo = vergiNo_->text();
    c.vergiDairesi = vergiDairesi_->text();
    c.adres = adres_->toPlainText();
    c.aciklama = aciklama_->toPlainText();
    // isHidden tells whether the picker itself was switched off. isVisible would also be false
    // while the whole window is not on screen, and the date would be lost.
    if (!bakimTarihi_->isHidden()) c.bakimTarihi = bakimTarihi_->date();
    return c;
}

void CustomerFields::show(const CustomerRecord& c)
{
    adi_->setText(c.adi);
    soyadi_->setText(c.soyadi);
    firma_->setPlainText(c.firma);
    lakabi_->setText(c.lakabi);
    telefon_->setText(c.telefon);
    showCep(cep_, c.cep);
    fax_->setText(c.fax);
    tcNo_->setText(c.tcNo);
    grubu_->setEditText(c.grubu);
    email_->setText(c.email);
    sasiNo_->setText(c.sasiNo);
    vergiNo_->setText(c.vergiNo);
    vergiDairesi_->setText(c.vergiDairesi);
    adres_->setPlainText(c.adres);
    aciklama_->setPlainText(c.aciklama);
    // The tick comes before the date: ticking writes the twelve-month proposal, which the stored
    // date then replaces. The other way round the stored date could be overwritten.
    setMaintenance(c.bakimTarihi.isValid());
    if (c.bakimTarihi.isValid()) bakimTarihi_->setDate(c.bakimTarihi);
}

// The maintenance tick and its date are left alone; setMaintenance changes those.
void CustomerFields::clearTexts()
{
    for (QLineEdit* box :
         {adi_, soyadi_, lakabi_, telefon_, cep_, fax_, tcNo_, email_, sasiNo_, vergiNo_, vergiDairesi_})
        box->clear();
    for (QPlainTextEdit* box : {firma_, adres_, aciklama_}) box->clear();
    grubu_->setEditText(QString());
}

void CustomerFields::setGroups(const QStringList& groups)
{
    // Clearing and refilling an editable combo also changes its edit text, so what the user typed
    // is kept aside and put back.
    const QString typed = grubu_->currentText();
    grubu_->clear();
    grubu_->addItems(groups);
    grubu_->setEditText(typed);
}

} // namespace kv
