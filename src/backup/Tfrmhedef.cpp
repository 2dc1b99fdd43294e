#include "backup/Tfrmhedef.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace sk {

namespace {

constexpr int progressSteps = 1000;

// The system's icons where the desktop has an icon theme; the style's own folder and drive
// pictures where it has none, so that the tree never shows bare names.
class FolderIcons final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override
    {
        const QIcon themed = QFileIconProvider::icon(type);
        return themed.isNull() ? fallback(type == Drive || type == Computer) : themed;
    }
    QIcon icon(const QFileInfo& info) const override
    {
        const QIcon themed = QFileIconProvider::icon(info);
        return themed.isNull() ? fallback(info.isRoot()) : themed;
    }

private:
    static QIcon fallback(bool drive)
    {
        const QString name = drive ? QStringLiteral("drive-harddisk") : QStringLiteral("folder");
        const QStyle::StandardPixmap pixmap = drive ? QStyle::SP_DriveHDIcon : QStyle::SP_DirIcon;
        return QIcon::fromTheme(name, QApplication::style()->standardIcon(pixmap));
    }
};

} // namespace

Tfrmhedef::Tfrmhedef(const ProgramFolder& folder, MessageService& messages, TemporaryPlaces& places, QWidget* parent)
        : QDialog(parent), folder_(folder), backup_(messages, places)
{
    setObjectName(QStringLiteral("Tfrmhedef"));
    setWindowTitle(QStringLiteral("Hedef Seçin"));
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);

    model_ = new QFileSystemModel(this);
    // Owned by the model's window: the model keeps a plain pointer to it.
    icons_ = std::make_unique<FolderIcons>();
    model_->setIconProvider(icons_.get());
    model_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    model_->setRootPath(QString());

    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("tv_klasorler"));
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setMinimumSize(360, 420);

    yeniKlasor_ = new QPushButton(QStringLiteral("Yeni Klasör"), this);
    yeniKlasor_->setObjectName(QStringLiteral("btn_yeniklasor"));
    tamam_ = new QPushButton(QStringLiteral("Tamam"), this);
    tamam_->setObjectName(QStringLiteral("btn_tamam"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btn_iptal"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yeniKlasor_);
    buttons->addStretch();
    buttons->addWidget(tamam_);
    buttons->addWidget(iptal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &Tfrmhedef::updateButtons);
    connect(yeniKlasor_, &QPushButton::clicked, this, &Tfrmhedef::onYeniKlasor);
    connect(tamam_, &QPushButton::clicked, this, &Tfrmhedef::onTamam);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    // Open the tree down to the user's home, where backups usually go; nothing is chosen yet.
    for (QModelIndex index = model_->index(QDir::homePath()); index.isValid(); index = index.parent())
        tree_->expand(index);
    updateButtons();
}

QString Tfrmhedef::selectedFolder() const
{
    const QModelIndex current = tree_->currentIndex();
    return current.isValid() ? model_->filePath(current) : QString();
}

void Tfrmhedef::selectFolder(const QString& path)
{
    const QModelIndex index = model_->index(path);
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
}

void Tfrmhedef::updateButtons()
{
    const bool chosen = tree_->currentIndex().isValid();
    yeniKlasor_->setEnabled(chosen);
    tamam_->setEnabled(chosen);
}

Tfrmhedef::~Tfrmhedef()
{
    // The model asks the icon provider until it is gone; it goes first.
    tree_->setModel(nullptr);
    delete model_;
    model_ = nullptr;
}

void Tfrmhedef::onYeniKlasor()
{
    const QString parent = selectedFolder();
    const QString created = backup_.createYedekFolder(parent);
    if (created.isEmpty()) return;
    // The model sees the new folder by itself; open the parent so that it shows.
    tree_->expand(model_->index(parent));
}

void Tfrmhedef::onTamam()
{
    // Made when the copy starts, so that it never stands over the question before it.
    std::unique_ptr<QProgressDialog> progress;
    const auto showProgress = [this, &progress](qint64 done, qint64 total, const QString& file) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Dosyalar kopyalanıyor..."),
                                                         QStringLiteral("İptal"), 0, progressSteps, this);
            progress->setWindowTitle(QStringLiteral("Yedekleniyor"));
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
        }
        if (!file.isEmpty()) progress->setLabelText(QStringLiteral("Kopyalanıyor: %1").arg(file));
        const qint64 step = total > 0 ? done * progressSteps / total : progressSteps;
        progress->setValue(static_cast<int>(step));
        return !progress->wasCanceled();
    };
    backup_.copyProgramFolder(folder_.path(), selectedFolder(), showProgress);
    if (progress) progress->close();
    accept();
}

} // namespace sk
