#include "Tfrmyedek.h"

#include "Tfrmhedef.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace sk {

Tfrmyedek::Tfrmyedek(const ProgramFolder& folder, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , folder_(folder)
    , services_(services)
    , databaseBackup_(folder, services)
    , restore_(folder, services)
{
    setObjectName(QStringLiteral("Tfrmyedek"));
    setWindowTitle(QStringLiteral("Yedekle & Geri Yükle (v.1.15)"));

    auto* yedekAl = new QGroupBox(QStringLiteral("Yedek Al"), this);
    veritabani_ = new QRadioButton(QStringLiteral("Veritabanını Yedekle"), yedekAl);
    veritabani_->setObjectName(QStringLiteral("rdbtn_veritabani"));
    klasor_ = new QRadioButton(QStringLiteral("Tüm dosyaları klasör halinde yedekle"), yedekAl);
    klasor_->setObjectName(QStringLiteral("rdbtn_klasor"));
    bugun_ = new QRadioButton(QStringLiteral("Yedek klasörüne \"bugün\" tarihli yedek al"), yedekAl);
    bugun_->setObjectName(QStringLiteral("rdbtn_bugun"));
    bugun_->setChecked(true);
    auto* yedekle = new QPushButton(QStringLiteral("Yedekle"), this);
    yedekle->setObjectName(QStringLiteral("btn_yedekle"));

    auto* choices = new QVBoxLayout(yedekAl);
    choices->addWidget(veritabani_);
    choices->addWidget(klasor_);
    choices->addWidget(bugun_);

    auto* geriYukleGroup = new QGroupBox(QStringLiteral("Yedekten Geri Yükle"), this);
    auto* gozat = new QPushButton(QStringLiteral("Gözat"), geriYukleGroup);
    gozat->setObjectName(QStringLiteral("btn_gozat"));
    yol_ = new QLineEdit(geriYukleGroup);
    yol_->setObjectName(QStringLiteral("edt_yol"));
    yol_->setMinimumWidth(300);
    auto* geriYukle = new QPushButton(QStringLiteral("Geri Yükle"), this);
    geriYukle->setObjectName(QStringLiteral("btn_geriyukle"));

    auto* pathRow = new QHBoxLayout(geriYukleGroup);
    pathRow->addWidget(gozat);
    pathRow->addWidget(yol_);

    auto* layout = new QGridLayout(this);
    layout->addWidget(yedekAl, 0, 0);
    layout->addWidget(yedekle, 0, 1, Qt::AlignVCenter);
    layout->addWidget(geriYukleGroup, 1, 0);
    layout->addWidget(geriYukle, 1, 1, Qt::AlignVCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    hedef_ = new Tfrmhedef(folder_, services_.messages, services_.places, this);

    connect(yedekle, &QPushButton::clicked, this, &Tfrmyedek::onYedekle);
    connect(gozat, &QPushButton::clicked, this, &Tfrmyedek::onGozat);
    connect(geriYukle, &QPushButton::clicked, this, &Tfrmyedek::onGeriYukle);
}

Tfrmyedek::~Tfrmyedek() = default;

void Tfrmyedek::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (!centred_) centreOnScreen();
    checkForUpdate();
}

void Tfrmyedek::checkForUpdate()
{
    // The update check of saklavan comes with the update service.
}

void Tfrmyedek::centreOnScreen()
{
    centred_ = true;
    adjustSize();
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void Tfrmyedek::onYedekle()
{
    if (veritabani_->isChecked())
        databaseBackup_.toChosenFile();
    else if (bugun_->isChecked())
        databaseBackup_.toDatedFile();
    else if (klasor_->isChecked())
        services_.modal.exec(*hedef_);
}

void Tfrmyedek::onGozat()
{
    const QString chosen = services_.dialogs.openFile(QStringLiteral("Geri Yüklenecek Yedeği Seçin"),
                                                      QStringLiteral("Access ve Yedek Dosyaları|*.mdb;*.ydk"),
                                                      folder_.path());
    if (!chosen.isEmpty()) yol_->setText(chosen);
}

void Tfrmyedek::onGeriYukle()
{
    restore_.run(yol_->text());
}

} // namespace sk
