#pragma once

#include <QDialog>
#include <memory>

namespace upd {
class Cancel;
}

namespace kv {

struct Platform;

// While karvola waits for the maker's server: the wait cursor at first and, when the answer
// takes more than a moment, a small window with a moving bar and "İptal", so that a server
// that does not answer is left at the user's word rather than after the idle time.
class ServerWait : public QDialog {
    Q_OBJECT
public:
    static constexpr int appearAfterMs = 700;

    ServerWait(Platform& platform, std::shared_ptr<upd::Cancel> cancel, const QString& text);
    ~ServerWait() override;

public slots:
    // "İptal", Esc and the close box end the wait.
    void reject() override;

private:
    void appear();

    std::shared_ptr<upd::Cancel> cancel_;
    bool cursor_ = true;
};

} // namespace kv
