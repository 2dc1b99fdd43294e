/*
 * Drives the note list window and its modal entry window through their widgets, then reads
 * tblsenet to see what was kept. A test seeds its rows, opens the list, and registers a handler
 * for the entry window before the click or menu action that opens it, because the handler does its
 * work before that call returns. Expected messages are queued ahead of the action in the same way.
 * Amounts are stored as whole numbers of 1/10000, so 250 is kept as 2500000. Dates left untouched
 * in the entry window come out as 16.12.2026.
 */
#include "PaperBook.h"
#include "cheques/papers/Note.h"
#include "cheques/report/PaperReports.h"
#include "cheques/windows/Tfrmsenetdefteri.h"
#include "cheques/windows/Tfrmsenetekle.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/PaperPick.h"
#include "support/Driver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace kv;
using kv::test::Driver;

namespace {

using Picks = kv::test::RecordedPicks;

// Narrows the shared fixture to the note list. A handler given to onEntry is tied to the modal
// window of that name and has to be registered before the action that opens it; select makes a row
// current through its first column.
struct Book : kv::test::PaperBook<Tfrmsenetdefteri> {
    void onEntry(std::function<void(QDialog&)> handle) { onModal(QStringLiteral("Tfrmsenetekle"), std::move(handle)); }
    void select(int row) const { pick(row, 0); }
};

// Finds the field by object name, so renaming a widget in the form breaks these tests and not the
// build.
QString text(Driver& w, const char* name)
{
    return w.find<QLineEdit>(QLatin1String(name))->text();
}

// Qt also reports a widget as disabled when a parent is disabled, so a false here can come from
// the surrounding group.
bool enabled(Driver& w, const char* name)
{
    return w.find<QWidget>(QLatin1String(name))->isEnabled();
}

} // namespace

// Qt Test runs the private slots one by one. They share no members: each builds its own Book, so
// rows, filters and queued messages do not leak from one test to the next.
class NoteBookTest : public QObject {
    Q_OBJECT
private slots:
    void kindAndPersonChoices();
    void seriesOfNotesAMonthApart();
    void singleNoteAndChecks();
    void correctionThenNewNote();
    void ctrlDeleteOnlyWithCtrlAlone();
    void picksAndSorts();
    void printsTheNoteForm();
};

