#pragma once

#include <QDialog>
#include <functional>

class QBoxLayout;
class QLineEdit;

namespace kv {

class AmountBox;
class AppContext;
class StatusClock;

// What the cheque and note entry windows share: a new paper (the window stays open for the
// next one) or the change of the book's current paper (one opening), the status bar with
// its clock, F5 and Esc, the company's name for the party the workshop is, and the checks
// every paper's boxes go through before it is stored.
class PaperEntryWindow : public QDialog {
    Q_OBJECT
public:
    ~PaperEntryWindow() override;

    // Called with the key of the (last) paper stored, so that the book reads its list again.
    void setOnSaved(std::function<void(qint64)> onSaved) { onSaved_ = std::move(onSaved); }
    bool correcting() const { return editing_ != 0; }
    // "Kaydet" / F5.
    virtual void save() = 0;

protected:
    PaperEntryWindow(AppContext& app, const char* name, const QString& title, QWidget* parent);
    // Keys and border, once the boxes are built.
    void finish();
    // The status bar under layout: "Kaydet-F5", "Kapat-ESC", the date and the clock.
    void addStatusBar(QBoxLayout* layout);
    // Shown modally; a change lasts for this one opening, however it ended.
    int showModal();
    QString companyName();
    // A box that must not be left empty: told and focused when it is.
    bool filled(QLineEdit* box, const QString& message);
    // The amount: told when empty or not a number.
    bool amountValid(AmountBox* box);
    void saved(qint64 kimlik);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    AppContext& app_;
    qint64 editing_ = 0;

private:
    std::function<void(qint64)> onSaved_;
    StatusClock* status_ = nullptr;
};

} // namespace kv
