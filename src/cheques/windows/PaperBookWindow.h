#pragma once

#include "cheques/papers/PaperList.h"
#include "cheques/windows/PaperListModel.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace kv {

class AppContext;
class PaperPickTarget;
class PaperReports;

// What the cheque book and the note book share: the filters, the list with its totals,
// the pick modes and the buttons below the grid. Shown modally; the first date picker
// goes to today minus three months and the second to today plus three on every showing,
// the other filters keep what they held.
class PaperBookWindow : public QDialog {
    Q_OBJECT
public:
    ~PaperBookWindow() override;

    PaperList& list() { return list_; }
    PaperListModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }

    // The mode for this one opening ("Tahsilat", "Ödeme" or empty) and who gets the pick.
    void setGelen(const QString& gelen, PaperPickTarget* target = nullptr);
    const QString& gelen() const { return gelen_; }
    // The opener's kind filter ("Alınan Çekler", …).
    void setKindFilter(const QString& choice);

    // The key of the grid's current row, 0 when none.
    qint64 currentKimlik() const;
    // Puts the grid's cursor on the row with this key.
    void selectKimlik(qint64 kimlik);

    // Reads the list under the filters and shows it with its totals.
    void refresh();
    // "Listeyi Yazdır".
    void printList();

protected:
    PaperBookWindow(AppContext& app, const PaperTable& table, QList<PaperColumn> columns, PaperReports& reports,
                    QWidget* parent);

    QPushButton* addButton(const char* name, const QString& caption);
    // Runs an action; a data-layer failure shows its message.
    bool run(const std::function<void()>& action);
    // Asks the delete question and deletes the current row.
    void deleteCurrent(const QString& question);
    void deleteAll(const QString& first, const QString& second);
    void setCurrentState(const QString& durum);
    // The double click: the current row handed over by the mode; nothing without one.
    virtual void pick() = 0;
    virtual void prepareMenu(QMenu& menu) = 0;
    QMenu* menu() const { return menu_; }
    QAction* menuItem(const char* name, const QString& text, std::function<void()> action);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void handOver(const struct PickedPaper& paper);

    AppContext& app_;
    PaperReports& reports_;

private:
    void buildFilters();
    PaperFilter filter() const;
    void showTotals();

    PaperList list_;
    PaperListModel* model_;
    QString gelen_;
    PaperPickTarget* target_ = nullptr;

    QCheckBox* byDate_ = nullptr;
    QDateEdit* ilkTarih_ = nullptr;
    QDateEdit* sonTarih_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* state_ = nullptr;
    QComboBox* searchOption_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* grid_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QLineEdit* alinan_ = nullptr;
    QLineEdit* verilen_ = nullptr;
    QMenu* menu_ = nullptr;
    bool showing_ = false;
};

} // namespace kv
