/*
 * Sets up the note version of the shared book window, with its own table, columns, buttons and
 * menu, plus sorting by a click on a column header. Correcting, printing and picking each read the
 * current row through currentNote and do nothing when it returns key 0. Deleting the whole table
 * has no active menu item; an event filter on the application catches Ctrl+Delete for this window
 * instead. The entry window is created on first use and has the book read its list again after
 * each stored note.
 */
#include "cheques/windows/Tfrmsenetdefteri.h"

#include "cheques/papers/Note.h"
#include "cheques/report/PaperReports.h"
#include "cheques/windows/Tfrmsenetekle.h"
#include "core/ui/PaperPick.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace kv {

Tfrmsenetdefteri::Tfrmsenetdefteri(AppContext& app, PaperReports& reports, QWidget* parent)
        : PaperBookWindow(app, PaperTable::notes(), PaperListModel::noteColumns(), reports, parent)
{
    setObjectName(QStringLiteral("Tfrmsenetdefteri"));
    setWindowTitle(QStringLiteral("Senet Defteri"));

    // Captured by value below, since the button and menu actions run long after this constructor
    // has returned.
    const QString deleteQuestion = QStringLiteral("Bu Senedi Silmek İstediğinize Emin misiniz ?");
    connect(addButton("btn_senetekle", QStringLiteral("Senet Ekle")), &QPushButton::clicked, this,
            [this] { entryWindow().openNew(); });
    connect(addButton("btn_sil", QStringLiteral("Seçili Senedi Sil")), &QPushButton::clicked, this,
            [this, deleteQuestion] { deleteCurrent(deleteQuestion); });
    connect(addButton("btn_senetyazdir", QStringLiteral("Seçili Senedi Yazdır")), &QPushButton::clicked, this,
            [this] { printCurrent(); });

    menuItem("mn_duzelt", QStringLiteral("Düzelt"), [this] { correct(); });
    menuItem("mn_sil", QStringLiteral("Seçili Senedi Sil"), [this, deleteQuestion] { deleteCurrent(deleteQuestion); });
    // Greyed: the whole table goes only by Ctrl+Delete.
    menuItem("mn_tumunusil", QStringLiteral("Tüm Senetleri Sil - CTRL+Delete"), [] {})->setEnabled(false);
    const auto state = [this](const char* name, const QString& durum) {
        menuItem(name, durum + QStringLiteral(" Olarak Güncelle"), [this, durum] { setCurrentState(durum); });
    };
    state("mn_odendi", QStringLiteral("Ödendi"));
    state("mn_odenmedi", QStringLiteral("Ödenmedi"));
    state("mn_avukat", QStringLiteral("Avukata Verildi"));

    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The sort changes which row each note is on and the model reset drops the grid's current
        // index, so the key is remembered first and looked up again afterwards. reload must come
        // after sortBy and before the selection, or the grid would still work with the old order.
        const qint64 current = currentKimlik();
        list().sortBy(model()->fieldOf(column));
        model()->reload();
        selectKimlik(current);
    });
    // Key presses go to the focused control, not to the dialog, so a filter on the dialog alone
    // would miss them. It stays installed while the book is hidden, which is why eventFilter tests
    // isVisible.
    qApp->installEventFilter(this);
}

Tfrmsenetdefteri::~Tfrmsenetdefteri()
{
    qApp->removeEventFilter(this);
}

Tfrmsenetekle& Tfrmsenetdefteri::entryWindow()
{
    if (!entry_) {
        entry_ = new Tfrmsenetekle(app_, this);
        entry_->setOnSaved([this](qint64 kimlik) {
            // Read first, so that a newly added note has a row to select.
            refresh();
            selectKimlik(kimlik);
        });
    }
    return *entry_;
}

Note Tfrmsenetdefteri::currentNote()
{
    const qint64 kimlik = currentKimlik();
    db::Query row(list().database());
    // A missing row, a failed locate or a failed read all end in a default Note, which callers
    // recognise by key 0.
    if (kimlik == 0 || !list().locate(kimlik) || !list().read(kimlik, row)) return {};
    return noteAt(row);
}

// Nothing depends on the current row here: the three state items are offered for every note, and
// the delete-all item stays greyed from the constructor.
void Tfrmsenetdefteri::prepareMenu(QMenu&) { }

void Tfrmsenetdefteri::pick()
{
    const Note n = currentNote();
    if (n.kimlik == 0) return;
    PickedPaper paper;
    paper.kind = PickedPaper::Kind::Note;
    paper.kimlik = n.kimlik;
    paper.aciklama = n.pickText();
    paper.tutar = n.tutar;
    paper.paraTipi = QStringLiteral("Senet");
    handOver(paper);
}

void Tfrmsenetdefteri::correct()
{
    const Note n = currentNote();
    if (n.kimlik != 0) entryWindow().openCorrection(n);
}

void Tfrmsenetdefteri::printCurrent()
{
    const Note n = currentNote();
    if (n.kimlik != 0) reports_.printNote(n);
}

void Tfrmsenetdefteri::deleteAllNotes()
{
    deleteAll(QStringLiteral("Dikkat Senet tablosundaki tüm kayıtlar silinecektir. Bu işlemin geri dönüşü yoktur."
                             "Onaylıyor musunuz ?"),
              QStringLiteral("Tekrar düşün Senet tablosundaki tüm kayıtlar silinecektir. Bu işlemin geri dönüşü "
                             "yoktur.Onaylıyor musunuz ?"));
}

// Ctrl+Delete, whichever control of the window has the focus; Ctrl with any other
// modifier does nothing.
bool Tfrmsenetdefteri::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only valid because the event type was tested above; the filter sees events of every
        // kind.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt offers an unhandled key press to the focused control and then to its parents, and the
        // filter sees each step, so only the focused control or the window itself counts. The
        // window() test leaves out other dialogs, such as the entry window, where Ctrl+Delete
        // keeps its editing meaning. Comparing the modifiers for equality also excludes the
        // keypad's Delete, which carries KeypadModifier.
        if (w && w->window() == this && (w == QApplication::focusWidget() || w == this) &&
            key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            deleteAllNotes();
            // Consumes the key, so the focused control doesn't also act on it and the questions
            // aren't asked a second time for a parent.
            return true;
        }
    }
    return PaperBookWindow::eventFilter(watched, event);
}

} // namespace kv
