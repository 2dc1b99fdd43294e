/*
 * Fills a small set of books and then changes them at random through the program's own classes
 * until the process is stopped from outside. After prepareBooks has filled the file, work opens
 * it, builds one Loop over it and calls step again and again. A step draws a customer, loads a new
 * AccountBook for it and hands the book to one action. The actions share the database, the
 * platform and a single random generator, so what one of them draws shifts the choices of those
 * after it.
 */
#include "Workload.h"

#include "QuietPlatform.h"
#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "base/settings/AppSettings.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/collection/CollectionEntry.h"
#include "customers/debt/DebtSaving.h"
#include "customers/detail/ItemsDebt.h"
#include "customers/detail/LineItems.h"

#include <QFileInfo>
#include <cstdio>
#include <random>

namespace kv::crashloop {

// prepareBooks stores this text and the sales and line items ask for it later, so both sides have
// to build it here. With products at 4, i runs from 0 to 3.
QString productName(int i)
{
    return QStringLiteral("ÜRÜN %1").arg(i);
}

// prepareBooks gives no stock row this name. The row filters below compare with it to tell a
// service from a product sale.
QString serviceName()
{
    return QStringLiteral("İŞÇİLİK");
}

// Sirano is not given in the insert, yet step() draws customers by the numbers 1 to 6, so the
// customer table has to be empty before this runs. The setting is saved after the rows are
// committed, outside their transaction.
void prepareBooks(const QString& dataFile, const QString& password)
{
    auto db = db::Database::open(dataFile, password);
    db::Transaction tx(*db);
    for (int i = 0; i < customers; ++i)
        db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, YuruyenBakiyeHesapla) VALUES (:a, 'KAYA', 1)"),
                 {{QStringLiteral("a"), QStringLiteral("MÜŞTERİ%1").arg(i)}});
    for (int i = 0; i < products; ++i)
        db->exec(QStringLiteral("INSERT INTO tblstok (Adi, Adet) VALUES (:a, :n)"),
                 {{QStringLiteral("a"), productName(i)}, {QStringLiteral("n"), startingStock}});
    tx.commit();
    AppSettings(*db).saveAutoIncome(true);
}

namespace {

class Loop {
public:
    Loop(db::Database& db, Platform& platform, unsigned seed)
            : db_(db), platform_(platform), app_(QFileInfo(db.path()).absolutePath(), db, platform), random_(seed),
              seed_(seed)
    { }

    // Thirteen equally likely draws: a product sale and a collection have two chances each, the
    // other actions one. The book is built anew for each step, so what an action left in memory
    // does not reach the next one.
    void step()
    {
        const qint64 customer = pick(1, customers);
        AccountBook book(db_, platform_.messages);
        if (!book.load(customer)) return;
        switch (pick(0, 12)) {
        case 0:
        case 1:
            sale(book, productName(static_cast<int>(pick(0, products - 1))));
            break;
        case 2:
            sale(book, serviceName());
            break;
        case 3:
        case 4:
            collect(book);
            break;
        case 5:
            correctCollection(book);
            break;
        case 6:
            correctDebt(book);
            break;
        case 7:
            deleteService(book);
            break;
        case 8:
            addItem(book);
            break;
        case 9:
            removeItem();
            break;
        case 10:
            setDebtFromItems(book);
            break;
        case 11:
            // As a work order posting does: rows written, balances left for the next load.
            db_.exec(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla = 0 WHERE Sirano = :s"),
                     {{QStringLiteral("s"), customer}});
            // The book was loaded before the flag was cleared in the file, so it is loaded a
            // second time to meet the 0.
            book.load(customer);
            break;
        default:
            book.fullRecompute(RowOrder::DateKey, false, true);
            break;
        }
    }

private:
    // Both ends are included, so a caller picking an index has to pass size - 1.
    qint64 pick(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(random_); }
    // From 1 November to 31 December 2026, both possible.
    QDate day() { return QDate(2026, 11, 1).addDays(pick(0, 60)); }
    // Raw amounts are multiples of 100, from 100 to 50,000,000, so zero and negative amounts do
    // not occur.
    Money amount() { return Money::fromRaw(pick(1, 500000) * 100); }
    // One debt in three with a promised payment day, often shared, so the kept promise counts move.
    std::optional<QDate> promise()
    {
        return pick(0, 2) == 0 ? std::optional(QDate(2026, 12, 1).addDays(pick(0, 3))) : std::nullopt;
    }

    // A random row of the book's customer that passes the test; 0 when none.
    template<typename Test> qint64 rowWhere(const AccountBook& book, Test test)
    {
        std::vector<qint64> found;
        for (const AccountRow& r : book.rows())
            if (test(r)) found.push_back(r.sirano);
        // An empty list must not reach pick: a range from 0 to -1 is not valid for the
        // distribution. The callers read 0 as no such row and skip the action.
        return found.empty() ? 0 : found[static_cast<size_t>(pick(0, static_cast<qint64>(found.size()) - 1))];
    }

