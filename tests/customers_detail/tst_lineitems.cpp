#include "DetailFixture.h"
#include "base/db/DbError.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/detail/DetailProducts.h"
#include "customers/detail/ItemsDebt.h"
#include "customers/detail/LineItems.h"
#include "support/RefusedWrites.h"

using namespace kv;
using kv::test::DetailFixture;

namespace {

// These texts serve twice, as the message to expect and as the key under which defaultsOf() finds
// the default buttons, so both uses have to share one constant.
const QString returnQuestion = QStringLiteral(
        "İade alma işlemi gerçekleştirilecek. Ürün işlem detayından silinip, Ürünün miktarı, Mevcut ürünün miktarına "
        "eklenecek. İşleme devam edilsin mi ?");
// The two spaces before "İşleme" belong to the expected text.
const QString plainQuestion = QStringLiteral("Silme işlemi gerçekleştirilecek.  İşleme devam edilsin mi ?");
const QString stockQuestion =
        QStringLiteral("Satılan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?");
const QString allQuestion = QStringLiteral(
        "Bu işleme ait Tüm Kayıtlar silinecek. Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?");
const QString debtQuestion = QStringLiteral(
        "İşlem detay ekranındaki toplam tutar ile Hesap Defteri ekranında girilen işleme ait borç toplamı farklı. "
        "Vadeli satış ekranındaki işlemin borç tutarı güncellensin mi ?");

// Builds an entry as the form would hand it over: the quantity is still text, and the amount is
// worked out from it by lineAmount(), so "2" at 150 gives 300.
LineItemInput input(const QString& adi, const QString& miktar, qint64 fiyatUnits)
{
    const Money fiyat = Money::fromUnits(fiyatUnits);
    return {QStringLiteral("B-1"), adi, fiyat, miktar, lineAmount(miktar, fiyat), QStringLiteral("NOT"), std::nullopt};
}

// One customer with one debt of 100 and a balance of 100, the row the items hang on. The order of
// the members matters: they are initialised from top to bottom, and row needs the id in customer.
struct Items : DetailFixture {
    LineItems items {*db, fake.messages};
    qint64 customer = addCustomer(QStringLiteral("AHMET"), true);
    qint64 row = debt(customer, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100, Money::fromUnits(100));

    // Returns a copy, so what a test has fetched stays valid after the item is deleted from the
    // table.
    std::vector<LineItem> stored() const { return items.store().items(row); }
    void expectReturn(MsgAnswer answer)
    {
        fake.messages.expect(returnQuestion, QStringLiteral("Güncelleme Onay"), MsgIcon::Information, answer);
    }
};

} // namespace

// A slot with a _data twin runs once for each row that twin adds, and builds a new Items each
// time, so stock starts at 5 in each run.
class LineItemsTest : public QObject {
    Q_OBJECT
private slots:
    void stockGoesOutWithAnItemAndComesBackWithIt();
    void stockGoingBelowZeroAsks_data();
    void stockGoingBelowZeroAsks();
    void itemsThatAreNoProductLeaveStock_data();
    void itemsThatAreNoProductLeaveStock();
    void refusedEntriesWriteNothing_data();
    void refusedEntriesWriteNothing();
    void failedWritesLeaveStockAsItWas();
    void updatesAndCellEditsLeaveStock();
    void lookUpsCompareExactly();
    void closingAsksOnlyWhenTheTotalDiffers();
    void yesSetsTheDebtAndWalksTheBalances();
};

