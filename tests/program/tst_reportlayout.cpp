/*
 * Builds each report as a finished document from oversized sample data and fails when the layout
 * checker finds fault with it. The data function adds one named row per report, holding a function
 * that makes the document rather than the document itself. The test function calls it, so layout
 * runs after the currency symbol is set and the list of missing fields is emptied. List reports
 * draw their rows from one shared table of field values, with overrides where a report needs
 * others, while forms fill their own structures. A field without a sample value fails the test, so
 * a new column cannot slip through unchecked.
 */
#include "LayoutCheck.h"
#include "WorstCase.h"
#include "base/format/RunFormats.h"
#include "base/install/InstallSettings.h"
#include "cash/book/CashMovement.h"
#include "cash/report/CashListReport.h"
#include "cheques/papers/Note.h"
#include "cheques/papers/PaperFilter.h"
#include "cheques/report/NoteForm.h"
#include "cheques/report/PaperListReport.h"
#include "core/report/Export.h"
#include "core/report/Layout.h"
#include "core/windows/RecoverySheet.h"
#include "customers/collection/CollectionEntry.h"
#include "customers/report/CustomerListReport.h"
#include "customers/report/DebtorList.h"
#include "customers/report/DetailReport.h"
#include "customers/report/MaintenanceListReport.h"
#include "customers/report/Receipt.h"
#include "customers/report/StatementReport.h"
#include "reports/report/BalanceReports.h"
#include "reports/report/TransactionReports.h"
#include "stock/report/ProductListReport.h"
#include "suppliers/report/SupplierReportLayouts.h"
#include "workorders/report/WorkOrderReports.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace kv;

