/*
 * Asks for a period, a product and one of two sources, and lists the matching sales in a grid.
 * Showing the window sets the period to the last month and loads the product choices; query()
 * turns the boxes into SalesCriteria and hands the rows found to the model. Database work runs
 * inside guarded(), so a failure leaves the window open.
 */
#include "stock/windows/Tfrmsatissorgusu.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/Controls.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/MovementChoice.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/RowsModel.h"
#include "core/ui/TypingFilters.h"
#include "stock/lists/SalesQuery.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

Tfrmsatissorgusu::Tfrmsatissorgusu(AppContext& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("Tfrmsatissorgusu"));
    setWindowTitle(QStringLiteral("Satış Sorgusu"));
    resize(980, 560);

    auto* criteria = new QGroupBox(QStringLiteral("Sorgu Kriterleri"), this);
    ilk_ = datePicker(criteria, "dt_ilktarih");
    son_ = datePicker(criteria, "dt_sontarih");
    urun_ = new QComboBox(criteria);
    urun_->setObjectName(QStringLiteral("cmbox_urun"));
    urun_->setEditable(true);
    // Text typed by hand is not added to the choices, yet currentText() returns it, so a product
    // outside the list can be queried.
    urun_->setInsertPolicy(QComboBox::NoInsert);
    urun_->setMinimumContentsLength(30);
    (new TurkishUpperFilter(this))->installOn(urun_->lineEdit());
    defter_ = new QRadioButton(QStringLiteral("Defterden"), criteria);
    defter_->setObjectName(QStringLiteral("rdbtn_defter"));
    // The two radio buttons share a parent and so exclude each other; that is why query() reads
    // only detay_.
    defter_->setChecked(true);
    detay_ = new QRadioButton(QStringLiteral("İşlem Detayından"), criteria);
    detay_->setObjectName(QStringLiteral("rdbtn_detay"));
    auto* sorgula = new QPushButton(QStringLiteral("Sorgula"), criteria);
    sorgula->setObjectName(QStringLiteral("btn_sorgula"));
    // Keeps Enter in one of the boxes from pressing the button.
    sorgula->setAutoDefault(false);

    auto* row = new QHBoxLayout(criteria);
    row->addWidget(ilk_);
    row->addWidget(new QLabel(QStringLiteral("İle"), criteria));
    row->addWidget(son_);
    row->addWidget(new QLabel(QStringLiteral("Satılan Ürün"), criteria));
    row->addWidget(urun_, 1);
    row->addWidget(defter_);
    row->addWidget(detay_);
    row->addWidget(sorgula);

    using report::Format;
    // The first text of a column is its field name in the rows, the second its title. A renamed
    // field has to match what salesRows() delivers.
    model_ = new RowsModel({{QStringLiteral("Adi"), QStringLiteral("Adı")},
                            {QStringLiteral("Soyadi"), QStringLiteral("Soyadı")},
                            {QStringLiteral("Cep"), QStringLiteral("Cep")},
                            {QStringLiteral("Yapilan"), QStringLiteral("Satılan Ürün/Yapılan İş")},
                            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), Format::Date},
                            {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                            {QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), Format::Money},
                            {QStringLiteral("Miktar"), QStringLiteral("Miktar"), Format::Number},
                            {QStringLiteral("Tutar"), QStringLiteral("Tutar"), Format::Money}},
                           this);
    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);

    connect(sorgula, &QPushButton::clicked, this, &Tfrmsatissorgusu::query);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
}

void Tfrmsatissorgusu::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example on restoring a minimized window;
    // the criteria must survive those, so only a real opening resets them.
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        // addMonths() keeps to valid days: on 31 March this gives the last day of February.
        ilk_->setDate(today.addMonths(-1));
        son_->setDate(today);
        // The window is reused, so the box is emptied before the fresh choices go in. When reading
        // them fails it stays empty, and a product can still be typed.
        urun_->clear();
        guarded(app_.platform().messages, [this] { urun_->addItems(salesProductChoices(app_.db())); });
    }
    QDialog::showEvent(event);
}

void Tfrmsatissorgusu::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimizing also hides the window but is spontaneous, so the choices stay then.
    if (!event->spontaneous()) urun_->clear();
}

void Tfrmsatissorgusu::query()
{
    SalesCriteria criteria {ilk_->date(), son_->date(), urun_->currentText(), detay_->isChecked()};
    // The entry that stands for all products is a caption, not a name to search for; an empty
    // product takes its place.
    if (criteria.product == allSalesChoice()) criteria.product.clear();
    // salesRows() finishes before setRows() is called, so a failed query keeps the earlier rows in
    // the grid.
    guarded(app_.platform().messages, [&] { model_->setRows(salesRows(app_.db(), criteria)); });
}

} // namespace kv