// Follows one product's stock through the item's life: 5, then 3 after selling 2, still 3 after a
// declined removal, and 5 again after a confirmed one.
void LineItemsTest::stockGoesOutWithAnItemAndComesBackWithIt()
{
    Items t;
    t.product(QStringLiteral("FİLTRE"), 5);
    QCOMPARE(t.items.add(t.row, input(QStringLiteral("FİLTRE"), QStringLiteral("2"), 150)), LineItems::Result::Written);
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 3.0);
    const std::vector<LineItem> written = t.stored();
    QCOMPARE(written.size(), size_t(1));
    // Refers into the local vector, not the store, so item.kimlik can still be used for both
    // removals below.
    const LineItem& item = written.front();
    QCOMPARE(item.islemKimlik, t.row);
    QCOMPARE(item.barkodu, QStringLiteral("B-1"));
    QCOMPARE(item.fiyat, Money::fromUnits(150));
    QCOMPARE(item.miktar, 2.0);
    QCOMPARE(item.tutar, Money::fromUnits(300));
    QCOMPARE(item.aciklama, QStringLiteral("NOT"));
    QCOMPARE(t.items.store().total(t.row), Money::fromUnits(300));

    // "Hayır" to the return question keeps both.
    t.expectReturn(MsgAnswer::No);
    QVERIFY(!t.items.remove(item.kimlik));
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 3.0);
    t.expectReturn(MsgAnswer::Yes);
    QVERIFY(t.items.remove(item.kimlik));
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 5.0);
    // One entry for each time the question was shown. The default is "Hayır" both times, even
    // where the test answered yes.
    QCOMPARE(t.fake.messages.defaultsOf(returnQuestion), (QList<MsgAnswer> {MsgAnswer::No, MsgAnswer::No}));
    QVERIFY(t.stored().empty());

    // "Tümünü Sil" gives nothing back.
    QCOMPARE(t.items.add(t.row, input(QStringLiteral("FİLTRE"), QStringLiteral("2"), 150)), LineItems::Result::Written);
    // No product bears this name, so the line shows that clearing a row takes work and parts
    // alike.
    QCOMPARE(t.items.add(t.row, input(QStringLiteral("İŞÇİLİK"), QStringLiteral("1"), 400)),
             LineItems::Result::Written);
    // A second row of the same customer, to show that clearing goes by the row and not by the
    // customer.
    const qint64 other = t.debt(t.customer, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), 50);
    t.item(other, QStringLiteral("BAŞKA"), 1, 50);
    t.fake.messages.expect(allQuestion, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
    QVERIFY(!t.items.removeAll(t.row));
    QCOMPARE(t.lineItems(t.row), 2);
    t.fake.messages.expect(allQuestion, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    QVERIFY(t.items.removeAll(t.row));
    QCOMPARE(t.fake.messages.defaultsOf(allQuestion), (QList<MsgAnswer> {MsgAnswer::No, MsgAnswer::No}));
    QCOMPARE(t.lineItems(t.row), 0);
    QCOMPARE(t.lineItems(other), 1); // another row's items stay
    // The second sale took 5 down to 3, and clearing the row leaves it there; removing the item
    // singly would have led back to 5.
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 3.0);
    QCOMPARE(t.items.store().total(t.row), Money());
    t.check();
}

void LineItemsTest::stockGoingBelowZeroAsks_data()
{
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("left");
    QTest::addColumn<int>("written");
    // 5 - 7 = -2: after a yes the stock really goes negative and is not held at zero.
    QTest::newRow("7 of 5, Evet") << QStringLiteral("7") << true << int(MsgAnswer::Yes) << -2.0 << 1;
    QTest::newRow("7 of 5, Hayır") << QStringLiteral("7") << true << int(MsgAnswer::No) << 5.0 << 0;
    // The comma is the decimal sign, so this sells 5.5 and leaves -0.5.
    QTest::newRow("5,5 of 5, Evet") << QStringLiteral("5,5") << true << int(MsgAnswer::Yes) << -0.5 << 1;
    // The boundary: selling exactly what is there leaves 0 and asks nothing. The answer column is
    // only a filler in this row.
    QTest::newRow("5 of 5") << QStringLiteral("5") << false << int(MsgAnswer::Ok) << 0.0 << 1;
}

void LineItemsTest::stockGoingBelowZeroAsks()
{
    QFETCH(QString, miktar);
    QFETCH(bool, asks);
    QFETCH(int, answer);
    QFETCH(double, left);
    QFETCH(int, written);
    Items t;
    t.product(QStringLiteral("AKÜ"), 5);
    if (asks)
        t.fake.messages.expect(stockQuestion, QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information,
                               static_cast<MsgAnswer>(answer));
    const LineItems::Result result = t.items.add(t.row, input(QStringLiteral("AKÜ"), miktar, 10));
    // written is the expected number of items, 0 or 1, and so also tells the two results apart.
    QCOMPARE(result, written ? LineItems::Result::Written : LineItems::Result::Declined);
    // Selling what is not in stock leaves a negative stock: a hasty Enter answers "Hayır".
    if (asks) QCOMPARE(t.fake.messages.defaultsOf(stockQuestion), QList<MsgAnswer> {MsgAnswer::No});
    QCOMPARE(t.stock(QStringLiteral("AKÜ")), left);
    QCOMPARE(t.lineItems(t.row), written);
    t.check();
}

