/*
 * Declares the Qt-backed service classes and RealPlatform, which holds one of each and offers them
 * as a single Platform of references. Windows work against the abstract services and need not know
 * these classes. The RealPlatform object must outlive everything that was given its platform().
 */
#pragma once

#include "base/platform/Platform.h"

#include <memory>

// A forward declaration is enough for the unique_ptr below and keeps the sound header out of this
// one.
class QSoundEffect;

namespace kv {

// Declaring show here would hide the base class's other overloads of that name; the using line
// keeps them callable on this type.
class QtMessageService final : public MessageService {
public:
    using MessageService::show;
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                   MsgAnswer defaultButton) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value,
                                 bool masked) override;
};

class QtDialogService final : public DialogService {
public:
    QString openFile(const QString& title, const QString& filter, const QString& startDir) override;
    QString saveFile(const QString& title, const QString& filter, const QString& startPath,
                     QString* selectedFilter) override;
    QString openPicture(const QString& title, const QString& startDir) override;
    QString chooseFolder(const QString& title, const QString& startDir) override;
};

class QtPrinterService final : public PrinterService {
public:
    QStringList printers() const override;
    bool choosePrinter(QPrinter& printer, QWidget* parent) override;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<Timer> createTimer(std::function<void()> onTick) override;
    void singleShot(int ms, QObject* context, std::function<void()> action) override;
    void wait(int ms) override;
};

class QtProgramLauncher final : public ProgramLauncher {
public:
    bool open(const QString& filePath) override;
    bool run(const QString& program, const QStringList& arguments) override;
};

class QtSoundService final : public SoundService {
public:
    QtSoundService();
    // Declared so that it can be defined where QSoundEffect is complete.
    ~QtSoundService() override;
    void play(const QString& filePath) override;

private:
    // Null until the first existing file is played.
    std::unique_ptr<QSoundEffect> effect_;
};

class QtClipboardService final : public ClipboardService {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

class QtModalPresenter final : public ModalPresenter {
public:
    int exec(QDialog& dialog) override;
};

// Owns one of each real service.
class RealPlatform {
public:
    RealPlatform();
    // The reference is valid only as long as this object.
    Platform& platform() { return platform_; }

private:
    QtMessageService messages_;
    QtDialogService dialogs_;
    QtPrinterService printers_;
    SystemClock clock_;
    QtProgramLauncher launcher_;
    QtSoundService sound_;
    QtClipboardService clipboard_;
    QtModalPresenter modal_;
    // Declared after the services it refers to, as members are built in this order.
    Platform platform_;
};

} // namespace kv
