#pragma once

#include <QString>
#include <memory>

namespace kv::report {
class PreviewWindow;
}

namespace kv {

class AppContext;
class PaperList;
struct Note;

// The print form of the cheque and note books: the cheque list, the note list and the
// printed note, each previewed in the one preview window it keeps. Only printing from the
// preview needs a printer.
class PaperReports {
public:
    explicit PaperReports(AppContext& app);
    ~PaperReports();

    report::PreviewWindow& preview();

    // The list as the book shows it, with the two total lines as the boxes read.
    void printList(PaperList& list, const QString& alinanText, const QString& verilenText);
    // One note on the note form; an amount that cannot be written out is refused.
    bool printNote(const Note& note);

private:
    AppContext& app_;
    std::unique_ptr<report::PreviewWindow> preview_;
};

} // namespace kv