// Stock is tied to an item by its name alone, compared exactly. A trailing space or other letter
// case makes it a plain line of work.
void LineItemsTest::itemsThatAreNoProductLeaveStock_data()
{
    QTest::addColumn<QString>("adi");
    QTest::newRow("work") << QStringLiteral("BALANS AYARI");
    QTest::newRow("trailing space") << QStringLiteral("FİLTRE ");
    QTest::newRow("other case") << QStringLiteral("Filtre");
}

void LineItemsTest::itemsThatAreNoProductLeaveStock()
{
    QFETCH(QString, adi);
    Items t;
    t.product(QStringLiteral("FİLTRE"), 5);
    // 9 is more than the 5 in stock, yet no stock question is expected, because the name finds no
    // product.
    QCOMPARE(t.items.add(t.row, input(adi, QStringLiteral("9"), 10)), LineItems::Result::Written);
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 5.0);
    // An item without a product gets the plain question, with its own title and icon, since there
    // is nothing to give back.
    t.fake.messages.expect(plainQuestion, QStringLiteral("Silme Onay"), MsgIcon::Question, MsgAnswer::Yes);
    QVERIFY(t.items.remove(t.stored().front().kimlik));
    QCOMPARE(t.fake.messages.defaultsOf(plainQuestion), QList<MsgAnswer> {MsgAnswer::No});
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 5.0);
    QCOMPARE(t.lineItems(t.row), 0);
    t.check();
}

// Each row spoils a single field and leaves the others valid, so the message and the result can
// only come from that field.
void LineItemsTest::refusedEntriesWriteNothing_data()
{
    QTest::addColumn<QString>("adi");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<bool>("badPrice");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("result");
    QTest::newRow("no name") << QString() << QStringLiteral("2") << false
                             << QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!")
                             << int(LineItems::Result::NameMissing);
    QTest::newRow("empty quantity") << QStringLiteral("FİLTRE") << QString() << false
                                    << QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!")
                                    << int(LineItems::Result::QuantityInvalid);
    // A comma without digits must count as no number, not as zero.
    QTest::newRow("lone comma") << QStringLiteral("FİLTRE") << QStringLiteral(",") << false
                                << QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!")
                                << int(LineItems::Result::QuantityInvalid);
    QTest::newRow("bad price") << QStringLiteral("FİLTRE") << QStringLiteral("2") << true
                               << QStringLiteral("Fiyat geçerli bir sayı değil. Lütfen düzeltiniz...!")
                               << int(LineItems::Result::PriceInvalid);
}

void LineItemsTest::refusedEntriesWriteNothing()
{
    QFETCH(QString, adi);
    QFETCH(QString, miktar);
    QFETCH(bool, badPrice);
    QFETCH(QString, message);
    QFETCH(int, result);
    Items t;
    t.product(QStringLiteral("FİLTRE"), 5);
    LineItemInput in = input(adi, miktar, 10);
    // The price is an optional; an empty one stands for text that could not be read as a price.
    if (badPrice) in.fiyat.reset();
    // Adding and updating have to refuse the same entries with the same message. The message is
    // expected anew in each pass, and the second pass first writes an item "X" directly, so that
    // there is something to update.
    for (bool adding : {true, false}) {
        t.fake.messages.expect(message, QStringLiteral("Uyarı"), MsgIcon::Error);
        const LineItems::Result got =
                adding ? t.items.add(t.row, in) : t.items.update(t.item(t.row, QStringLiteral("X"), 1, 1), in);
        QCOMPARE(int(got), result);
    }
    QCOMPARE(t.lineItems(t.row), 1); // only the one written straight in for the update
    // The refused update left the old name in place.
    QCOMPARE(t.stored().front().adi, QStringLiteral("X"));
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 5.0);
    t.check();
}

