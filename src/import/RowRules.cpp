#include "import/RowRules.h"

#include "base/db/Database.h"
#include "base/format/Money.h"
#include "base/format/RunFormats.h"
#include "base/schema/Schema.h"
#include "base/settings/PasswordHash.h"
#include "import/ImportError.h"
#include "import/OldValues.h"

namespace kv::import {

namespace {

bool is(const BookTable& t, const char* name)
{
    return qstrcmp(t.name, name) == 0;
}

bool named(const BookColumn& c, const char* name)
{
    return QLatin1String(c.name).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The date a row stands on: without it the row has no place in its book.
bool requiredDate(const BookTable& t, const BookColumn& c)
{
    return (named(c, "Tarih") && !is(t, "tblmusteri")) || (is(t, "tblcek") && named(c, "KesideTarihi")) ||
           (is(t, "tblsenet") && named(c, "OdemeTarihi"));
}

// Child rows and the table and column of their parent's key.
struct Link {
    const char* table;
    const char* column;
    const char* parent;
    bool ownerless; // a missing parent is made (customers, suppliers); otherwise the row is left out
};
const Link links[] = {
        {"tblislem", "Islemid", "tblmusteri", true},
        {"tblisemirleri", "Musid", "tblmusteri", true},
        {"tbltedarikciislem", "TedarikciKimlik", "tbltedarikci", true},
        {"tblislemdetay", "IslemKimlik", "tblislem", false},
        {"tblisemirleridetay", "Emirid", "tblisemirleri", false},
};

// The parent tables of the links above, looked up once.
const BookTable* parentOf(const Link& l)
{
    static const std::vector<const BookTable*> parents = [] {
        std::vector<const BookTable*> p;
        for (const Link& each : links) p.push_back(bookTable(QLatin1String(each.parent)));
        return p;
    }();
    return parents[static_cast<size_t>(&l - links)];
}

QString quoted(const OldValue& v)
{
    return QStringLiteral("\"%1\"").arg(textOf(v).left(40));
}

} // namespace

OldValue upgradeValue(const BookTable& table, const BookColumn& column)
{
    OldValue v;
    if (column.kind == ColumnKind::YesNo) {
        v.kind = OldValue::Kind::YesNo;
        return v;
    }
    if (!is(table, "tblayar")) return v;
    if (named(column, "EkstreUstBosluk") || named(column, "DetayUstBosluk") || named(column, "EkstreAltBosluk") ||
        named(column, "DetayAltBosluk")) {
        v.kind = OldValue::Kind::Real;
        v.real = 10;
    } else if (named(column, "Gmiktar")) {
        v.kind = OldValue::Kind::Whole;
        v.whole = 5;
    } else if (named(column, "UrunSiralama")) {
        v.kind = OldValue::Kind::Text;
        v.text = QStringLiteral("Adi");
    }
    return v;
}

bool RowRules::singleRow(const BookTable& table)
{
    return is(table, "tbluser") || is(table, "tblayar") || is(table, "tblfirma");
}

void RowRules::skip(const BookTable& t, const QString& key, const QString& why)
{
    report_.skipped.push_back({QLatin1String(t.name), key, why});
}

void RowRules::mend(const BookTable& t, const QString& key, const QString& what)
{
    report_.mended.push_back({QLatin1String(t.name), key, what});
}

bool RowRules::take(const BookTable& t, const std::vector<OldValue>& values, std::vector<QVariant>& row)
{
    const std::optional<qint64> key = wholeOf(values[0]);
    // Made only for the rows that are listed.
    struct KeyText {
        const OldValue& key;
        operator QString() const { return key.isNull() ? QString() : QStringLiteral("#%1").arg(textOf(key)); }
    } const keyText {values[0]};
    if (singleRow(t) && rowsTaken_.value(&t) > 0) {
        skip(t, keyText, QStringLiteral("bu tablo tek satırlıktır; programın okuduğu ilk satır aktarıldı"));
        return false;
    }
    if (!values[0].isNull() && !key) {
        skip(t, keyText, QStringLiteral("kayıt numarası sayı değil"));
        return false;
    }
    if (key && keys_[&t].contains(*key)) {
        skip(t, keyText, QStringLiteral("aynı numaralı ikinci kayıt; ilki aktarıldı"));
        return false;
    }

    row.assign(t.columns.size(), QVariant());
    std::vector<std::pair<const BookColumn*, qint64>> amounts;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const BookColumn& c = t.columns[i];
        const OldValue& v = values[i];
        const QString column = QLatin1String(c.name);
        switch (c.kind) {
        case ColumnKind::Counter:
            if (key) row[i] = *key;
            break;
        case ColumnKind::Long:
            if (v.isNull()) break;
            if (const auto n = wholeOf(v))
                row[i] = *n;
            else
                mend(t, keyText, QStringLiteral("%1 sayı değildi (%2); boş bırakıldı").arg(column, quoted(v)));
            break;
        case ColumnKind::Money: {
            if (v.isNull()) break;
            const auto m = moneyOf(v);
            if (named(c, "YuruyenBakiye")) {
                // Rebuilt from the rows afterwards; an unreadable one is simply rebuilt.
                if (m && *m <= MaxAmount && *m >= -MaxAmount) row[i] = *m;
                break;
            }
            if (!m) {
                skip(t, keyText, QStringLiteral("%1 tutar değil: %2").arg(column, quoted(v)));
                return false;
            }
            if (*m > MaxAmount || *m < -MaxAmount) {
                skip(t, keyText,
                     QStringLiteral("%1 program için çok büyük: %2").arg(column, Money::fromRaw(*m).toString(4)));
                return false;
            }
            if (v.kind == OldValue::Kind::Text)
                mend(t, keyText,
                     QStringLiteral("%1 metin olarak yazılmıştı (%2); tutara çevrildi").arg(column, quoted(v)));
            row[i] = *m;
            amounts.emplace_back(&c, *m);
            break;
        }
        case ColumnKind::Double:
            if (v.isNull()) break;
            if (const auto d = realOf(v))
                row[i] = *d;
            else
                mend(t, keyText, QStringLiteral("%1 sayı değildi (%2); boş bırakıldı").arg(column, quoted(v)));
            break;
        case ColumnKind::Date: {
            if (v.isNull()) break;
            const auto d = dateOf(v);
            const bool time = is(t, "tblkasa") && named(c, "Saat");
            if (time && d) {
                // The till keeps the time of day on the movement's own day.
                const auto day = dateOf(values[1]);
                const QDate on = day && dateInRange(day->date()) ? day->date() : QDate(1899, 12, 30);
                row[i] = on.toString(Qt::ISODate) + QLatin1Char(' ') + d->time().toString(QStringLiteral("HH:mm:ss"));
                break;
            }
            if (d && dateInRange(d->date())) {
                row[i] = d->date().toString(Qt::ISODate); // the stored form, yyyy-MM-dd
                break;
            }
            const QString shown = d ? d->date().toString(QStringLiteral("dd.MM.yyyy")) : textOf(v).left(40);
            if (requiredDate(t, c)) {
                skip(t, keyText, QStringLiteral("%1 geçerli bir tarih değil: \"%2\"").arg(column, shown));
                return false;
            }
            mend(t, keyText, QStringLiteral("%1 geçerli bir tarih değildi (\"%2\"); boş bırakıldı").arg(column, shown));
            break;
        }
        case ColumnKind::YesNo:
            if (const auto b = yesNoOf(v)) {
                row[i] = *b ? 1 : 0;
            } else {
                row[i] = 0;
                mend(t, keyText, QStringLiteral("%1 evet/hayır değildi (%2); hayır alındı").arg(column, quoted(v)));
            }
            break;
        case ColumnKind::Text:
        case ColumnKind::Memo:
            if (v.isNull()) break;
            row[i] = textOf(v);
            if (v.cut) mend(t, keyText, QStringLiteral("%1 çok uzundu; baş kısmı aktarıldı").arg(column));
            break;
        }
    }

