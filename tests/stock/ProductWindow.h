#pragma once

#include "ProductFixture.h"
#include "stock/products/ProductsModel.h"
#include "support/Driver.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

namespace kv::test {

// One product window over a fixture's data file, with what its tests read and do.
template<typename W> struct ProductWindow : ProductFixture {
    W w {app};
    Driver d {w};

    // What a box shows: line, unit and date boxes alike.
    QString text(const char* name) const
    {
        if (auto* combo = w.template findChild<QComboBox*>(QLatin1String(name))) return combo->currentText();
        if (auto* date = w.template findChild<QDateEdit*>(QLatin1String(name))) return date->text();
        return d.find<QLineEdit>(QLatin1String(name))->text();
    }
    // The window's own focus, also while the window is not the active one.
    QString focus() const { return w.focusWidget() ? w.focusWidget()->objectName() : QString(); }
    // Replaces what a box holds, typing as the user does.
    void retype(const char* name, const QString& typed) const
    {
        if (auto* combo = w.template findChild<QComboBox*>(QLatin1String(name)))
            combo->setEditText(QString());
        else
            d.find<QLineEdit>(QLatin1String(name))->clear();
        d.type(QLatin1String(name), typed);
    }
    // A date picked in a picker, as the user's change.
    void setDate(const char* name, const QDate& date) const { d.find<QDateEdit>(QLatin1String(name))->setDate(date); }
    void trigger(const char* action) const { d.find<QAction>(QLatin1String(action))->trigger(); }

    QTableView* grid() const { return d.find<QTableView>(QStringLiteral("DBGrid1")); }
    QStringList shown(int column = ProductsModel::Adi) const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->model()->index(r, column).data().toString();
        return out;
    }
    QString current() const { return grid()->currentIndex().siblingAtColumn(ProductsModel::Adi).data().toString(); }
    // Selects the product of that name, as a click on its row does.
    bool select(const QString& adi) const
    {
        const auto row = shown().indexOf(adi);
        if (row < 0) return false;
        grid()->setCurrentIndex(grid()->model()->index(static_cast<int>(row), 0));
        return true;
    }
};

} // namespace kv::test
