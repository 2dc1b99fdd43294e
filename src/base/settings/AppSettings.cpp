/*
 * Translates between typed groups of settings and the columns of the single tblayar row. Each
 * reader fetches its whole group through row_ in one select, and each writer sends its group in
 * one update, so a group is not left half saved. Nothing is cached here, so a reader asks the
 * database on each call. A DbError from a missing row passes through the save methods to the
 * caller.
 */
#include "base/settings/AppSettings.h"

namespace kv {

ReminderSettings AppSettings::reminders() const
{
    const QVariantMap v = row_.read({QStringLiteral("Godeme"), QStringLiteral("Tgodeme"), QStringLiteral("Gsenet"),
                                     QStringLiteral("Gcek"), QStringLiteral("GBakim"), QStringLiteral("Gstok"),
                                     QStringLiteral("Gmiktar")});
    ReminderSettings s;
    // A null switch converts to false, so a missing row reads as all reminders off.
    s.godeme = v.value(QStringLiteral("Godeme")).toBool();
    s.tgodeme = v.value(QStringLiteral("Tgodeme")).toBool();
    s.gsenet = v.value(QStringLiteral("Gsenet")).toBool();
    s.gcek = v.value(QStringLiteral("Gcek")).toBool();
    s.gbakim = v.value(QStringLiteral("GBakim")).toBool();
    s.gstok = v.value(QStringLiteral("Gstok")).toBool();
    const QVariant threshold = v.value(QStringLiteral("Gmiktar"));
    // Null keeps the default of 5 from ReminderSettings, while a stored 0 is taken as 0; a plain
    // toInt() would turn null into 0 as well.
    if (!threshold.isNull()) s.gmiktar = threshold.toInt();
    return s;
}

void AppSettings::saveReminders(const ReminderSettings& s)
{
    row_.write({{QStringLiteral("Godeme"), s.godeme},
                {QStringLiteral("Tgodeme"), s.tgodeme},
                {QStringLiteral("Gsenet"), s.gsenet},
                {QStringLiteral("Gcek"), s.gcek},
                {QStringLiteral("GBakim"), s.gbakim},
                {QStringLiteral("Gstok"), s.gstok},
                {QStringLiteral("Gmiktar"), s.gmiktar}});
}

CashSettings AppSettings::cash() const
{
    const QVariantMap v = row_.read({QStringLiteral("OtomatikGelir"), QStringLiteral("OtomatikGider")});
    // The values fill CashSettings by position, so their order must follow its fields: income
    // first, then expense.
    return {v.value(QStringLiteral("OtomatikGelir")).toBool(), v.value(QStringLiteral("OtomatikGider")).toBool()};
}

void AppSettings::saveCash(const CashSettings& s)
{
    row_.write(
            {{QStringLiteral("OtomatikGelir"), s.otomatikGelir}, {QStringLiteral("OtomatikGider"), s.otomatikGider}});
}

void AppSettings::saveAutoIncome(bool on)
{
    // Only this column is named in the update, so OtomatikGider keeps its stored value.
    row_.write({{QStringLiteral("OtomatikGelir"), on}});
}

BackupSettings AppSettings::backup() const
{
    const QVariantMap v =
            row_.read({QStringLiteral("OtoYedek"), QStringLiteral("OtoYedekYolu"), QStringLiteral("YedeklemeSor")});
    return {v.value(QStringLiteral("OtoYedek")).toBool(), v.value(QStringLiteral("OtoYedekYolu")).toString(),
            v.value(QStringLiteral("YedeklemeSor")).toBool()};
}

void AppSettings::saveBackup(const BackupSettings& s)
{
    // An empty backup path is stored as null and comes back from backup() as empty text.
    row_.write({{QStringLiteral("OtoYedek"), s.otoYedek},
                {QStringLiteral("OtoYedekYolu"), SingleRow::nullWhenEmpty(s.otoYedekYolu)},
                {QStringLiteral("YedeklemeSor"), s.yedeklemeSor}});
}

QString AppSettings::workOrderNote() const
{
    return row_.value(QStringLiteral("isEmriAltBaslik")).toString();
}

void AppSettings::saveWorkOrderNote(const QString& text)
{
    row_.write({{QStringLiteral("isEmriAltBaslik"), SingleRow::nullWhenEmpty(text)}});
}

} // namespace kv