// Walks through the choices of the entry window in one opening and never saves, which is why the
// table must still be empty at the end.
void NoteBookTest::kindAndPersonChoices()
{
    Book b;
    b.open();
    bool finderOpened = false;
    // The callback stands in for the finder window, so the button can be tested without opening
    // one. It captures a local by reference, which works because the click happens while this
    // function is still running.
    b.book.entryWindow().setDebtorFinder([&] { finderOpened = true; });
    // A failing check inside the handler returns from the lambda alone; the lines after the click
    // still run.
    b.onEntry([&](QDialog& dialog) {
        Driver w(dialog);
        // The opening state is a received note from a person: our name is filled in as creditor,
        // the personal number can be typed, the two tax fields cannot, and the note count stays
        // off until a series is chosen.
        QVERIFY(w.find<QRadioButton>(QStringLiteral("rdbtn_alinan"))->isChecked());
        QVERIFY(w.find<QRadioButton>(QStringLiteral("rdbtn_sahis"))->isChecked());
        QCOMPARE(text(w, "edt_alacakli"), QStringLiteral("OTO KARVOLA"));
        QVERIFY(enabled(w, "edt_tcno"));
        QVERIFY(!enabled(w, "edt_vergid"));
        QVERIFY(!enabled(w, "edt_vergin"));
        QVERIFY(!enabled(w, "spnedt_adet"));
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cmbox_durumu"))->currentText(), QStringLiteral("Ödenmedi"));
        QCOMPARE(w.find<QDateEdit>(QStringLiteral("dtpodemegunu"))->text(), QStringLiteral("16.12.2026"));
        w.click(QStringLiteral("btn_listedenbul"));
        QVERIFY(finderOpened);

        // Typed just so that the switch below has something to clear.
        w.type(QStringLiteral("edt_tcno"), QStringLiteral("123"));
        // One click has several effects: the person choice jumps to firm, our name moves from
        // creditor to debtor, and the personal number is emptied and locked while the tax office
        // opens.
        w.find<QRadioButton>(QStringLiteral("rdbtn_verilen"))->click();
        QVERIFY(w.find<QRadioButton>(QStringLiteral("rdbtn_firma"))->isChecked());
        QCOMPARE(text(w, "edt_alacakli"), QString());
        QCOMPARE(text(w, "edt_borcluadi"), QStringLiteral("OTO KARVOLA"));
        QCOMPARE(text(w, "edt_tcno"), QString());
        QVERIFY(!enabled(w, "edt_tcno"));
        QVERIFY(enabled(w, "edt_vergid"));
        // The supplier finder does not hand over yet.
        QVERIFY(!enabled(w, "btn_listedenbul"));
        w.type(QStringLiteral("edt_vergid"), QStringLiteral("kadıköy"));
        QCOMPARE(text(w, "edt_vergid"), QStringLiteral("KADIKÖY"));
        // Going back to a person empties the tax office as well as locking it, so no value of the
        // other choice stays behind in a locked field.
        w.find<QRadioButton>(QStringLiteral("rdbtn_sahis"))->click();
        QVERIFY(enabled(w, "edt_tcno"));
        QCOMPARE(text(w, "edt_vergid"), QString());
        QVERIFY(!enabled(w, "edt_vergid"));
        // A debtor handed over by the finder.
        w.find<QRadioButton>(QStringLiteral("rdbtn_alinan"))->click();
        // The values go in as name, address and phone. They are read back through the dialog's
        // driver, which shows that entryWindow() and the open dialog are the same window.
        b.book.entryWindow().fillDebtor(
                {QStringLiteral("ALİ KAYA"), QStringLiteral("ÇARŞI CAD."), QStringLiteral("(532)1")});
        QCOMPARE(text(w, "edt_borcluadi"), QStringLiteral("ALİ KAYA"));
        QCOMPARE(text(w, "edt_adres"), QStringLiteral("ÇARŞI CAD."));
        QCOMPARE(text(w, "edt_cep"), QStringLiteral("(532)1"));
        // Ticking the box opens the count. It starts at 2 because one note is the unticked case.
        w.find<QCheckBox>(QStringLiteral("chkbox_coklusenet"))->setChecked(true);
        QVERIFY(enabled(w, "spnedt_adet"));
        QCOMPARE(w.find<QSpinBox>(QStringLiteral("spnedt_adet"))->minimum(), 2);
        QCOMPARE(w.find<QSpinBox>(QStringLiteral("spnedt_adet"))->maximum(), 100);
    });
    // The handler above runs inside this click; with F5 never pressed, no row may appear.
    b.d.click(QStringLiteral("btn_senetekle"));
    QCOMPARE(b.count(QStringLiteral("tblsenet")), 0);
    b.check();
}

// Stores a series through the window, then repeats it with a table that refuses the second note.
void NoteBookTest::seriesOfNotesAMonthApart()
{
    Book b;
    b.open();
    QStringList kept;
    b.onEntry([&](QDialog& dialog) {
        Driver w(dialog);
        w.type(QStringLiteral("edt_borcluadi"), QStringLiteral("veli"));
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("1.000,00"));
        // The 31st is chosen because February has no such day, so the step to the next month has
        // to shorten the date.
        w.find<QDateEdit>(QStringLiteral("dtpodemegunu"))->setDate(QDate(2026, 1, 31));
        // A number typed by the user gives way to 1, 2, 3 in a series, as the stored rows show.
        w.type(QStringLiteral("edt_senetno"), QStringLiteral("x9"));
        w.find<QCheckBox>(QStringLiteral("chkbox_coklusenet"))->setChecked(true);
        w.find<QSpinBox>(QStringLiteral("spnedt_adet"))->setValue(3);
        w.press(Qt::Key_F5);
        // The state is copied out here and compared after the click. A saved series leaves the
        // window open with its fields filled, unlike a single note, which clears them.
        kept = {QString::number(dialog.isVisible()), text(w, "edt_borcluadi"), text(w, "mnyedt_tutar")};
    });
    b.d.click(QStringLiteral("btn_senetekle"));
    QCOMPARE(kept, (QStringList {"1", "VELİ", "1.000,00"}));
    QCOMPARE(b.count(QStringLiteral("tblsenet")), 3);
    QStringList rows;
    // The table started empty, so the three notes have the keys 1 to 3.
    for (qint64 k = 1; k <= 3; ++k)
        rows << b.stored(QStringLiteral("tblsenet"), QStringLiteral("SenetNo, OdemeTarihi, Tutar, BorcluAdi"), k);
    // The third note falls on 28 March and not on the 31st, because each date is taken from the
    // one before it: 31 January, 28 February, 28 March. 1.000,00 is stored as 1000 × 10000 =
    // 10000000.
    QCOMPARE(rows,
             (QStringList {"1|2026-01-31|10000000|VELİ", "2|2026-02-28|10000000|VELİ", "3|2026-03-28|10000000|VELİ"}));

    // A series that fails part-way leaves none of its notes.
    b.breakTable(QStringLiteral("tblsenet"), QStringLiteral("NEW.SenetNo = '2'"));
    // The series box is not ticked again, so the tick must last from the first opening. A single
    // note would not carry the number 2, would pass the broken table and would bring the count to
    // 4.
    b.onEntry([&](QDialog& dialog) {
        Driver w(dialog);
        w.type(QStringLiteral("edt_borcluadi"), QStringLiteral("veli"));
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("5"));
        w.press(Qt::Key_F5);
    });
    b.d.click(QStringLiteral("btn_senetekle"));
    // Note 1 of the new series is accepted before note 2 fails, so a count of 3 proves that it was
    // taken back.
    QCOMPARE(b.count(QStringLiteral("tblsenet")), 3);
    QCOMPARE(b.fake.messages.shown().back().icon, MsgIcon::Error);
}

