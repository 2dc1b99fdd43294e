#pragma once

#include "base/db/ServerAddress.h"
#include "base/install/BooksMove.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class AppContext;
struct ServerEntry;

// The "Sunucu" page of the settings window: the PostgreSQL server the books may be kept on
// (karvola.ini, [Sunucu]), "Bağlantıyı Dene", and the move of the books to the server or
// back to the data file. After a move the program starts again on the other side.
class ServerPage : public QWidget {
    Q_OBJECT
public:
    explicit ServerPage(AppContext& app, QWidget* parent = nullptr);

    // Reads the installation's settings into the boxes; the password box stays empty.
    void load();
    // Ends this run and starts the program again, after a move.
    void setRestart(std::function<void()> restart) { restart_ = std::move(restart); }
    // "Tamam": writes the details, on the side the installation works on now. False, with a
    // message told and the box at fault given the cursor, when they cannot be kept.
    bool save();
    // A typed password is not kept while the window is away.
    void clearPassword();

private:
    ServerEntry entry() const;
    // The address the boxes name, or nothing after the problem was told.
    std::optional<db::ServerAddress> checkedAddress(const QString& title);
    void tryConnection();
    void moveToServer();
    void moveToFile();
    using Move = std::function<BooksMove::Outcome(BooksMove&, const BooksMove::Progress&)>;
    // Asks (No by default), moves with the progress display, tells the outcome and, once
    // the books have moved, starts the program again.
    void moveBooks(const QString& question, const QString& working, const Move& move);
    void chooseCertificate();
    void showSide();
    void restart();

    AppContext& app_;
    std::function<void()> restart_;
    db::ServerAddress stored_;
    bool onServer_ = false;

    QLabel* side_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* database_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QComboBox* tls_ = nullptr;
    QLineEdit* certificate_ = nullptr;
    QPushButton* tryButton_ = nullptr;
    QPushButton* toServer_ = nullptr;
    QPushButton* toFile_ = nullptr;
};

} // namespace kv
