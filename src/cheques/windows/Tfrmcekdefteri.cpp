/*
 * Sets up the cheque version of the shared book window: it supplies the cheque table and columns,
 * adds the buttons and menu items, and turns the current grid row into a Cheque. Correcting,
 * picking, using and preparing the menu all start from currentCheque and read the row at that
 * moment, so they don't depend on the grid's formatted text. The entry window is created on first
 * use and reports each stored cheque back, upon which the list is read again.
 */
#include "cheques/windows/Tfrmcekdefteri.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "cheques/papers/Cheque.h"
#include "cheques/windows/Tfrmcekekle.h"
#include "core/report/GridExport.h"
#include "core/ui/PaperPick.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace kv {

Tfrmcekdefteri::Tfrmcekdefteri(AppContext& app, PaperReports& reports, QWidget* parent)
        : PaperBookWindow(app, PaperTable::cheques(), PaperListModel::chequeColumns(), reports, parent)
{
    setObjectName(QStringLiteral("Tfrmcekdefteri"));
    setWindowTitle(QStringLiteral("Çek Defteri"));

    connect(addButton("btn_cekekle", QStringLiteral("Çek Ekle")), &QPushButton::clicked, this,
            [this] { entryWindow().openNew(); });
    connect(addButton("btn_sil", QStringLiteral("Seçili Çeki Sil")), &QPushButton::clicked, this,
            [this] { deleteCurrent(QStringLiteral("Bu Çeki Silmek İstediğinize Emin misiniz ?")); });

    menuItem("mn_duzelt", QStringLiteral("Düzelt"), [this] { correct(); });
    menuItem("mn_sil", QStringLiteral("Seçili Çeki Sil"),
             [this] { deleteCurrent(QStringLiteral("Bu Çeki Silmek İstediğinize Emin misiniz ?")); });
    menuItem("mn_tumunusil", QStringLiteral("Tüm Çekleri Sil"), [this] {
        deleteAll(QStringLiteral("Dikkat Çek Defterindeki tüm kayıtlar silinecektir. Bu işlemin geri dönüşü yoktur. "
                                 "Onaylıyor musunuz ?"),
                  QStringLiteral("Tekrar düşün tüm kayıtlar silinecektir. Bu işlemin geri dönüşü yoktur. "
                                 "Onaylıyor musunuz ?"));
    });
    // The same text serves as caption and as value: "Ödendi" gives the item "Ödendi Olarak
    // Güncelle" and is what setCurrentState receives. Rewording a caption therefore changes the
    // state being set.
    const auto state = [this](const char* name, const QString& durum) {
        return menuItem(name, durum + QStringLiteral(" Olarak Güncelle"), [this, durum] { setCurrentState(durum); });
    };
    odendi_ = state("mn_odendi", QStringLiteral("Ödendi"));
    odenmedi_ = state("mn_odenmedi", QStringLiteral("Ödenmedi"));
    tahsilEdildi_ = state("mn_tahsiledildi", QStringLiteral("Tahsil Edildi"));
    tahsilEdilmedi_ = state("mn_tahsiledilmedi", QStringLiteral("Tahsil Edilmedi"));
    state("mn_ciroedildi", QStringLiteral("Ciro Edildi"));
    menuItem("mn_kullan", QStringLiteral("Çeki Kullan"), [this] { useCheque(); });
    menuItem("mn_excel", QStringLiteral("Excel'e Aktar"), [this] { exportGrid(); });
}

Tfrmcekdefteri::~Tfrmcekdefteri() = default;

Tfrmcekekle& Tfrmcekdefteri::entryWindow()
{
    // One entry window is kept for all openings, with this book as its Qt parent, which deletes
    // it. The list has to be read before the selection, or a newly added cheque would have no row
    // to select.
    if (!entry_) {
        entry_ = new Tfrmcekekle(app_, this);
        entry_->setOnSaved([this](qint64 kimlik) {
            refresh();
            selectKimlik(kimlik);
        });
    }
    return *entry_;
}

Cheque Tfrmcekdefteri::currentCheque()
{
    const qint64 kimlik = currentKimlik();
    db::Query row(list().database());
    // The checks run in this order and the first to fail returns a default Cheque, so callers test
    // kimlik against 0 before using the rest.
    if (kimlik == 0 || !list().locate(kimlik) || !list().read(kimlik, row)) return {};
    return chequeAt(row);
}

void Tfrmcekdefteri::prepareMenu(QMenu&)
{
    // Paid and unpaid belong to issued cheques, collected and uncollected to received ones: on a
    // received cheque the first pair is greyed and the second stays enabled. "Ciro Edildi" isn't
    // kept in a member because it is offered for both kinds.
    const QString kind = currentCheque().cekTuru;
    odendi_->setEnabled(kind != receivedKind());
    odenmedi_->setEnabled(kind != receivedKind());
    tahsilEdildi_->setEnabled(kind != issuedKind());
    tahsilEdilmedi_->setEnabled(kind != issuedKind());
}

void Tfrmcekdefteri::pick()
{
    const Cheque c = currentCheque();
    if (c.kimlik == 0) return;
    PickedPaper paper;
    paper.kind = PickedPaper::Kind::Cheque;
    paper.kimlik = c.kimlik;
    paper.aciklama = c.pickText();
    paper.tutar = c.tutar;
    paper.paraTipi = QStringLiteral("Çek");
    handOver(paper);
}

void Tfrmcekdefteri::correct()
{
    const Cheque c = currentCheque();
    if (c.kimlik != 0) entryWindow().openCorrection(c);
}

void Tfrmcekdefteri::useCheque()
{
    const Cheque c = currentCheque();
    // use_ is empty until setChequeUse is called; the menu item then does nothing.
    if (c.kimlik != 0 && use_) use_(c);
}

void Tfrmcekdefteri::exportGrid()
{
    // The narrow first column carries no data.
    QList<int> shown;
    // With the 13 cheque columns this lists 1 to 12.
    for (int c = 1; c < model()->columnCount(); ++c) shown << c;
    report::exportGridToExcel(app_.platform(), *model(), QStringLiteral("Excel Dosyaları|*.xls;*.xlsx"), shown);
}

} // namespace kv