    // Links to the parent row.
    for (const Link& l : links) {
        if (!is(t, l.table)) continue;
        const BookColumn* c = t.column(QLatin1String(l.column));
        const size_t at = static_cast<size_t>(c - t.columns.data());
        const QVariant& parent = row[at];
        if (!parent.isNull() && keys_.value(parentOf(l)).contains(parent.toLongLong())) continue;
        if (l.ownerless && !parent.isNull()) {
            (is(t, "tbltedarikciislem") ? ownerlessSuppliers_ : ownerlessCustomers_).insert(parent.toLongLong());
            mend(t, keyText,
                 QStringLiteral("sahibi (%1 %2) eski dosyada yoktu; \"SAHİPSİZ KAYITLAR\" kaydına bağlandı")
                         .arg(QLatin1String(l.parent))
                         .arg(parent.toLongLong()));
            continue;
        }
        skip(t, keyText,
             parent.isNull() ? QStringLiteral("%1 boş; ait olduğu kayıt bilinmiyor").arg(QLatin1String(l.column))
                             : QStringLiteral("ait olduğu kayıt (%1 %2) eski dosyada yok ya da aktarılamadı")
                                       .arg(QLatin1String(l.parent))
                                       .arg(parent.toLongLong()));
        return false;
    }

    // Names the windows cannot show empty.
    const auto nameAt = [&](const char* column) {
        return static_cast<size_t>(t.column(QLatin1String(column)) - t.columns.data());
    };
    const auto blank = [&](const char* column) { return row[nameAt(column)].toString().trimmed().isEmpty(); };
    if (is(t, "tblmusteri") && blank("Adi") && blank("Soyadi")) {
        row[nameAt("Adi")] = QStringLiteral("İSİMSİZ MÜŞTERİ");
        mend(t, keyText, QStringLiteral("adı ve soyadı boştu; \"İSİMSİZ MÜŞTERİ\" yazıldı"));
    } else if (is(t, "tbltedarikci") && blank("Adi")) {
        row[nameAt("Adi")] = QStringLiteral("İSİMSİZ TEDARİKÇİ");
        mend(t, keyText, QStringLiteral("firma adı boştu; \"İSİMSİZ TEDARİKÇİ\" yazıldı"));
    } else if (is(t, "tblstok") && blank("Adi")) {
        row[nameAt("Adi")] = QStringLiteral("İSİMSİZ ÜRÜN");
        mend(t, keyText, QStringLiteral("ürün adı boştu; \"İSİMSİZ ÜRÜN\" yazıldı"));
    }

