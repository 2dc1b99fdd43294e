#pragma once

#include "customers/CustomerPick.h"
#include "support/Driver.h"
#include "support/ProgramFolderFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

namespace kv::test {

// A window that receives the finder's choices, as the account book and others do.
struct Picks : CustomerPickTarget {
    QList<qint64> picked;
    void customerPicked(qint64 sirano) override { picked << sirano; }
};

// What a named box of a window holds: a line edit, a memo or an editable combo box.
inline QString boxText(const Driver& d, const char* name)
{
    QWidget* box = d.find(QLatin1String(name));
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) return memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    return d.find<QLineEdit>(QLatin1String(name))->text();
}

// A program folder whose customers are written straight into its data file.
struct CustomersFixture : ProgramFolderFixture {
    // A customer with the given columns ("Adi", "Cep", …); the rest stay null.
    qint64 addCustomer(const QVariantMap& columns)
    {
        QStringList names, params;
        QVariantMap values;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            params << QLatin1Char(':') + it.key().toLower();
            values.insert(it.key().toLower(), it.value());
        }
        db->exec(QStringLiteral("INSERT INTO tblmusteri (%1) VALUES (%2)").arg(names.join(u','), params.join(u',')),
                 values);
        return db->lastInsertId();
    }
    qint64 addCustomer(const QString& adi, const QString& soyadi = QStringLiteral("YILMAZ"))
    {
        return addCustomer({{QStringLiteral("Adi"), adi}, {QStringLiteral("Soyadi"), soyadi}});
    }

    // A stored column of a customer; "null" for a null value, so that empty and null differ.
    QString column(qint64 sirano, const QString& name) const
    {
        const QVariant v = db->scalar(QStringLiteral("SELECT %1 FROM tblmusteri WHERE Sirano = :s").arg(name),
                                      {{QStringLiteral("s"), sirano}});
        return v.isNull() ? QStringLiteral("null") : v.toString();
    }
    int customers() const { return db->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(); }
    qint64 newest() const { return db->scalar(QStringLiteral("SELECT max(Sirano) FROM tblmusteri")).toLongLong(); }

    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test