// Every report and printed form of the program, laid out with worst-case data: the longest
// texts the entry boxes take (or, where a box takes any length, long ones) in the widest
// capitals, every Turkish one among them, the largest amounts, quantities and kilometres,
// dates at both ends. Nothing may be cut, run into another text, leave the page or stand
// below its caption.
namespace {

using MakeDocument = std::function<report::Document()>;

// Fixed, so that a run gives the same pages on any day, and with two digits in each part of the
// date and time.
const QDateTime printedAt(QDate(2026, 12, 31), QTime(23, 59, 59));
// A list where most fields have a single value: it gives the row builder both ends of the date
// range for one field.
const QVariantList bothEnds {QDate(1900, 1, 1), QDate(2099, 12, 31)};

// The largest amounts a row shows, and its totals over the rows of a long list.
const Money rowAmount = Money::fromRaw(999999999900); // 99.999.999,99
const Money totalAmount = Money::fromRaw(99999999999900); // 9.999.999.999,99
// Wraps an amount the way report fields carry money. Quantities in the table below stay plain
// numbers, so the two are formatted by different rules.
QVariant money(Money m)
{
    return report::moneyValue(m);
}

QString phone()
{
    return QStringLiteral("(888)888-8888");
}

// Names and addresses fill their boxes up to this many letters: some boxes take 150 or
// 255, which no name or address on paper runs to.
constexpr int longest = 100;

// The heading data shared by the reports that print the company. The IBAN has the full Turkish
// length, TR and 24 digits in groups of four, with eights for width.
report::CompanyInfo worstCompany()
{
    report::CompanyInfo c;
    c.adi = test::wideText(longest);
    c.yetkili = test::wideText(100);
    c.adres = test::wideText(longest);
    c.telefon = phone();
    c.email = test::wideText(100);
    c.web = test::wideText(100);
    c.vergiDairesi = test::wideText(50);
    c.vergiNo = test::digits(15);
    c.iban = QStringLiteral("TR88 8888 8888 8888 8888 8888 88");
    return c;
}

// Used by the forms and statements that take a whole customer. List reports do not read it: they
// take their customer columns from worstFields, so a changed length limit has to be changed in
// both places.
AccountCustomer worstCustomer()
{
    AccountCustomer c;
    c.adi = test::wideText(40);
    c.soyadi = test::wideText(40);
    c.lakabi = test::wideText(40);
    c.telefon = test::wideText(40);
    c.cep = phone();
    c.fax = test::digits(20);
    c.email = test::wideText(40);
    c.adres = test::wideText(longest);
    c.tcNo = test::wideText(15);
    c.sasiNo = test::wideText(40);
    c.vergiNo = test::digits(15);
    c.vergiDairesi = test::wideText(50);
    c.firma = test::wideText(longest);
    return c;
}

// What every list row may hold, by field name; a report reads the fields it prints.
QHash<QString, QVariant> worstFields()
{
    // Forty letters, the same length worstCustomer uses for these fields.
    const QVariant wide40 = test::wideText(40);
    return {
            {QStringLiteral("Sirano"), 99999999},
            {QStringLiteral("Adi"), wide40},
            {QStringLiteral("Soyadi"), wide40},
            {QStringLiteral("Cep"), phone()},
            {QStringLiteral("TcNo"), test::wideText(15)},
            {QStringLiteral("Lakabi"), wide40},
            {QStringLiteral("Telefon"), wide40},
            {QStringLiteral("SasiNo"), wide40},
            {QStringLiteral("BakimTarihi"), bothEnds},
            {QStringLiteral("Tarih"), bothEnds},
            {QStringLiteral("Saat"), QTime(23, 59, 59)},
            {QStringLiteral("Yapilan"), test::wideText(100)},
            {QStringLiteral("Sikayet"), test::wideText(255)},
            {QStringLiteral("Aciklama"), test::wideText(255)},
            {QStringLiteral("Km"), test::digits(20)},
            {QStringLiteral("Fiyat"), money(rowAmount)},
            {QStringLiteral("Adet"), 99999.999},
            {QStringLiteral("Miktar"), 99999.999},
            {QStringLiteral("Tutar"), money(rowAmount)},
            {QStringLiteral("Borc"), money(rowAmount)},
            {QStringLiteral("Tahsilat"), money(rowAmount)},
            {QStringLiteral("Odeme"), money(rowAmount)},
            {QStringLiteral("YuruyenBakiye"), money(-rowAmount)},
            {QStringLiteral("Bakiye"), money(-rowAmount)},
            {QStringLiteral("Alacak"), money(rowAmount)},
            {QStringLiteral("ToplamBorc"), money(rowAmount)},
            {QStringLiteral("ToplamTahsilat"), money(rowAmount)},
            {QStringLiteral("ToplamOdeme"), money(rowAmount)},
            {QStringLiteral("OdemeSozuTarihi"), bothEnds},
            {QStringLiteral("Sektoru"), test::wideText(50)},
            // cash book
            {QStringLiteral("Tur"), test::wideText(10)},
            {QStringLiteral("Giren"), money(rowAmount)},
            {QStringLiteral("Cikan"), money(rowAmount)},
            // cheques and notes
            {QStringLiteral("CekTuru"), QStringLiteral("Verilen")},
            {QStringLiteral("SenetTuru"), QStringLiteral("Verilen")},
            {QStringLiteral("Durumu"), QStringLiteral("Tahsil Edilmedi")},
            {QStringLiteral("Alacakli"), test::wideText(longest)},
            {QStringLiteral("HesapSahibi"), test::wideText(longest)},
            {QStringLiteral("BorcluAdi"), test::wideText(longest)},
            {QStringLiteral("BankaAdi"), test::wideText(100)},
            {QStringLiteral("KesideTarihi"), bothEnds},
            {QStringLiteral("OdemeTarihi"), bothEnds},
            {QStringLiteral("DuzenlemeTarihi"), bothEnds},
            // products
            {QStringLiteral("Barkodu"), test::wideText(100)},
            {QStringLiteral("OemNo"), test::wideText(50)},
            {QStringLiteral("Birim"), test::wideText(15)},
            {QStringLiteral("AlisFiyati"), money(rowAmount)},
            {QStringLiteral("SatisFiyati"), money(rowAmount)},
            // price times quantity: a list's sums reach a hundred billion
            {QStringLiteral("AlisTutari"), money(Money::fromRaw(22222222222200))},
            {QStringLiteral("SatisTutari"), money(Money::fromRaw(22222222222200))},
            {QStringLiteral("Adres"), test::wideText(100)},
            {QStringLiteral("AlinanYer"), test::wideText(255)},
            // work orders
            {QStringLiteral("UrunKodu"), test::wideText(100)},
            {QStringLiteral("UrunAdi"), test::wideText(100)},
            {QStringLiteral("EmirNo"), QStringLiteral("EN-") + test::digits(10)},
            // supplier ledger
            {QStringLiteral("FaturaNo"), test::wideText(20)},
            {QStringLiteral("ilgiliPersonel"), test::wideText(100)},
    };
}

// Fields a report prints that the table above has no value for.
QStringList missingFields;

// The report over worst-case rows, enough of them to run over several pages.
report::Document overRows(const report::Report& r, const QHash<QString, QVariant>& overrides = {})
{
    // Starts from a fresh copy of the table, so overrides for one report do not reach the next.
    QHash<QString, QVariant> values = worstFields();
    // insert() replaces the value of a name already there and adds a name that is not, so
    // overrides can both change and extend the table.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) values.insert(it.key(), it.value());
    auto rows = test::worstRows(r, values, 45, &missingFields);
    return report::layoutReport(r, rows, printedAt);
}

// For forms and sheets that print their own values and have no list beneath them.
report::Document alone(const report::Report& r)
{
    return report::layoutReport(r, std::make_shared<report::NoData>(), printedAt);
}

// Ticked, with the three-digit 100 as the percentage and not included in the price. The line
// detail, the statement and the work order form share it.
TaxNote worstTax()
{
    TaxNote t;
    t.ticked = true;
    t.percent = 100;
    t.included = false;
    return t;
}

// Filled by position, so the order of the fields in AccountTotals matters. The second figure is
// negative to add the width of the minus sign.
AccountTotals worstTotals()
{
    return {totalAmount, -totalAmount};
}

// Every text is at its longest, and just the amount varies. The rows below run from 77777700,
// which is 7.777,77, up to the largest 64-bit number, 922.337.203.685.477,5807 before any
// rounding.
report::Document noteForm(Money amount)
{
    Note n;
    n.tutar = amount;
    n.senetNo = test::wideText(20);
    n.alacakli = test::wideText(longest);
    n.mahkeme = test::wideText(100);
    n.borcluTc = test::digits(15);
    n.borcluAdi = test::wideText(longest);
    n.borcluAdresi = test::wideText(longest);
    n.borcluVergiD = test::wideText(100);
    n.borcluVergiN = test::wideText(50);
    n.kefilAdi = test::wideText(longest);
    n.odemeTarihi = QDate(2099, 9, 30); // "30 Eylül", the longest month
    // The issue date takes the other end of the range, so the two dates on one note lie as far
    // apart as the samples go.
    n.duzenlemeTarihi = QDate(1900, 1, 1);
    // The result of noteFormFields is dereferenced unchecked, so the note above must be complete
    // enough for it to give one.
    return alone(noteFormReport(*noteFormFields(n)));
}

// With worst false, just the kilometres, complaint, staff name, first name, address and footer
// become short. Surname, firm, phones and tax data stay at full width, so the short form mixes
// both kinds and tests text that no longer fills its space beside text that does.
WorkOrderPrintout workOrder(bool worst)
{
    WorkOrderPrintout p;
    p.order.emirNo = QStringLiteral("EN-") + test::digits(10);
    p.order.km = worst ? test::digits(10) : QStringLiteral("126.350");
    p.order.sikayet = worst ? test::wideText(255) : QStringLiteral("FREN SESİ");
    p.order.tarih = QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59));
    p.order.teslimTarihi = QDate(1900, 1, 1);
    p.order.ilgiliPersonel = worst ? test::wideText(100) : QStringLiteral("ALİ");
    const AccountCustomer c = worstCustomer();
    p.customer.adi = worst ? c.adi : QStringLiteral("ALİ");
    p.customer.soyadi = c.soyadi;
    p.customer.firma = c.firma;
    p.customer.lakabi = c.lakabi;
    p.customer.telefon = c.telefon;
    p.customer.cep = c.cep;
    p.customer.fax = c.fax;
    p.customer.tcNo = c.tcNo;
    p.customer.email = c.email;
    p.customer.sasiNo = c.sasiNo;
    p.customer.vergiNo = c.vergiNo;
    p.customer.vergiDairesi = c.vergiDairesi;
    p.customer.adres = worst ? c.adres : QStringLiteral("KADIKÖY");
    p.tax = worstTax();
    // Five hundred letters in the worst case and twenty in the short one, so the footer is tried
    // both over many lines and on few.
    p.footerNote = test::wideText(worst ? 500 : 20);
    return p;
}

