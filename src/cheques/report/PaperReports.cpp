#include "report/PaperReports.h"

#include "app/AppContext.h"
#include "papers/Note.h"
#include "papers/PaperList.h"
#include "platform/Platform.h"
#include "report/NoteForm.h"
#include "report/PaperListReport.h"
#include "report/PreviewWindow.h"
#include "report/ReportData.h"

namespace kv {

PaperReports::PaperReports(AppContext& app) : app_(app) {}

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
    auto rows = list.isOpen() ? paperListData(table, list.rows()) : std::make_shared<report::TableData>();
    preview().preview(paperListReport(table, alinanText, verilenText), rows);
    preview().showMaximized();
}

bool PaperReports::printNote(const Note& note)
{
    const std::optional<NoteFormFields> fields = noteFormFields(note);
    if (!fields) {
        app_.platform().messages.warning(QStringLiteral("Senedin tutarı yazıya çevrilemiyor. Lütfen tutarı düzeltiniz."),
                                         QStringLiteral("Uyarı"));
        return false;
    }
    preview().preview(noteFormReport(*fields), std::make_shared<report::NoData>());
    preview().showMaximized();
    return true;
}

} // namespace kv
