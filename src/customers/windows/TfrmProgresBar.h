#pragma once

#include "customers/accountbook/RecomputeProgress.h"

#include <QDialog>

class QProgressBar;

namespace kv {

// The progress window of a long running-balance walk: no border, no caption, centred on
// the screen, only a bar with one step per row.
class TfrmProgresBar : public QDialog, public RecomputeProgress {
    Q_OBJECT
public:
    explicit TfrmProgresBar(QWidget* parent = nullptr);

    void begin(int rows) override;
    void advance() override;
    void end() override;

    QProgressBar* bar() const { return bar_; }

private:
    QProgressBar* bar_;
};

} // namespace kv