void LineItemsTest::failedWritesLeaveStockAsItWas()
{
    Items t;
    t.product(QStringLiteral("FİLTRE"), 5);
    // Has to come before the writes are blocked, as the removal below needs a stored item. It
    // takes the stock from 5 to 3.
    QCOMPARE(t.items.add(t.row, input(QStringLiteral("FİLTRE"), QStringLiteral("2"), 10)), LineItems::Result::Written);
    const qint64 written = t.stored().front().kimlik;
    // The item's own write fails after its stock change: both are rolled back.
    test::refuseWrites(*t.db, QStringLiteral("kilit_ekle"), QStringLiteral("INSERT"), QStringLiteral("tblislemdetay"),
                       QStringLiteral("kalem kilitli"));
    test::refuseWrites(*t.db, QStringLiteral("kilit_sil"), QStringLiteral("DELETE"), QStringLiteral("tblislemdetay"),
                       QStringLiteral("kalem kilitli"));
    // Without the rollback the stock would read 1 here, with no item to account for the missing 2.
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.items.add(t.row, input(QStringLiteral("FİLTRE"), QStringLiteral("2"), 10)));
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 3.0);
    t.expectReturn(MsgAnswer::Yes);
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.items.remove(written));
    // Here a half-done removal would show as 5, the quantity given back while the item is still on
    // the row.
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 3.0);
    QCOMPARE(t.lineItems(t.row), 1);
    // A transaction left open by the exception would swallow or block later writes on this
    // connection.
    QVERIFY(!t.db->inTransaction());
    t.check();
}

// Only adding and removing move stock. An edit that changes product or quantity does not settle
// the difference.
void LineItemsTest::updatesAndCellEditsLeaveStock()
{
    Items t;
    t.product(QStringLiteral("FİLTRE"), 5);
    t.product(QStringLiteral("YAĞ"), 10);
    QCOMPARE(t.items.add(t.row, input(QStringLiteral("FİLTRE"), QStringLiteral("2"), 10)), LineItems::Result::Written);
    const qint64 kimlik = t.stored().front().kimlik;

    // The item turns from 2 FİLTRE into 4 YAĞ, yet FİLTRE stays at 3 and YAĞ at 10, as checked
    // below. The new amount is 4 x 25 = 100.
    QCOMPARE(t.items.update(kimlik, input(QStringLiteral("YAĞ"), QStringLiteral("4"), 25)), LineItems::Result::Written);
    LineItem item = t.stored().front();
    QCOMPARE(item.adi, QStringLiteral("YAĞ"));
    QCOMPARE(item.miktar, 4.0);
    QCOMPARE(item.tutar, Money::fromUnits(100));
    QCOMPARE(t.stock(QStringLiteral("FİLTRE")), 3.0);
    QCOMPARE(t.stock(QStringLiteral("YAĞ")), 10.0);

    std::optional<LineItem> edited = t.items.setField(kimlik, ItemField::Miktar, QStringLiteral("1,5"));
    QVERIFY(edited);
    QCOMPARE(edited->miktar, 1.5);
    // Dot groups, comma separates decimals: "1.234,56" is 1234.56, raw 12345600. The amount is
    // stored as typed, though 1.5 x 25 would be 37.50.
    edited = t.items.setField(kimlik, ItemField::Tutar, QStringLiteral("1.234,56"));
    QCOMPARE(edited->tutar, Money::fromRaw(12345600));
    // An empty note is a valid value; the call still returns the item and does not take it for a
    // failed edit.
    edited = t.items.setField(kimlik, ItemField::Aciklama, QString());
    QCOMPARE(edited->aciklama, QString());
    t.fake.messages.expect(QStringLiteral("Tutar geçerli bir sayı değil. Lütfen düzeltiniz...!"),
                           QStringLiteral("Uyarı"), MsgIcon::Error);
    // An unreadable number brings the message and an empty result, and the amount set before
    // stays.
    QVERIFY(!t.items.setField(kimlik, ItemField::Tutar, QStringLiteral("12a")));
    QCOMPARE(t.stored().front().tutar, Money::fromRaw(12345600));
    QCOMPARE(t.stock(QStringLiteral("YAĞ")), 10.0);

    // An item deleted meanwhile is not brought back by an update.
    t.db->exec(QStringLiteral("DELETE FROM tblislemdetay"));
    // Gone is told apart from the refusals, and no message is set up for it: the caller learns of
    // it by the result alone.
    QCOMPARE(t.items.update(kimlik, input(QStringLiteral("YAĞ"), QStringLiteral("1"), 1)), LineItems::Result::Gone);
    QVERIFY(!t.items.setField(kimlik, ItemField::Adi, QStringLiteral("YOK")));
    QCOMPARE(t.lineItems(t.row), 0);
    t.check();
}