// Leaves out one required field at a time, which also pins the order of the checks: debtor,
// amount, state. Each refusal shows a single message and keeps what was typed so far.
void NoteBookTest::singleNoteAndChecks()
{
    Book b;
    b.open();
    b.onEntry([&](QDialog& dialog) {
        Driver w(dialog);
        const QString title = QStringLiteral("Uyarı");
        // Queued before F5 because the message is answered during the key press.
        b.fake.messages.expect(QStringLiteral("Borçlu adı boş geçilemez. Lütfen doldurunuz."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5, QStringLiteral("edt_borcluadi"));
        w.type(QStringLiteral("edt_borcluadi"), QStringLiteral("ayşe"));
        b.fake.messages.expect(QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5);
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("250"));
        // setEditText empties the text of an editable combo box without choosing another entry,
        // which is how a user can leave the state blank.
        w.find<QComboBox>(QStringLiteral("cmbox_durumu"))->setEditText(QString());
        b.fake.messages.expect(QStringLiteral("Senet Durumu boş geçilemez. Lütfen doldurunuz."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5);
        w.find<QComboBox>(QStringLiteral("cmbox_durumu"))->setCurrentText(QStringLiteral("Avukata Verildi"));
        w.type(QStringLiteral("edt_senetno"), QStringLiteral("a1"));
        w.type(QStringLiteral("edt_mahkeme"), QStringLiteral("izmir"));
        w.press(Qt::Key_F5);
        // Stored, cleared and still open; the state stays.
        QVERIFY(dialog.isVisible());
        QCOMPARE(text(w, "edt_borcluadi"), QString());
        QCOMPARE(text(w, "edt_senetno"), QString());
        QCOMPARE(w.find<QComboBox>(QStringLiteral("cmbox_durumu"))->currentText(), QStringLiteral("Avukata Verildi"));
    });
    b.d.click(QStringLiteral("btn_senetekle"));
    // The name and the court are stored in capitals, while the number a1 stays as typed. Neither
    // date was touched, so both are the default day, and 250 becomes 2500000.
    QCOMPARE(b.stored(QStringLiteral("tblsenet"),
                      QStringLiteral("SenetTuru, Alacakli, BorcluAdi, Tutar, Durumu, SenetNo, Mahkeme, OdemeTarihi, "
                                     "DuzenlemeTarihi"),
                      1),
             QStringLiteral("Alınan|OTO KARVOLA|AYŞE|2500000|Avukata Verildi|a1|İZMİR|2026-12-16|2026-12-16"));
    // Seeing the name in the grid shows that the list was read again after the save, without a
    // refresh by the test.
    QCOMPARE(b.column(2), QStringList {"AYŞE"});
    b.check();
}

// Correction and new entry share one window, so this test looks for anything one mode leaves to
// the other: first a correction given up, then one saved, then a new note.
void NoteBookTest::correctionThenNewNote()
{
    Book b;
    b.note(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 100, QStringLiteral("ZEKİ"));
    b.open();
    QStringList seen;
    b.onEntry([&](QDialog& dialog) {
        Driver w(dialog);
        // The test passes no note number; the 7 is the one in the row that note() stores.
        seen = {text(w, "edt_borcluadi"), text(w, "mnyedt_tutar"), text(w, "edt_senetno")};
        w.press(Qt::Key_Escape);
    });
    // The menu actions work on the current row, so a row has to be chosen first.
    b.select(0);
    b.item("mn_duzelt")->trigger();
    QCOMPARE(seen, (QStringList {"ZEKİ", "100,00", "7"}));
    // Left by Esc: the window is empty again.
    Driver entry(b.book.entryWindow());
    QCOMPARE(text(entry, "edt_borcluadi"), QString());

    b.onEntry([&](QDialog& dialog) {
        Driver w(dialog);
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("150"));
        w.press(Qt::Key_F5, QStringLiteral("mnyedt_tutar"));
        seen = {QString::number(dialog.isVisible())};
    });
    // The row chosen above is still current after Esc, so the same note is opened again.
    b.item("mn_duzelt")->trigger();
    // A saved correction closes the window, whereas a saved new note leaves it open.
    QCOMPARE(seen, QStringList {"0"});
    b.onEntry([&](QDialog& dialog) {
        Driver w(dialog);
        w.type(QStringLiteral("edt_borcluadi"), QStringLiteral("yeni"));
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("9"));
        w.press(Qt::Key_F5);
    });
    b.d.click(QStringLiteral("btn_senetekle"));
    // If the window still remembered the corrected key, this save would overwrite row 1. Two rows,
    // with ZEKİ at 150 and YENİ at 9, show that it inserted.
    QCOMPARE(b.count(QStringLiteral("tblsenet")), 2);
    QCOMPARE(b.stored(QStringLiteral("tblsenet"), QStringLiteral("BorcluAdi, Tutar"), 1),
             QStringLiteral("ZEKİ|1500000"));
    QCOMPARE(b.stored(QStringLiteral("tblsenet"), QStringLiteral("BorcluAdi, Tutar"), 2), QStringLiteral("YENİ|90000"));
    // States from the menu, for any note.
    b.select(0);
    b.item("mn_avukat")->trigger();
    // The key is asked of the window, so the check holds whichever of the two notes is in the
    // first row.
    QCOMPARE(b.stored(QStringLiteral("tblsenet"), QStringLiteral("Durumu"), b.book.currentKimlik()),
             QStringLiteral("Avukata Verildi"));
    b.check();
}

