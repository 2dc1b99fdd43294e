#pragma once

#include <QDialog>

class QBoxLayout;
class QFormLayout;
class QPushButton;

namespace kv {

class AppContext;
class EntryKeys;
class StatusClock;

// What the add and correction windows share: Enter, Up and Down move between the fields
// wherever the focus is (so memos take no line breaks from Enter), and a status bar with
// "Kaydet-F5", "Kapat-ESC", the date and a clock that runs while the window is shown.
class RecordWindow : public QDialog {
    Q_OBJECT
public:
    ~RecordWindow() override;

protected:
    RecordWindow(AppContext& app, QWidget* parent);

    QPushButton* button(const char* name, const QString& caption);
    // The two columns of fields side by side, each kept at the top.
    void addColumns(QBoxLayout* layout, QFormLayout* left, QFormLayout* right);
    void addStatusBar(QBoxLayout* layout);
    EntryKeys& keys() { return *keys_; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    AppContext& app_;

private:
    EntryKeys* keys_;
    StatusClock* status_ = nullptr;
};

} // namespace kv