// Uses the bare fixture, as the look-ups need products but no customer or account row.
void LineItemsTest::lookUpsCompareExactly()
{
    DetailFixture f;
    f.product(QStringLiteral("FREN BALATASI"), 4, 850, QStringLiteral("869001"), QStringLiteral("OEM-77"));
    f.product(QStringLiteral("ÇAMURLUK"), 1, 1200);
    f.product(QStringLiteral("AYNA"), 1, 300, QStringLiteral("869001")); // a later product with the same code
    DetailProducts products(*f.db);
    // The QVERIFY leaves the lambda when nothing was found, which keeps the lines after it from
    // reading an empty optional.
    const auto check = [](const std::optional<DetailProducts::Found>& found, const char* adi, qint64 units) {
        QVERIFY(found);
        QCOMPARE(found->adi, QString::fromUtf8(adi));
        QCOMPARE(found->satisFiyati, Money::fromUnits(units));
    };
    // Two products share this code, and the one entered first wins: FREN BALATASI at 850, not AYNA
    // at 300.
    check(products.byBarcode(QStringLiteral("869001")), "FREN BALATASI", 850);
    check(products.byOemNo(QStringLiteral("OEM-77")), "FREN BALATASI", 850);
    check(products.byName(QStringLiteral("ÇAMURLUK")), "ÇAMURLUK", 1200);
    // The beginning of a barcode is not enough to find the product.
    QVERIFY(!products.byBarcode(QStringLiteral("86900")));
    QVERIFY(!products.byOemNo(QStringLiteral("oem-77")));
    QVERIFY(!products.byName(QStringLiteral("ÇAMURLUK ")));
    // The quote is compared as part of the name and not read as SQL, so no product matches.
    QVERIFY(!products.byName(QStringLiteral("' OR 1=1 --")));
    // Sorted by the Turkish alphabet: Ç comes before F, whereas by code point it would come after
    // all the plain capital letters.
    QCOMPARE(products.names(), (QStringList {"AYNA", "ÇAMURLUK", "FREN BALATASI"}));
    f.check();
}

// ask() compares the sum of the items with the row's debt of 100 and only reports the decision;
// storing the new debt is left to setDebt().
void LineItemsTest::closingAsksOnlyWhenTheTotalDiffers()
{
    Items t;
    AccountBook book(*t.db, t.fake.messages);
    ItemsDebt debt(*t.db, t.fake.messages, book);
    // No items: never asked, whatever the debt.
    QCOMPARE(debt.ask(t.row).answer, ItemsDebt::Answer::Close);
    // Items adding up to the debt: nothing to ask.
    t.item(t.row, QStringLiteral("PARÇA"), 1, 60);
    t.item(t.row, QStringLiteral("İŞÇİLİK"), 1, 40);
    QCOMPARE(debt.ask(t.row).answer, ItemsDebt::Answer::Close);

    // Brings the sum to 60 + 40 + 5 = 105 against the debt of 100, so from here on each ask()
    // shows the question.
    t.item(t.row, QStringLiteral("CIVATA"), 1, 5);
    const auto asked = [&](MsgAnswer answer) {
        t.fake.messages.expect(debtQuestion, QStringLiteral("Uyarı"), MsgIcon::Warning, answer);
        return debt.ask(t.row);
    };
    // No closes with the old debt kept, Cancel keeps the screen open, and Yes also hands back the
    // total to be stored.
    QCOMPARE(asked(MsgAnswer::No).answer, ItemsDebt::Answer::Close);
    QCOMPARE(asked(MsgAnswer::Cancel).answer, ItemsDebt::Answer::Stay);
    const ItemsDebt::Decision yes = asked(MsgAnswer::Yes);
    QCOMPARE(yes.answer, ItemsDebt::Answer::SetDebtAndClose);
    QCOMPARE(yes.total, Money::fromUnits(105));
    QCOMPARE(t.rowMoney(t.row, "Borc"), QStringLiteral("100,0000")); // asking writes nothing
    QCOMPARE(t.fake.messages.shown().back().buttons, MsgButtons::YesNoCancel);
    // Yes overwrites the debt: a hasty Enter answers "Hayır".
    QCOMPARE(t.fake.messages.defaultsOf(debtQuestion),
             (QList<MsgAnswer> {MsgAnswer::No, MsgAnswer::No, MsgAnswer::No}));
    t.check();
}

