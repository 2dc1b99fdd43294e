#pragma once

#include "base/format/Money.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace kv {

class AppContext;

namespace report {
class PreviewWindow;
}

// "Borçlu Listesi Yazdır": the debtor list of every customer or of one group, with or
// without the customers who owe nothing. The window stays open after "Raporla".
class Tfrmdetaysecim : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmdetaysecim(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmdetaysecim() override;

    // The debtor list's preview ("Tfrmdetay"), created on first use; the special list of
    // the reports shows its own rows in it too.
    report::PreviewWindow& preview();
    void report();

    Money toplamborc() const { return toplamborc_; }
    Money toplamtahsilat() const { return toplamtahsilat_; }
    Money bakiye() const { return bakiye_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& app_;
    QRadioButton* tumu_;
    QRadioButton* grup_;
    QComboBox* gruplar_;
    QCheckBox* borcuOlmayanlar_;
    std::unique_ptr<report::PreviewWindow> preview_;
    Money toplamborc_;
    Money toplamtahsilat_;
    Money bakiye_;
};

} // namespace kv
