#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace kv::test {

// Reads exported files back the way another program would.

// The text of a PDF as pdftotext gives it; empty when the tool fails.
QString pdfText(const QString& path);
// pdffonts' table of the fonts a PDF uses.
QString pdfFonts(const QString& path);

// One member of a zip package; empty when missing.
QByteArray zipEntry(const QString& path, const QString& name);

struct XlsxCell {
    QString text; // shared or inline string, or the number as written
    bool number = false;
    int style = 0;
};
// The cells of the first worksheet by reference ("A1").
QMap<QString, XlsxCell> xlsxCells(const QString& path);

// The text of an RTF file with its \uN? escapes decoded; tabs as '\t', paragraphs as '\n'.
QString rtfText(const QString& path);

// The text of word/document.xml: runs' text, tabs as '\t', paragraphs as '\n'.
QString docxText(const QString& path);

} // namespace kv::test