    if (is(t, "tbluser")) {
        // The new file is of the current layout.
        row[nameAt("Versiyon")] = schema::CurrentVersion;
        // The old program kept its password in the clear; the program keeps only a hash.
        const QString plain = row[nameAt("Password")].toString();
        if (!plain.trimmed().isEmpty() && !password::isHash(plain)) {
            const QString hashed = password::hash(plain);
            if (hashed.isEmpty()) throw ImportError(QStringLiteral("Program şifresi aktarılamadı (bellek yetmedi)."));
            row[nameAt("Password")] = hashed;
            report_.notes << QStringLiteral("Eski programın açık yazılmış şifresi aktarıldı; yeni dosyada yalnızca "
                                            "özeti (hash) saklanıyor. Giriş aynı şifreyle yapılır.");
        }
    }

    for (const auto& [column, amount] : amounts) {
        ColumnSum& s = sums_.try_emplace(column, ColumnSum {&t, {}}).first->second;
        s.sum.overflow = s.sum.overflow || __builtin_add_overflow(s.sum.value, amount, &s.sum.value);
    }
    if (key) keys_[&t].insert(*key);
    ++rowsTaken_[&t];
    return true;
}

void RowRules::finish(db::Database& db)
{
    for (const qint64 k : ownerlessCustomers_) {
        if (keys_.value(bookTable(QStringLiteral("tblmusteri"))).contains(k)) continue;
        db.exec(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Aciklama, YuruyenBakiyeHesapla) "
                               "VALUES (:k, :adi, :soyadi, :aciklama, 0)"),
                {{QStringLiteral("k"), k},
                 {QStringLiteral("adi"), QStringLiteral("SAHİPSİZ KAYITLAR")},
                 {QStringLiteral("soyadi"), QString::number(k)},
                 {QStringLiteral("aciklama"),
                  QStringLiteral("Aktarımda açıldı: eski dosyada bu numaralı müşteri yoktu.")}});
        ++added_[QStringLiteral("tblmusteri")];
    }
    for (const qint64 k : ownerlessSuppliers_) {
        if (keys_.value(bookTable(QStringLiteral("tbltedarikci"))).contains(k)) continue;
        db.exec(QStringLiteral("INSERT INTO tbltedarikci (Kimlik, Adi, Aciklama, YuruyenBakiyeHesapla) "
                               "VALUES (:k, :adi, :aciklama, 0)"),
                {{QStringLiteral("k"), k},
                 {QStringLiteral("adi"), QStringLiteral("SAHİPSİZ KAYITLAR %1").arg(k)},
                 {QStringLiteral("aciklama"),
                  QStringLiteral("Aktarımda açıldı: eski dosyada bu numaralı tedarikçi yoktu.")}});
        ++added_[QStringLiteral("tbltedarikci")];
    }
    if (!ownerlessCustomers_.isEmpty() || !ownerlessSuppliers_.isEmpty())
        report_.notes << QStringLiteral("Sahibi eski dosyada bulunmayan hareketler için %1 müşteri ve %2 tedarikçi "
                                        "\"SAHİPSİZ KAYITLAR\" adıyla açıldı.")
                                 .arg(added(QStringLiteral("tblmusteri")))
                                 .arg(added(QStringLiteral("tbltedarikci")));
}

void RowRules::checkSums(db::Database& db) const
{
    for (const auto& [c, s] : sums_) {
        const QString table = QLatin1String(s.table->name);
        const QString column = QLatin1String(c->name);
        const Sum& sum = s.sum;
        if (sum.overflow)
            throw ImportError(QStringLiteral("\"%1\" tablosunun %2 toplamı program için çok büyük; aktarılamaz.")
                                      .arg(table, column));
        const QVariant stored = db.scalar(QStringLiteral("SELECT coalesce(sum(%1), 0) FROM %2").arg(column, table));
        if (stored.toLongLong() != sum.value)
            throw ImportError(
                    QStringLiteral(
                            "Aktarım denetimi tutmadı: \"%1\" tablosunun %2 toplamı eski satırlarınkiyle aynı değil.")
                            .arg(table, column));
    }
}

} // namespace kv::import