// Passed whole to the supplier statement, while the supplier list takes single fields from it as
// overrides.
SupplierRecord worstSupplier()
{
    SupplierRecord s;
    s.adi = test::wideText(longest);
    s.sektoru = test::wideText(50);
    s.kisiAdi = test::wideText(50);
    s.kisiSoyadi = test::wideText(50);
    s.telefon = phone();
    s.cep = phone();
    s.fax = phone();
    s.email = test::wideText(100);
    s.adres = test::wideText(longest);
    s.vergiDairesi = test::wideText(50);
    s.vergiNumarasi = test::digits(15);
    s.aciklama = test::wideText(255);
    return s;
}

} // namespace

// Lets the test table store the functions as column values. The macro has to stand outside any
// namespace and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(MakeDocument)

class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row. The symbol is a program-wide setting and adds to
    // the width of the amounts, so it is set anew each time.
    void init() { RunFormats::setCurrencySymbol(QStringLiteral("₺")); }

    // Qt Test finds the rows by this name: the test function's own name followed by _data.
    // Renaming one without the other leaves the test without rows.
    void everyReportReadsWhole_data();
    void everyReportReadsWhole();
};

void ReportLayoutTest::everyReportReadsWhole_data()
{
    QTest::addColumn<MakeDocument>("make");
    // Built once here and copied into the functions below. They run after this function has
    // returned, so capturing by reference would leave them with dead objects.
    const report::CompanyInfo company = worstCompany();
    const AccountCustomer customer = worstCustomer();
    const QString maxText = totalAmount.format();
    // The name becomes the row's tag, shown on failure and used as the file name when PDFs are
    // written, so it should be unique and fit for a file name.
    const auto add = [](const char* name, MakeDocument make) { QTest::newRow(name) << make; };

    // customers
    add("İşlem Detayı", [=] {
        DetailPrintout p;
        p.customer = customer;
        p.row.sirano = 99999999;
        p.row.sikayet = test::wideText(255);
        p.row.yapilan = test::wideText(100);
        p.row.aciklama = test::wideText(255);
        p.row.km = test::digits(20);
        p.row.fiyat = rowAmount;
        // Date and time are text in this structure, unlike the date and time values in
        // worstFields, and are given in the year-first form.
        p.row.tarih = QStringLiteral("2099-12-31");
        p.row.saat = QStringLiteral("23:59:59");
        p.row.borc = rowAmount;
        p.row.tahsilat = rowAmount;
        p.totals = worstTotals();
        p.tax = worstTax();
        // The same 45 rows as the list reports, so the line items also run on to further pages.
        std::vector<LineItem> items(45);
        for (LineItem& item : items) {
            item.adi = test::wideText(100);
            item.fiyat = rowAmount;
            item.miktar = 99999.999;
            item.tutar = rowAmount;
            item.aciklama = test::wideText(100);
        }
        return report::layoutReport(detailReport(p, company), detailReportRows(items), printedAt);
    });
    add("Ödeme Dekontu", [=] {
        // The description takes its length from the entry's own limit, so the test follows when
        // that limit changes. The remaining values are text already, with amounts formatted by the
        // caller, and are given in the order of the structure's fields.
        const ReceiptDetails d {test::wideText(CollectionEntry::descriptionLimit), QStringLiteral("31.12.2099"),
                                QStringLiteral("23:59:59"), rowAmount.format(), (-totalAmount).format()};
        return alone(receiptReport(d, customer, company));
    });
    add("Müşteri Listesi", [=] { return overRows(customerListReport(company)); });
    // A null image is passed, so the list is checked without a picture.
    add("Bakımı Gelen Müşteriler", [=] { return overRows(maintenanceListReport(company, QImage())); });
    for (const bool landscape : {false, true})
        add(landscape ? "Hesap Ekstresi yatay" : "Hesap Ekstresi dikey", [=] {
            StatementPrintout p;
            p.customer = customer;
            p.totals = worstTotals();
            p.tax = worstTax();
            // The same statement is laid out both ways, as a column wide enough in landscape may
            // be too narrow upright.
            p.landscape = landscape;
            return overRows(statementReport(p, company));
        });
    add("Borçlu Listesi", [=] {
        // The three totals are given by position, the last one negative for its sign.
        return overRows(debtorListReport(company, debtorCriterion(test::wideText(50)),
                                         {totalAmount, totalAmount, -totalAmount}));
    });
    // cash
    add("Kasa Raporu", [=] {
        std::vector<CashMovement> rows;
        // Even rows are income dated 1900 and odd ones expense dated 2099, so 23 income and 22
        // expense rows fill both amount columns, each at its widest.
        for (int i = 0; i < 45; ++i)
            rows.push_back(i % 2 ? CashMovement::expense(QDate(2099, 12, 31), QTime(23, 59, 59), test::wideText(255),
                                                         rowAmount, test::wideText(10))
                                 : CashMovement::income(QDate(1900, 1, 1), QTime(23, 59, 59), test::wideText(255),
                                                        rowAmount, test::wideText(10)));
        // The heading takes finished text, so the sums are not worked out from the rows: they show
        // the largest total whatever the rows add up to.
        const CashListHeading heading {QStringLiteral("01.01.1900 --- 31.12.2099"), maxText, maxText,
                                       (-totalAmount).format()};
        return report::layoutReport(cashListReport(heading, company), cashListData(rows), printedAt);
    });
    // products
    add("Ürün Listesi", [] { return overRows(productListReport()); });
    // work orders
    add("İş Emri Formu", [=] {
        // These lines carry a barcode besides the name, price and description, so they are filled
        // apart from those of the line detail above.
        std::vector<LineItem> lines(45);
        for (LineItem& l : lines) {
            l.barkodu = test::wideText(100);
            l.adi = test::wideText(100);
            l.fiyat = rowAmount;
            l.miktar = 99999.999;
            l.tutar = rowAmount;
            l.aciklama = test::wideText(100);
        }
        return report::layoutReport(workOrderForm(workOrder(true), company, false), workOrderFormRows(lines),
                                    printedAt);
    });
    add("İş Emri Formu kısa değerlerle", [=] {
        // No lines at all: the form has to hold together when its table is empty as well as when
        // it spills over.
        return report::layoutReport(workOrderForm(workOrder(false), company, false), workOrderFormRows({}), printedAt);
    });
    // The last argument is true just here, for the blank form, which is still given full-width
    // data so that nothing it prints can turn out too long.
    add("İş Emri Formu boş", [=] { return alone(workOrderForm(workOrder(true), company, true)); });
    add("İş Emri Listesi", [] { return overRows(workOrderListReport()); });
    // cheques and notes
    for (const PaperTable* table : {&PaperTable::cheques(), &PaperTable::notes()})
        for (const bool summary : {true, false})
            QTest::addRow("%s%s", qPrintable(table->table), summary ? "" : " hatırlatma")
                    << MakeDocument([=] { return overRows(paperListReport(*table, maxText, maxText, summary)); });
    // The amounts once cut on the printed note, and the largest the amount box takes.
    for (const qint64 raw : {3777770000LL, 9999997700LL, 12345678900LL, 77777700LL, 7777777777777700LL,
                             std::numeric_limits<qint64>::max()})
        QTest::addRow("Senet %s", qPrintable(Money::fromRaw(raw).toString()))
                << MakeDocument([=] { return noteForm(Money::fromRaw(raw)); });
    // transaction reports
    const MovementTotals movements {totalAmount, totalAmount};
    // The daily report takes just the company's name, while the next two take the whole company
    // heading.
    add("Günlük Rapor", [=] { return overRows(dailyReport(company.adi, movements, 99999999)); });
    add("İşlem Bazında Rapor",
        [=] { return overRows(rangeReport(company, movements, QStringLiteral("01.01.1900---31.12.2099"))); });
    add("Müşteri Raporu", [=] {
        const ReportCustomer c {99999999, customer.adi, customer.soyadi, customer.cep};
        return overRows(customerReport(company, c, movements));
    });
    // balance reports
    add("Genel Rapor", [=] {
        GeneralFigures f;
        // The counts are as wide as the largest customer number used in the list rows, eight
        // nines.
        f.musteriSayisi = f.borcluMusteri = f.alacakliMusteri = 99999999;
        f.tedarikciSayisi = f.alacakliTedarikci = f.borcluTedarikci = 99999999;
        f.urunSayisi = 99999999;
        f.musteriBorc = f.musteriTahsilat = f.tedarikciBorc = f.tedarikciOdeme = f.kasaGiren = f.kasaCikan =
                totalAmount;
        // Balances get the minus sign, while the sums above stay positive. The figures are not
        // meant to agree with one another: each is set to its own widest form.
        f.musteriBakiye = f.tedarikciBakiye = f.kasaKalan = -totalAmount;
        return alone(generalReport(company, f));
    });
    add("Alacaklı Listesi", [=] {
        return overRows(customerCreditorReport(company, {totalAmount, totalAmount, -totalAmount}));
    });
    add("Ödeme Sözü Listesi", [=] { return overRows(promiseListReport(company)); });
    // suppliers
    add("Tedarikçi Hesap Ekstresi", [=] {
        // The table's 255 letters for Aciklama are lowered to 100 for this statement, and its
        // other columns keep the shared values.
        return overRows(supplierStatementReport(company, worstSupplier(), {totalAmount, totalAmount}),
                        {{QStringLiteral("Aciklama"), test::wideText(100)}});
    });
    add("Alacaklı Tedarikçiler", [=] {
        // In the shared table Adi is a customer's 40 letters and Telefon 40 free letters. For
        // suppliers the name grows to 100 letters and the phone becomes a formatted number.
        return overRows(creditorReport(company, {totalAmount, totalAmount, -totalAmount}),
                        {{QStringLiteral("Adi"), test::wideText(longest)}, {QStringLiteral("Telefon"), phone()}});
    });
    add("Vadeli Borçlar Listesi", [=] {
        return overRows(duesReport(company),
                        {{QStringLiteral("Adi"), test::wideText(longest)}, {QStringLiteral("Telefon"), phone()}});
    });
    add("Tedarikçi Listesi", [=] {
        // Taken once, so the overrides match the record. Fax, Email, KisiAdi, KisiSoyadi,
        // VergiDairesi and VergiNumarasi have no entry in worstFields: without these overrides the
        // report's use of one would count as a missing value.
        const SupplierRecord s = worstSupplier();
        return overRows(supplierListReport(company, QImage()), {{QStringLiteral("Adi"), s.adi},
                                                                {QStringLiteral("Telefon"), phone()},
                                                                {QStringLiteral("Fax"), phone()},
                                                                {QStringLiteral("Email"), s.email},
                                                                {QStringLiteral("Adres"), s.adres},
                                                                {QStringLiteral("KisiAdi"), s.kisiAdi},
                                                                {QStringLiteral("KisiSoyadi"), s.kisiSoyadi},
                                                                {QStringLiteral("VergiDairesi"), s.vergiDairesi},
                                                                {QStringLiteral("VergiNumarasi"), s.vergiNumarasi}});
    });
    // settings: the key's recovery sheet, for a program in a deep folder
    add("Kurtarma Sayfası", [] {
        // The folder has to exist while the settings are loaded and the sheet is made. It is
        // removed when this function returns, by which time the document has been laid out.
        QTemporaryDir dir;
        // Three times thirty gives one folder name of 90 wide letters without a space, so the path
        // cannot be broken at a word and still has to fit the sheet.
        const QString folder = dir.path() + QStringLiteral("/") + QString(3, QLatin1Char('W')).repeated(30) +
                               QStringLiteral("/Program Dosyaları/Karvola Pro");
        QDir().mkpath(folder);
        const RecoverySheet sheet = recoverySheet(InstallSettings::load(folder), folder);
        return report::layoutReport(sheet.layout, sheet.rows, printedAt);
    });
}

