#pragma once

#include <memory>

#include "core/report/Document.h"
#include "core/report/Export.h"
#include "core/report/PrinterCheck.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kv {
struct Platform;
}

namespace kv::report {

class LayoutRun;
class PageView;

// The print preview: page navigation, zoom, printing through the platform's print dialog
// and saving as PDF, Excel, RTF or Word, the format chosen in the save dialog.
// Create it once and reuse it; each preview() replaces the shown report.
class PreviewWindow final : public QWidget {
    Q_OBJECT
public:
    enum class Zoom { FitPage, FitWidth, Percent };

    explicit PreviewWindow(Platform& platform, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Lays the report out over its rows, printed "now" by the platform's clock, and shows its
    // first page at once; the other pages follow a few at a time between the window's events.
    // The window is not shown: the caller shows it (maximised, as a rule).
    void preview(const Report& report, std::shared_ptr<const ReportData> rows);
    void setDocument(Document doc);
    // The whole document: the pages not yet laid out are laid out first.
    const Document& document();

    int currentPage() const { return page_; }
    // Every page, laid out first when they are still coming.
    int pageCount();
    void showPage(int page);
    void setZoom(Zoom zoom, int percent = 100);
    Zoom zoom() const { return zoom_; }
    double pixelsPerMm() const;

    // Prints through the print dialog; false when there is no printer, the dialog is
    // cancelled or the printer fails (each told to the user). Only printing needs a
    // printer: the preview and saving work without one.
    bool print();
    // Which no-printer message printing gives (the caller's own).
    void setPrinterWarning(PrinterWarning warning) { printerWarning_ = warning; }
    // Asks for a file and saves in the format chosen; the path written, or empty.
    QString save();
    bool saveAs(const QString& path, ExportFormat format);

signals:
    void pageChanged(int page);
    // The preview was closed and has let its report go: callers release what they opened
    // for it.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button(const QString& name, const QString& caption);
    void buildZoomBox();
    void applyZoom();
    void refreshControls();
    void showFirstPage();
    int laidOutPages() const;
    void layOutUntil(int pages);
    void finishLayout();
    void continueLayoutLater();
    void release();

    Platform& platform_;
    Document doc_;
    std::unique_ptr<LayoutRun> run_; // while pages are still coming
    int runNumber_ = 0; // tells a stale continuation from the current one
    int page_ = 0;
    Zoom zoom_ = Zoom::FitWidth;
    int percent_ = 100;
    PrinterWarning printerWarning_ = PrinterWarning::Report;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

// The preview of a report window, made on first use in slot: named for the window it stands
// for, and modal over the application, as it opens over modal windows. Every preview is made
// here or made modal the same way: one that is not stays blocked under the modal window that
// opened it.
PreviewWindow& previewIn(std::unique_ptr<PreviewWindow>& slot, Platform& platform, const QString& name);

} // namespace kv::report