// The rows start as debt 100, collection 30 and debt 20, with balances 100, 70 and 90. Raising the
// first debt has to carry through to the rows after it.
void LineItemsTest::yesSetsTheDebtAndWalksTheBalances()
{
    Items t;
    const qint64 later = t.collection(t.customer, QStringLiteral("2026-12-05"), QStringLiteral("09:00:00"), 30,
                                      Money::fromUnits(70));
    const qint64 last =
            t.debt(t.customer, QStringLiteral("2026-12-09"), QStringLiteral("09:00:00"), 20, Money::fromUnits(90));
    AccountBook book(*t.db, t.fake.messages);
    // The book has to show this customer for setDebt() to walk the balances at once; the last part
    // of the test covers a customer it does not show.
    QVERIFY(book.load(t.customer));
    ItemsDebt debt(*t.db, t.fake.messages, book);
    t.item(t.row, QStringLiteral("PARÇA"), 2, 250);

    debt.setDebt(t.row, Money::fromUnits(250));
    // The price of the row follows the debt, so both columns read the same afterwards.
    QCOMPARE(t.rowMoney(t.row, "Fiyat"), QStringLiteral("250,0000"));
    QCOMPARE(t.rowMoney(t.row, "Borc"), QStringLiteral("250,0000"));
    QCOMPARE(t.balance(t.row), QStringLiteral("250,0000"));
    // 250 less the collected 30 is 220, and the later debt of 20 makes it 240.
    QCOMPARE(t.balance(later), QStringLiteral("220,0000"));
    QCOMPARE(t.balance(last), QStringLiteral("240,0000"));
    QVERIFY(t.trusted(t.customer));
    // 250 + 20: the loaded book has taken over the new debt and balances too, not just the table.
    QCOMPARE(book.totals().borc, Money::fromUnits(270));
    QCOMPARE(book.findRow(last)->yuruyenBakiye, Money::fromUnits(240));

    // A failing walk takes the new debt back with it.
    t.lockBalance(last);
    QVERIFY_THROWS_EXCEPTION(db::DbError, debt.setDebt(t.row, Money::fromUnits(300)));
    QCOMPARE(t.rowMoney(t.row, "Borc"), QStringLiteral("250,0000"));
    // With 300 kept, this would be 300 - 30 = 270; 220 shows that the balances already walked were
    // taken back as well.
    QCOMPARE(t.balance(later), QStringLiteral("220,0000"));

    // A row of a customer the book does not show: its balances are walked at the next load.
    const qint64 stranger = t.addCustomer(QStringLiteral("BAŞKA"), true);
    const qint64 theirs = t.debt(stranger, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 10);
    debt.setDebt(theirs, Money::fromUnits(15));
    QCOMPARE(t.rowMoney(theirs, "Borc"), QStringLiteral("15,0000"));
    // The debt is stored, but the customer's balances are marked as not to be relied on, which is
    // what makes the next load walk them.
    QVERIFY(!t.trusted(stranger));
    t.check();
}

// The moc output has to follow the class, because its Q_OBJECT sits in this .cpp and not in a
// header.
QTEST_MAIN(LineItemsTest)
#include "tst_lineitems.moc"
