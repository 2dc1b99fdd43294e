#pragma once

#include <QString>
#include <QStringList>

class QDialog;

namespace kv {

// Starts a program or opens a document by file name, as the shell's "open" does.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool open(const QString& filePath) = 0;
    // Starts a program with arguments, not waiting for it.
    virtual bool run(const QString& program, const QStringList& arguments) = 0;
};

// Plays a sound file without waiting; a missing file plays nothing.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void play(const QString& filePath) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

// Shows a window modally. Tests replace it so that no test ever blocks on a modal window.
class ModalPresenter {
public:
    virtual ~ModalPresenter() = default;
    // Returns the dialog's result code.
    virtual int exec(QDialog& dialog) = 0;
};

} // namespace kv
