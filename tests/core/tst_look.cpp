#include "core/ui/BoxHints.h"
#include "core/ui/ButtonStyle.h"
#include "core/ui/GridColumns.h"
#include "core/ui/RecordGrid.h"
#include "durable/QtTexts.h"
#include "support/Driver.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace kv;

namespace {

// Pixels clearly red: the colour of the working caption buttons.
int redPixels(QWidget& w)
{
    const QImage image = w.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++count;
        }
    return count;
}

// A window with one list grid, as the program's windows build them.
struct GridWindow : QWidget {
    QStandardItemModel model;
    QTableView* grid = new QTableView(this);

    explicit GridWindow(int rows)
    {
        setObjectName(QStringLiteral("TfrmDeneme"));
        model.setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Müşteri İsteği/Şikayeti"),
                                         QStringLiteral("Satılan Ürün / Yapılan İş"), QStringLiteral("Açıklama")});
        for (int r = 0; r < rows; ++r)
            model.appendRow({new QStandardItem(QString::number(r + 1)), new QStandardItem(QStringLiteral("SES")),
                             new QStandardItem(QStringLiteral("ÖN FREN BALATASI TAKIMI SERAMİK DÜŞÜK TOZLU "
                                                              "UZUN ÖMÜRLÜ ORİJİNAL YEDEK PARÇA MUADİLİ ÜRÜN")),
                             new QStandardItem(QStringLiteral("NOT"))});
        setUpRecordGrid(grid, &model);
        (new QVBoxLayout(this))->addWidget(grid);
        resize(1200, 400);
    }
    int width(int column) const { return grid->columnWidth(column); }
    int titleWidth(int column) const { return grid->horizontalHeader()->sectionSizeHint(column); }
};

} // namespace

class LookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Widths go to the test's own configuration folder, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(GridColumns::storePath());
    }
    void cleanupTestCase() { QFile::remove(GridColumns::storePath()); }

    void qtsOwnTextsAreTurkish()
    {
        QVERIFY(durable::loadQtTranslations(*QCoreApplication::instance()));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                                 QDialogButtonBox::No);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Evet"));
        // The file dialogs are Qt's own, which the same texts reach.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        QFileDialog dialog;
        QVERIFY(!dialog.labelText(QFileDialog::LookIn).startsWith(QStringLiteral("Look in")));
        QVERIFY(!dialog.labelText(QFileDialog::Reject).contains(QStringLiteral("Cancel")));
        // Their type column, which Qt's Turkish texts lack.
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Klasör"));
    }

    void disabledCaptionButtonIsGrey()
    {
        QWidget window;
        auto* working = new QPushButton(QStringLiteral("F1-Müşteri Bul"), &window);
        auto* waiting = new QPushButton(QStringLiteral("F8-Yazdır"), &window);
        for (QPushButton* b : {working, waiting}) {
            styleCaptionButton(b, Qt::red);
            b->resize(160, 44);
        }
        waiting->setEnabled(false);
        window.show();
        QVERIFY(redPixels(*working) > 20);
        QCOMPARE(redPixels(*waiting), 0);
    }

    void gridColumnsFitTitlesThenContents()
    {
        QFile::remove(GridColumns::storePath());
        GridWindow w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // No rows yet: the titles fit, none cut.
        for (int c = 0; c < 3; ++c) QVERIFY2(w.width(c) >= w.titleWidth(c), qPrintable(QString::number(c)));
        QVERIFY(w.width(1) > 100);
        QVERIFY(w.grid->horizontalHeader()->stretchLastSection());

        // Rows come: the long product column widens to its limit and no further.
        for (int r = 0; r < 3; ++r)
            w.model.appendRow({new QStandardItem(QString::number(r)), new QStandardItem(QStringLiteral("SES")),
                               new QStandardItem(QStringLiteral("ÖN FREN BALATASI TAKIMI SERAMİK DÜŞÜK TOZLU UZUN "
                                                                "ÖMÜRLÜ ORİJİNAL YEDEK PARÇA")),
                               new QStandardItem(QStringLiteral("NOT"))});
        QCOMPARE(w.width(2), GridColumns::MaxWidth);
        QVERIFY(w.width(0) < 100); // a short column stays narrow
        // Rows read later widen a column too narrow for them, and never narrow one.
        const int complaint = w.width(1);
        w.model.appendRow({new QStandardItem(QStringLiteral("4")),
                           new QStandardItem(QStringLiteral("SOĞUK HAVADA GEÇ ÇALIŞIYOR VE RÖLANTİDE TİTRİYOR")),
                           new QStandardItem(QStringLiteral("AKÜ")), new QStandardItem(QString())});
        QVERIFY(w.width(1) > complaint);
        const int wider = w.width(1);
        w.model.removeRows(0, w.model.rowCount());
        QCOMPARE(w.width(1), wider);
        // The last column takes the rest of the grid.
        const QHeaderView* header = w.grid->horizontalHeader();
        QCOMPARE(header->sectionViewportPosition(3) + w.width(3), w.grid->viewport()->width());
    }

    void rowsScrolledIntoSightWidenTheirColumns()
    {
        QFile::remove(GridColumns::storePath());
        GridWindow w(200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int narrow = w.width(0);
        // A long number far below the rows in sight, as the last balance of a long account.
        w.model.setItem(199, 0, new QStandardItem(QStringLiteral("10.274.035,56 ₺ 10.274.035,56 ₺")));
        QCOMPARE(w.width(0), narrow);
        w.grid->scrollToBottom();
        const QAbstractItemView* view = w.grid; // the hint is public in the base
        QVERIFY(w.width(0) >= view->sizeHintForColumn(0));
        QVERIFY(w.width(0) > narrow);
        // Scrolling back keeps the width.
        const int wide = w.width(0);
        w.grid->scrollToTop();
        QCOMPARE(w.width(0), wide);
    }

    void widthsTheUserSetsAreKeptBetweenRuns()
    {
        QFile::remove(GridColumns::storePath());
        {
            GridWindow w(5);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.width(2), GridColumns::MaxWidth);
            w.grid->horizontalHeader()->resizeSection(2, 140); // as a drag of the divider does
            w.grid->horizontalHeader()->resizeSection(1, 260);
        }
        QVERIFY(QFile::exists(GridColumns::storePath()));
        GridWindow again(5);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.width(1), 260);
        QCOMPARE(again.width(2), 140);
        // Another grid keeps its own widths.
        GridWindow other(5);
        other.setObjectName(QStringLiteral("TfrmBaska"));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(other.width(2), GridColumns::MaxWidth);
    }

    void hintsFitTheirBoxes()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        QList<QLineEdit*> boxes;
        for (const char* hint : {"Şasi No, Marka, Modele Göre", "Oem No'suna göre ara", "SOYADINA GÖRE ARA"}) {
            auto* box = new QLineEdit(&window);
            setHint(box, QString::fromUtf8(hint));
            layout->addWidget(box);
            boxes << box;
        }
        window.resize(200, 40); // far too narrow: the boxes keep their minimum
        window.show();
        for (QLineEdit* box : boxes) QVERIFY2(test::hintFits(box), qPrintable(box->placeholderText()));
    }
};

QTEST_MAIN(LookTest)
#include "tst_look.moc"
