#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kv {

class AppContext;

// The note printed at the foot of the work order report.
class Tfrmaciklamaayarla : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaciklamaayarla(AppContext& app);

    // The box holds this until a note is stored.
    static QString defaultNote();

    // Puts the stored note into the box; showing the window does it unless it was called
    // since the window was last hidden.
    void prepare();
    // "Kaydet": stores the note, or removes it when the box is empty; the window stays open.
    void save();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& app_;
    bool prepared_ = false;
    QPlainTextEdit* note_;
};

} // namespace kv
