#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;

namespace kv {

class AccountBook;
class AppContext;
class MovementChoice;
class TaxNoteControls;

namespace report {
class PreviewWindow;
}

// "Hesap Defteri Rapor Yazdırma": the choices of the account book's statement, which it
// prints for the book's customer before closing.
class Tfrmekstre_ayarla : public QDialog {
    Q_OBJECT
public:
    Tfrmekstre_ayarla(AppContext& app, AccountBook& book, QWidget* parent = nullptr);
    ~Tfrmekstre_ayarla() override;

    // The statement's preview ("Tfrmrapor"), created on first use.
    report::PreviewWindow& preview();
    // "Raporla": the statement in the preview; the window closes.
    void report();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& app_;
    AccountBook& book_;
    MovementChoice* movements_;
    QCheckBox* tarih_;
    QDateEdit* ilk_;
    QDateEdit* son_;
    QCheckBox* sikayet_;
    std::unique_ptr<TaxNoteControls> tax_;
    report::PreviewWindow* preview_ = nullptr;
};

} // namespace kv
