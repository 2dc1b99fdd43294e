#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QRadioButton;
class QTableView;

namespace kv {

class AppContext;
class RowsModel;

// "Satış Sorgusu": the customers' sales of a period, of every product or of one, in a grid.
class Tfrmsatissorgusu : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsatissorgusu(AppContext& app, QWidget* parent = nullptr);

    RowsModel& results() { return *model_; }
    void query();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& app_;
    QDateEdit* ilk_;
    QDateEdit* son_;
    QComboBox* urun_;
    QRadioButton* defter_;
    QRadioButton* detay_;
    RowsModel* model_;
    QTableView* grid_;
};

} // namespace kv