// Ctrl+Delete empties the table after two questions, while the same key with Shift added must do
// nothing.
void NoteBookTest::ctrlDeleteOnlyWithCtrlAlone()
{
    Book b;
    b.note(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 100, QStringLiteral("A"));
    b.note(QStringLiteral("Verilen"), QStringLiteral("2026-12-21"), 100, QStringLiteral("B"));
    b.open();
    QVERIFY(!b.item("mn_tumunusil")->isEnabled());
    // Sent to the search box, where the extra Shift must keep both rows in place.
    b.d.press(Qt::Key_Delete, QStringLiteral("edt_arama"), Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b.count(QStringLiteral("tblsenet")), 2);
    const QString title = QStringLiteral("Silme Onay İşlemi");
    // Both questions need a Yes, and they are queued in the order they are asked.
    b.fake.messages.expect(QStringLiteral("Dikkat Senet tablosundaki tüm kayıtlar silinecektir. Bu işlemin geri dönüşü "
                                          "yoktur.Onaylıyor musunuz ?"),
                           title, MsgIcon::Warning, MsgAnswer::Yes);
    b.fake.messages.expect(QStringLiteral("Tekrar düşün Senet tablosundaki tüm kayıtlar silinecektir. Bu işlemin geri "
                                          "dönüşü yoktur.Onaylıyor musunuz ?"),
                           title, MsgIcon::Warning, MsgAnswer::Yes);
    // The list now shows received notes alone, yet the issued one must go too: the deletion covers
    // the table and not the filter.
    b.d.find<QComboBox>(QStringLiteral("cmbox_tur"))->setCurrentText(QStringLiteral("Alınan Senetler"));
    b.d.press(Qt::Key_Delete, QStringLiteral("DBGrid1"), Qt::ControlModifier);
    QCOMPARE(b.count(QStringLiteral("tblsenet")), 0);
    QCOMPARE(b.grid()->model()->rowCount(), 0);
    b.check();
}

