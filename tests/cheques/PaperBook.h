#pragma once

#include "PaperFixture.h"
#include "cheques/report/PaperReports.h"
#include "core/ui/PaperPick.h"
#include "support/Driver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <functional>

namespace kv::test {

// Records the papers the book hands on when one is picked, in turn.
struct RecordedPicks : PaperPickTarget {
    QList<PickedPaper> got;
    void paperPicked(const PickedPaper& paper) override { got << paper; }
};

// The cheque or the note book window over the fixture's folder, as the user drives it: its
// list read cell by cell, a row picked, its menu's items and the modal windows it opens.
template<typename Window> struct PaperBook : PaperFixture {
    PaperReports reports {app};
    Window book {app, reports};
    Driver d {book};

    // A modal window run by the test: shown, handled, closed if the handler left it open.
    void onModal(const QString& name, std::function<void(QDialog&)> handle)
    {
        fake.modal.on(name, [handle](QDialog& dialog) {
            dialog.show();
            handle(dialog);
            if (dialog.isVisible()) dialog.reject();
            return dialog.result();
        });
    }
    QTableView* grid() const { return book.grid(); }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) out << cell(r, c);
        return out;
    }
    // Makes the row current, as a click on the cell in the given column does.
    void pick(int row, int column) const { grid()->setCurrentIndex(grid()->model()->index(row, column)); }
    QAction* item(const char* name) const { return d.find<QAction>(QLatin1String(name)); }
    void open()
    {
        book.show();
        QApplication::processEvents();
    }
};

} // namespace kv::test
