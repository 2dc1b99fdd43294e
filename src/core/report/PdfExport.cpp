/*
 * Writes a whole document to a PDF file by running paintPages over a QPdfWriter, and reports a
 * failure through the optional error text.
 */
#include "core/report/Export.h"
#include "core/report/HeapHold.h"
#include "core/report/PagePainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace kv::report {

bool writePdf(const Document& doc, const QString& path, QString* error)
{
    {
        // QPdfWriter says nothing about a file it cannot open; ask first.
        QFile probe(path);
        // Opening for writing creates or empties the file. The probe closes at the end of this
        // block, before the writer opens the same path.
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error) *error = saveFailure(path);
            return false;
        }
    }
    const HeapHold hold;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Karvola"));
    writer.setPageLayout(pageLayoutOf(doc.pageSetup));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = saveFailure(path);
        return false;
    }
    // 1200 dots per inch give about 47.2 pixels per millimetre.
    paintPages(painter, doc, writer.resolution() / 25.4, 0, doc.pageCount() - 1, [&] { writer.newPage(); });
    if (!painter.end()) {
        if (error) *error = saveFailure(path);
        return false;
    }
    return true;
}

} // namespace kv::report
