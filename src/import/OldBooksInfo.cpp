#include "import/OldBooksInfo.h"

#include "import/BookConversion.h"
#include "import/BookLayout.h"
#include "import/JetBooks.h"
#include "import/OldValues.h"

#include <QStringList>

namespace kv::import {

QString OldBooksInfo::text() const
{
    QStringList out;
    out << QStringLiteral("Veritabanı sürümü: %1").arg(version);
    out << (first.isValid() ? QStringLiteral("Kayıtların tarih aralığı: %1 - %2")
                                      .arg(first.toString(QStringLiteral("dd.MM.yyyy")),
                                           last.toString(QStringLiteral("dd.MM.yyyy")))
                            : QStringLiteral("Kayıtların tarih aralığı: tarihli kayıt yok"));
    out << QString() << QStringLiteral("Kayıtlar                    Satır");
    for (const TableRows& t : tables) out << QStringLiteral("%1%2").arg(tableCaption(t.name), -24).arg(t.rows, 10);
    return out.join(QLatin1Char('\n'));
}

OldBooksInfo inspectBooks(JetBooks& old, const std::atomic<bool>* stop)
{
    BookConversion::checkTheseBooks(old);
    OldBooksInfo info;
    info.version = BookConversion::oldVersion(old);
    for (const BookTable& t : bookTables()) {
        const QString name = QLatin1String(t.name);
        if (old.hasTable(name)) info.tables.push_back({name, old.rowCount(name)});
    }
    for (const char* table : {"tblislem", "tbltedarikciislem", "tblkasa"}) {
        const QString name = QLatin1String(table);
        if (!old.hasTable(name)) continue;
        old.walk(name, {QStringLiteral("Tarih")}, [&](const std::vector<OldValue>& v) {
            if (const auto d = dateOf(v[0]); d && dateInRange(d->date())) {
                if (!info.first.isValid() || d->date() < info.first) info.first = d->date();
                if (!info.last.isValid() || d->date() > info.last) info.last = d->date();
            }
            return !(stop && stop->load());
        });
    }
    return info;
}

} // namespace kv::import