void ReportLayoutTest::everyReportReadsWhole()
{
    QFETCH(MakeDocument, make);
    // The list is shared by all rows of the test. Without clearing it, one report's missing field
    // would fail each report after it.
    missingFields.clear();
    const report::Document doc = make();
    // Checked ahead of the layout, because a column without a sample value would pass the layout
    // check without having been tried at its widest.
    QVERIFY2(missingFields.isEmpty(),
             qPrintable(QStringLiteral("no worst-case value for ") + missingFields.join(QLatin1String(", "))));
    // A document without pages would have nothing to find fault with and would pass.
    QVERIFY(doc.pageCount() > 0);
    // To look at the papers: KARVOLA_LAYOUT_PDF=folder writes each as a PDF there.
    const QString folder = qEnvironmentVariable("KARVOLA_LAYOUT_PDF");
    // The PDF is written before the layout is judged, so a failing paper can be looked at too. A
    // failed write fails the row.
    if (!folder.isEmpty())
        QVERIFY(report::writePdf(doc, folder + QLatin1Char('/') + QString::fromUtf8(QTest::currentDataTag()) +
                                              QStringLiteral(".pdf")));
    const QStringList problems = test::layoutProblems(doc);
    // A column that is too narrow can fail again on each of the 45 rows, so the message stops
    // after the first 30 problems.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 30).join(QLatin1Char('\n'))));
}

QTEST_MAIN(ReportLayoutTest)
#include "tst_reportlayout.moc"