// Sorts by a title click, then hands the first row to another window, so a pick that ignored the
// sort would give the wrong note.
void NoteBookTest::picksAndSorts()
{
    Book b;
    b.note(QStringLiteral("Verilen"), QStringLiteral("2026-12-20"), 100, QStringLiteral("OTO KARVOLA"));
    b.note(QStringLiteral("Verilen"), QStringLiteral("2026-12-25"), 50, QStringLiteral("OTO KARVOLA"));
    b.open();
    // The header signal is raised directly, so the test does not depend on where the column is
    // drawn. By due date the note of 100 would come first; by amount it is the one of 50.
    b.grid()->horizontalHeader()->sectionClicked(4); // "Tutar"
    QCOMPARE(b.column(4), (QStringList {QStringLiteral("50,00 ₺"), QStringLiteral("100,00 ₺")}));
    Picks target;
    // With a target set, a double click delivers the row to it and the list window closes.
    b.book.setGelen(QStringLiteral("Ödeme"), &target);
    b.select(0);
    emit b.grid()->doubleClicked(b.grid()->currentIndex());
    QCOMPARE(target.got.size(), 1);
    QCOMPARE(target.got[0].aciklama, QStringLiteral("25.12.2026 Ödeme Tarihli Senet"));
    QCOMPARE(target.got[0].tutar, Money::fromUnits(50));
    QCOMPARE(target.got[0].paraTipi, QStringLiteral("Senet"));
    QCOMPARE(target.got[0].kind, PickedPaper::Kind::Note);
    QVERIFY(!b.book.isVisible());
    b.check();
}

// Prints one complete note to the preview, then checks that an amount which cannot be put in words
// is refused.
void NoteBookTest::printsTheNoteForm()
{
    Book b;
    // Seeded with 0 because the next statement writes the raw amount: 15005000 is 1500.50, so the
    // written form needs both a lira and a kuruş part.
    const qint64 k = b.note(QStringLiteral("Alınan"), QStringLiteral("2026-01-31"), 0, QStringLiteral("ALİ KAYA"));
    b.db->exec(QStringLiteral("UPDATE tblsenet SET Tutar=15005000, Mahkeme='İSTANBUL', KefilAdi='VELİ', "
                              "BorcluTc='12345678901' WHERE Kimlik=:k"),
               {{QStringLiteral("k"), k}});
    b.open();
    // The range has to start by 31 January for the note to be listed, hence the start date of 1
    // January.
    b.d.find<QCheckBox>(QStringLiteral("chkbox_tarih"))->setChecked(true);
    b.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->setDate(QDate(2026, 1, 1));
    b.select(0);
    // With the printer list empty, the preview must still open.
    b.fake.printers.names.clear();
    b.d.click(QStringLiteral("btn_senetyazdir"));
    report::PreviewWindow& preview = b.reports.preview();
    QVERIFY(preview.isVisible());
    QCOMPARE(preview.pageCount(), 1);
    const QStringList texts = preview.document().texts(0);
    // Each text must equal a complete item on the page, since contains() on a string list does not
    // look for parts. The due date is expected twice, in figures and with the month name.
    for (const QString& expected :
         {QStringLiteral("#BİNBEŞYÜZ.TÜRKLİRASI / ELLİ.KURUŞ #"), QStringLiteral("#1.500,50 ₺#"),
          QStringLiteral("31.01.2026"), QStringLiteral("31 Ocak 2026"), QStringLiteral("OTO KARVOLA"),
          QStringLiteral("İSTANBUL"), QStringLiteral("ALİ KAYA"), QStringLiteral("12345678901"), QStringLiteral("VELİ"),
          QStringLiteral("7"), QStringLiteral("01.12.2026"), QStringLiteral("İş bu emre muharrer senedim"),
          QStringLiteral("Ödeyecek")})
        QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" in ") + texts.join(u'|')));
    // Closed here so that the last visibility check can tell a refused print from a preview left
    // open.
    preview.close();

    // An amount without a written form (a negative one, put in by another program) is
    // refused, never printed wrong.
    b.db->exec(QStringLiteral("UPDATE tblsenet SET Tutar=-10000"));
    // The amount was changed behind the window, so the list is read again and the row chosen anew
    // before printing.
    b.book.refresh();
    b.select(0);
    b.fake.messages.expect(QStringLiteral("Senedin tutarı yazıya çevrilemiyor. Lütfen tutarı düzeltiniz."),
                           QStringLiteral("Uyarı"), MsgIcon::Warning);
    b.d.click(QStringLiteral("btn_senetyazdir"));
    QVERIFY(!preview.isVisible());
    b.check();
}

// These tests create widgets, so they need the main function that sets up a QApplication. The moc
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(NoteBookTest)
#include "tst_notebook.moc"
