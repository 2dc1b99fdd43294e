/*
 * Declares the Qt and system versions of the service interfaces, and the owner that holds one of
 * each and hands them out together as a Services bundle.
 */
#pragma once

#include "backup/platform/Services.h"

namespace sk {

// The using line keeps the base class's four-argument show visible; the override below would
// otherwise hide it.
class QtMessageService final : public MessageService {
public:
    using MessageService::show;
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                   MsgAnswer defaultButton) override;
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(const QString& title, const QString& filter, const QString& startDir) override;
    QString saveFile(const QString& title, const QString& filter, const QString& startDir) override;
};

class SystemClock final : public Clock {
public:
    QDate today() const override;
};

class QtModalPresenter final : public ModalPresenter {
public:
    int exec(QDialog& dialog) override;
};

class SystemFileMover final : public FileMover {
public:
    durable::Moved move(const QString& from, const QString& to) override;
};

class QtSecretPrompt final : public SecretPrompt {
public:
    bool ask(const QString& text, const QString& title, QString& answer) override;
};

// Owns one of each real service; the places of temporary files are kept in placesFile.
class RealServices {
public:
    explicit RealServices(const QString& placesFile);
    // The bundle refers to the members below, so this object must outlive whatever uses it.
    Services& services() { return services_; }

private:
    QtMessageService messages_;
    QtFileDialogs dialogs_;
    SystemClock clock_;
    QtModalPresenter modal_;
    SystemFileMover mover_;
    QtSecretPrompt secrets_;
    RememberedPlaces places_;
    // Declared last, so that it is built after the objects it refers to and goes before them.
    Services services_;
};

} // namespace sk
