#include "core/windows/Tfrmmain.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/mainwindow/Background.h"
#include "core/mainwindow/BackgroundView.h"
#include "core/mainwindow/CloseRequest.h"
#include "core/mainwindow/HelperPrograms.h"
#include "core/mainwindow/MainSettings.h"
#include "core/mainwindow/Ribbon.h"
#include "core/ui/EntryKeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

Tfrmmain::Tfrmmain(AppContext& app) : app_(app)
{
    setObjectName(QStringLiteral("Tfrmmain"));
    setWindowTitle(QStringLiteral("Karvola Pro"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ribbon_ = new Ribbon(central);
    image1_ = new BackgroundView(central);
    layout->addWidget(ribbon_);
    layout->addWidget(image1_, 1);
    setCentralWidget(central);

    // The main window has no entry boxes: keys only reach the window's own actions.
    keys_ = new EntryKeys(this);
    keys_->setMovesFocus(false, false);

    buildMenu();
    setAction(MainAction::Close, [this] { close(); });
    setAction(MainAction::BackupOrRestore, [this] { backupOrRestore(); });
    setAction(MainAction::AnyDesk, [this] { startSupportTool(HelperPrograms::AnyDesk); });
    setAction(MainAction::Alpemix, [this] { startSupportTool(HelperPrograms::Alpemix); });
}

Tfrmmain::~Tfrmmain() = default;

void Tfrmmain::setAction(MainAction action, std::function<void()> handler)
{
    ribbon_->setHandler(action, std::move(handler));
}

void Tfrmmain::buildMenu()
{
    // The popup menu belongs to the window and to the picture.
    const auto entry = [this](const QString& text, const QString& name, void (Tfrmmain::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        image1_->addAction(action);
    };
    entry(QStringLiteral("Arka Plan Resmini Değiştir"), QStringLiteral("mnu_resimdegistir"),
          &Tfrmmain::changeBackground);
    entry(QStringLiteral("Resim Koyma"), QStringLiteral("mnu_resimkoyma"), &Tfrmmain::removeBackground);
    entry(QStringLiteral("Varsayılan Resmi Koy"), QStringLiteral("mnu_varsayilanresim"),
          &Tfrmmain::restoreDefaultBackground);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    image1_->setContextMenuPolicy(Qt::ActionsContextMenu);
    ribbon_->setContextMenuPolicy(Qt::PreventContextMenu);
}

void Tfrmmain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring from the task bar is no new showing.
    if (!event->spontaneous()) onShow();
}

void Tfrmmain::onShow()
{
    MessageService& messages = app_.platform().messages;
    guarded(messages, [this] {
        const std::optional<QImage> picture = Background(app_.db(), app_.programDir()).pictureAtShow();
        if (picture) showPicture(*picture);
    });
    guarded(messages, [this] { applyAutoBackupDefaults(app_.db(), app_.programDir()); });
    // After show() has put the window on the screen: a modal window opened from inside the
    // show event would stand over a main window that was never drawn.
    QMetaObject::invokeMethod(
            this, [this] { runStartupReminders(); }, Qt::QueuedConnection);
}

void Tfrmmain::runStartupReminders()
{
    // The reminders of payments, notes, cheques, maintenance and stock.
    if (reminders_) reminders_();
}

void Tfrmmain::showPicture(const QImage& picture)
{
    // A null picture shows none; the area keeps its place and its popup menu.
    image1_->setPicture(picture);
}

void Tfrmmain::changeBackground()
{
    Platform& platform = app_.platform();
    const QString file = platform.dialogs.openPicture(QStringLiteral("Arka Plan Resmi Seç"), app_.programDir());
    if (file.isEmpty()) return;
    guarded(platform.messages, [&] {
        const std::optional<QImage> picture = Background(app_.db(), app_.programDir()).change(file);
        if (!picture) {
            platform.messages.warning(QStringLiteral("Seçilen dosya resim olarak açılamadı."), QStringLiteral("Uyarı"));
            return;
        }
        showPicture(*picture);
    });
}

void Tfrmmain::removeBackground()
{
    guarded(app_.platform().messages, [this] {
        Background(app_.db(), app_.programDir()).remove();
        showPicture(QImage());
    });
}

void Tfrmmain::restoreDefaultBackground()
{
    guarded(app_.platform().messages, [this] { showPicture(Background(app_.db(), app_.programDir()).useDefault()); });
}

void Tfrmmain::backupOrRestore()
{
    // saklavan works on a closed data file: the program ends once it has started it, or
    // offered to download it when it is missing.
    HelperPrograms programs(app_.programDir(), app_.platform());
    const QString backup = QString::fromLatin1(HelperPrograms::Backup);
    if (!programs.start(backup)) {
        if (!missingBackup_) {
            programs.startOrTell(backup);
            return;
        }
        missingBackup_();
    }
    close();
}

void Tfrmmain::startSupportTool(const char* name)
{
    HelperPrograms(app_.programDir(), app_.platform()).startOrTell(QString::fromLatin1(name));
}

void Tfrmmain::closeEvent(QCloseEvent* event)
{
    CloseRequest(app_).run();
    event->accept();
    app_.endProgram();
}

} // namespace kv
