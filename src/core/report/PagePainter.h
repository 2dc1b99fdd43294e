#pragma once

#include "core/report/Document.h"

#include <QPageLayout>
#include <QPointF>
#include <functional>

class QPainter;
class QPrinter;

namespace kv::report {

// Paints one laid-out page. pxPerMm is the device's pixels per millimetre and origin the
// device position of the paper's top-left corner, so one page paints alike on the screen,
// the printer and the PDF writer.
void paintPage(QPainter& painter, const Document& doc, int page, double pxPerMm, QPointF origin = {});
// Paints pages first to last (0-based) from the paper's corner, calling nextPage between
// them: a file or a printer. The fonts are made once for all of them.
void paintPages(QPainter& painter, const Document& doc, double pxPerMm, int first, int last,
                const std::function<void()>& nextPage);

// The paper of a report as Qt's printers and PDF writers take it, without margins (the
// layout already holds them).
QPageLayout pageLayoutOf(const PageSetup& page);

// Prints every page, or the range chosen in the print dialog. False when the printer
// cannot be started.
bool printDocument(QPrinter& printer, const Document& doc);

} // namespace kv::report
