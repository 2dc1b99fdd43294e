#pragma once

#include "core/mainwindow/MainAction.h"

#include <QMainWindow>
#include <functional>

class QAction;

namespace kv {

class AppContext;
class BackgroundView;
class EntryKeys;
class Ribbon;

// The main window of the program: the ribbon of the workshop's work over the background
// picture. Closing it (the "Kapat" button, the close box, the backup button) makes the
// day's backup and ends the program.
class Tfrmmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrmmain(AppContext& app);
    ~Tfrmmain() override;

    // What a ribbon button opens; buttons without one stay disabled.
    void setAction(MainAction action, std::function<void()> handler);
    // The reminders the show handler runs last; none until the program gives them.
    void setStartupReminders(std::function<void()> run) { reminders_ = std::move(run); }
    // What "Yedekle veya Geri Yükle" does when saklavan is missing (the download offer); the
    // main window closes after it in every case. Without one, the missing program is told.
    void setMissingBackupProgram(std::function<void()> offer) { missingBackup_ = std::move(offer); }
    // The window sees keys before its controls; actions for F-keys plug in here.
    EntryKeys& keys() { return *keys_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void onShow();
    void runStartupReminders();
    void showPicture(const QImage& picture);
    void changeBackground();
    void removeBackground();
    void restoreDefaultBackground();
    void backupOrRestore();
    void startSupportTool(const char* name);

    AppContext& app_;
    Ribbon* ribbon_;
    BackgroundView* image1_;
    EntryKeys* keys_;
    std::function<void()> reminders_;
    std::function<void()> missingBackup_;
};

} // namespace kv
