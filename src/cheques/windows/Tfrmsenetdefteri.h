#pragma once

#include "cheques/windows/PaperBookWindow.h"

namespace kv {

class Tfrmsenetekle;
struct Note;

// "Senet Defteri": the promissory notes received and issued under the filters, with their
// totals; entry, series, change, states, deletion, the printed note and the list.
class Tfrmsenetdefteri : public PaperBookWindow {
    Q_OBJECT
public:
    Tfrmsenetdefteri(AppContext& app, PaperReports& reports, QWidget* parent = nullptr);
    ~Tfrmsenetdefteri() override;

    Tfrmsenetekle& entryWindow();
    Note currentNote();
    // "Seçili Senedi Yazdır".
    void printCurrent();

protected:
    void pick() override;
    void prepareMenu(QMenu& menu) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void correct();
    void deleteAllNotes();

    Tfrmsenetekle* entry_ = nullptr;
};

} // namespace kv
