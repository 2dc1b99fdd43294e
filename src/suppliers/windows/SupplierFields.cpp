/*
 * Builds the supplier input boxes inside a given window and moves their contents to and from a
 * SupplierRecord. The constructor creates the boxes, attaches the typing filters and arranges them
 * in two form columns for the window to place. show() and record() are the two directions of the
 * same field mapping, so a new field has to be added to both. clear() goes through show() and
 * therefore follows that mapping too.
 */
#include "suppliers/windows/SupplierFields.h"

#include "core/ui/CepBox.h"
#include "core/ui/TypingFilters.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kv {

namespace {

QLineEdit* line(QWidget* window, const char* name, int width)
{
    auto* box = new QLineEdit(window);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(width);
    return box;
}

// The mask "(999)999-9999" takes 13 characters, which fits within the phoneWidth of 15.
QLineEdit* phone(QWidget* window, const char* name)
{
    QLineEdit* box = line(window, name, SupplierFields::phoneWidth);
    makeCepBox(box);
    return box;
}

QPlainTextEdit* memo(QWidget* window, const char* name)
{
    auto* box = new QPlainTextEdit(window);
    box->setObjectName(QLatin1String(name));
    // Tab moves on to the next box instead of inserting a tab character, which keeps the keyboard
    // order working through the memos.
    box->setTabChangesFocus(true);
    box->setFixedHeight(52);
    return box;
}

// A pasted memo may be longer than its column.
QString memoText(const QPlainTextEdit* box)
{
    // QPlainTextEdit has no length limit of its own, so the cut happens on reading: of 300
    // characters the first 255 are kept.
    return box->toPlainText().left(SupplierFields::memoWidth);
}

} // namespace

// The boxes are children of the window, while the filters belong to this object, which is itself a
// child of the window. All of them are therefore freed with the window.
SupplierFields::SupplierFields(QWidget* window) : QObject(window)
{
    // Created in tab order.
    adi_ = line(window, "edt_adi", nameWidth);
    sektoru_ = line(window, "edt_sektoru", shortWidth);
    kisiAdi_ = line(window, "edt_kisiadi", shortWidth);
    kisiSoyadi_ = line(window, "edt_kisisoyadi", shortWidth);
    telefon_ = phone(window, "mskedt_telefon");
    cep_ = phone(window, "mskedt_cep");
    fax_ = phone(window, "mskedt_fax");
    email_ = line(window, "edt_email", emailWidth);
    vergiDairesi_ = line(window, "edt_vergidairesi", shortWidth);
    vergiNumarasi_ = line(window, "edt_vergino", phoneWidth);
    adres_ = memo(window, "mm_adres");
    aciklama_ = memo(window, "mm_aciklama");

    auto* upper = new TurkishUpperFilter(this);
    // The e-mail box is left out on purpose: its own filter is installed below, and capitals would
    // conflict with it.
    for (QWidget* box : std::initializer_list<QWidget*> {adi_, sektoru_, kisiAdi_, kisiSoyadi_, telefon_, cep_, fax_,
                                                         vergiDairesi_, vergiNumarasi_, adres_, aciklama_})
        upper->installOn(box);
    (new EmailKeyFilter(this))->installOn(email_);

    // Both columns are created without a parent. The window must add them to its own layout, which
    // then takes ownership.
    left_ = new QFormLayout;
    left_->addRow(QStringLiteral("Tedarikçi Adı"), adi_);
    left_->addRow(QStringLiteral("Sektörü"), sektoru_);
    left_->addRow(QStringLiteral("Yetkili Kişi Adı"), kisiAdi_);
    left_->addRow(QStringLiteral("Soyadı"), kisiSoyadi_);
    left_->addRow(QStringLiteral("Telefon"), telefon_);
    left_->addRow(QStringLiteral("Cep"), cep_);
    left_->addRow(QStringLiteral("Fax"), fax_);
    right_ = new QFormLayout;
    right_->addRow(QStringLiteral("Email"), email_);
    right_->addRow(QStringLiteral("Vergi Dairesi"), vergiDairesi_);
    right_->addRow(QStringLiteral("Vergi No"), vergiNumarasi_);
    right_->addRow(QStringLiteral("Adres"), adres_);
    right_->addRow(QStringLiteral("Açıklama"), aciklama_);
}

// Fills only what the boxes hold. The record's kimlik is not set here, so a caller changing an
// existing supplier has to supply it.
SupplierRecord SupplierFields::record() const
{
    SupplierRecord s;
    s.adi = adi_->text();
    s.sektoru = sektoru_->text();
    s.kisiAdi = kisiAdi_->text();
    s.kisiSoyadi = kisiSoyadi_->text();
    // Phones are read with storedCep() and written with showCep(), never through plain text(),
    // because the box also contains the mask.
    s.telefon = storedCep(telefon_);
    s.cep = storedCep(cep_);
    s.fax = storedCep(fax_);
    s.email = email_->text();
    s.vergiDairesi = vergiDairesi_->text();
    s.vergiNumarasi = vergiNumarasi_->text();
    s.adres = memoText(adres_);
    s.aciklama = memoText(aciklama_);
    return s;
}

void SupplierFields::show(const SupplierRecord& s)
{
    adi_->setText(s.adi);
    sektoru_->setText(s.sektoru);
    kisiAdi_->setText(s.kisiAdi);
    kisiSoyadi_->setText(s.kisiSoyadi);
    showCep(telefon_, s.telefon);
    showCep(cep_, s.cep);
    showCep(fax_, s.fax);
    email_->setText(s.email);
    vergiDairesi_->setText(s.vergiDairesi);
    vergiNumarasi_->setText(s.vergiNumarasi);
    adres_->setPlainText(s.adres);
    aciklama_->setPlainText(s.aciklama);
}

void SupplierFields::clear()
{
    // An empty record resets the phones through showCep() as well, so they return to the mask like
    // any other shown value.
    show(SupplierRecord());
}

} // namespace kv
