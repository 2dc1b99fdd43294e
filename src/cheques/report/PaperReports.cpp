/*
 * Shows the cheque list, the note list and the single note in one preview window, made at first
 * use and kept for later prints. Each print builds a report with its data, hands both to the
 * window and maximises it. A note whose amount cannot be written in words ends in a warning before
 * the window is touched.
 */
#include "cheques/report/PaperReports.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "base/report/ReportData.h"
#include "cheques/papers/Note.h"
#include "cheques/papers/PaperList.h"
#include "cheques/report/NoteForm.h"
#include "cheques/report/PaperListReport.h"
#include "core/report/PreviewWindow.h"

namespace kv {

PaperReports::PaperReports(AppContext& app) : app_(app) { }

// Defined here because the header only declares PreviewWindow, and unique_ptr needs the whole type
// to delete it.
PaperReports::~PaperReports() = default;

report::PreviewWindow& PaperReports::preview()
{
    if (!preview_) {
        report::previewIn(preview_, app_.platform(), QStringLiteral("Tfrmsenetrapor"));
        preview_->setPrinterWarning(report::PrinterWarning::ChequeLists);
    }
    return *preview_;
}

void PaperReports::printList(PaperList& list, const QString& alinanText, const QString& verilenText)
{
    const PaperTable& table = list.table();
    // A list that is not open still previews, with no rows.
    auto rows = list.isOpen() ? paperListData(table, *list.readAll()) : std::make_shared<report::TableData>();
    preview().preview(paperListReport(table, alinanText, verilenText), rows);
    preview().showMaximized();
}

bool PaperReports::printNote(const Note& note)
{
    const std::optional<NoteFormFields> fields = noteFormFields(note);
    if (!fields) {
        app_.platform().messages.warning(
                QStringLiteral("Senedin tutarı yazıya çevrilemiyor. Lütfen tutarı düzeltiniz."),
                QStringLiteral("Uyarı"));
        return false;
    }
    preview().preview(noteFormReport(*fields), std::make_shared<report::NoData>());
    preview().showMaximized();
    return true;
}

} // namespace kv
