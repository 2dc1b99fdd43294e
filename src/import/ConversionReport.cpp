#include "import/ConversionReport.h"

#include "import/BookLayout.h"

namespace kv::import {

ConversionReport::Table& ConversionReport::table(const QString& name)
{
    for (Table& t : tables)
        if (t.name == name) return t;
    tables.push_back({name});
    return tables.back();
}

qint64 ConversionReport::broughtTotal() const
{
    qint64 n = 0;
    for (const Table& t : tables) n += t.brought;
    return n;
}

namespace {

void list(QStringList& out, const QString& title, const std::vector<ConversionReport::Entry>& entries, int limit)
{
    if (entries.empty()) return;
    out << QString() << QStringLiteral("%1 (%2):").arg(title).arg(entries.size());
    int shown = 0;
    for (const auto& e : entries) {
        if (shown++ == limit) {
            out << QStringLiteral("  … ve %1 kayıt daha").arg(entries.size() - static_cast<size_t>(limit));
            break;
        }
        out << (e.key.isEmpty() ? QStringLiteral("  %1: %2").arg(e.table, e.reason)
                                : QStringLiteral("  %1 %2: %3").arg(e.table, e.key, e.reason));
    }
}

} // namespace

QString ConversionReport::text(int listLimit) const
{
    QStringList out;
    out << QStringLiteral("Eski veritabanının sürümü: %1").arg(oldVersion) << QString()
        << QStringLiteral("Kayıtlar                Eski dosyada   Aktarılan   Aktarılamayan");
    for (const Table& t : tables)
        out << QStringLiteral("%1%2%3%4")
                        .arg(tableCaption(t.name), -24)
                        .arg(t.inOld, 12)
                        .arg(t.brought, 12)
                        .arg(t.skipped, 16);
    list(out, QStringLiteral("Aktarılamayan kayıtlar"), skipped, listLimit);
    list(out, QStringLiteral("Düzeltilerek aktarılan kayıtlar"), mended, listLimit);
    if (!notes.isEmpty()) out << QString() << notes;
    if (!keptCopy.isEmpty())
        out << QString() << QStringLiteral("Önceki veri dosyası \"%1\" adıyla saklandı.").arg(keptCopy);
    return out.join(QLatin1Char('\n'));
}

} // namespace kv::import