    void sale(AccountBook& book, const QString& what)
    {
        const Money price = amount();
        const qint64 quantity = pick(1, 3);
        // The total is the unit price times the quantity, so a price of 12.50 and a quantity of 3
        // give 37.50. Braces are evaluated from left to right, which keeps the draw for day()
        // ahead of the one for promise().
        DebtEntry e {QString(),
                     QStringLiteral("1000"),
                     what,
                     price,
                     QString::number(quantity),
                     price.times(double(quantity)),
                     day(),
                     platform_.clock.now().time(),
                     promise(),
                     QString(),
                     {}};
        DebtSaving(db_, book, platform_.messages).save(e);
    }

    void collect(AccountBook& book)
    {
        // Every collection's description is unique, to pair it with its cash-book row.
        const QString token = QStringLiteral("T%1-%2").arg(seed_).arg(++serial_);
        // Seed 7 gives T7-1, T7-2 and so on. The serial starts again with each process, so runs on
        // the same file need different seeds for the tokens to stay unique.
        CollectionEntry(app_, book)
                .add({token, amount(), day(), platform_.clock.now().time(), QStringLiteral("Nakit"), {}},
                     CollectionKey::F5Kaydet);
    }

    void correctCollection(AccountBook& book)
    {
        const qint64 row = rowWhere(book, [](const AccountRow& r) { return r.isCollection(); });
        if (!row) return;
        const std::optional<AccountRow> r = book.startCorrection(row);
        if (!r) return;
        QString text = r->yapilan;
        // chop removes the suffix's length from the end without comparing the text, so this counts
        // on each collection row ending in collectionSuffix(). What remains is the description
        // without it.
        text.chop(collectionSuffix().size());
        if (!CollectionEntry(app_, book).correct({text, amount(), day(), platform_.clock.now().time(), QString(), {}}))
            book.finishCorrection();
    }

    void correctDebt(AccountBook& book)
    {
        // Name and quantity stay: a correction never moves stock.
        const qint64 row = rowWhere(book, [](const AccountRow& r) { return r.isDebt(); });
        if (!row) return;
        const std::optional<AccountRow> r = book.startCorrection(row);
        if (!r) return;
        const Money price = amount();
        // The stored quantity goes back to the form a user types, with a decimal comma: 2.5
        // becomes 2,5. A row without a quantity counts as 1.
        DebtEntry e {r->sikayet,
                     r->km,
                     r->yapilan,
                     price,
                     QString::number(r->adet.value_or(1)).replace('.', ','),
                     price,
                     day(),
                     platform_.clock.now().time(),
                     promise(),
                     r->aciklama,
                     {}};
        // An outcome other than Corrected leaves the correction begun above without a result, so
        // it is ended here.
        if (DebtSaving(db_, book, platform_.messages).save(e) != DebtSaving::Outcome::Corrected)
            book.finishCorrection();
    }

    void deleteService(AccountBook& book)
    {
        // Deleting a sale keeps its stock change by design; only services are deleted here.
        const qint64 row = rowWhere(book, [](const AccountRow& r) { return r.isDebt() && r.yapilan == serviceName(); });
        if (row) book.deleteRow(row);
    }

    void addItem(AccountBook& book)
    {
        const qint64 row = rowWhere(book, [](const AccountRow& r) { return r.isDebt() && r.yapilan != serviceName(); });
        if (!row) return;
        const Money price = amount();
        LineItems(db_, platform_.messages)
                .add(row, {QString(),
                           productName(static_cast<int>(pick(0, products - 1))),
                           price,
                           QStringLiteral("1"),
                           price,
                           QString(),
                           {}});
    }

    // Takes the newest line item of the whole file, whichever customer the step loaded, and so
    // needs no book. An empty table gives 0 and nothing is removed.
    void removeItem()
    {
        const qint64 item = db_.scalar(QStringLiteral("SELECT Kimlik FROM tblislemdetay ORDER BY Kimlik DESC LIMIT 1"))
                                    .toLongLong();
        if (item) LineItems(db_, platform_.messages).remove(item);
    }

    void setDebtFromItems(AccountBook& book)
    {
        const qint64 row = rowWhere(book, [](const AccountRow& r) { return r.isDebt() && r.yapilan != serviceName(); });
        if (!row) return;
        ItemsDebt items(db_, platform_.messages, book);
        const ItemsDebt::Decision d = items.ask(row);
        // Other answers end the action without a write. The total comes from ask, so setDebt gets
        // the figure the decision was made on.
        if (d.answer == ItemsDebt::Answer::SetDebtAndClose) items.setDebt(row, d.total);
    }

    db::Database& db_;
    Platform& platform_;
    AppContext app_;
    std::mt19937 random_;
    unsigned seed_;
    qint64 serial_ = 0;
};

} // namespace

int work(const QString& dataFile, const QString& password, unsigned seed)
{
    std::unique_ptr<db::Database> db;
    try {
        db = db::Database::open(dataFile, password);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "open: %s\n", qPrintable(e.message()));
        return 2;
    }
    // Loop keeps references to the database and the platform, so both are declared before it and
    // outlive it.
    QuietPlatform quiet;
    Loop loop(*db, quiet.platform(), seed);
    // The loop has no exit of its own. DbError is reported and passed over; another kind of
    // exception would leave work.
    for (;;) {
        try {
            loop.step();
        } catch (const db::DbError& e) {
            // A failed action leaves nothing half done; the loop goes on as a user would.
            std::fprintf(stderr, "step: %s\n", qPrintable(e.message()));
        }
    }
}

} // namespace kv::crashloop
