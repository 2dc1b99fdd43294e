/*
 * Turns a laid-out document into an RTF file. The head gives the font table, the title and the
 * paper in twips; then paragraphsOf supplies each page's paragraphs in page order, and every run
 * carries its own character formatting. All text passes through escape, so the output stays ASCII.
 * The bytes go to a QSaveFile, which puts the new file in place only when commit succeeds.
 */
#include "core/report/Export.h"
#include "core/report/TextFlow.h"

#include <QSaveFile>

namespace kv::report {

namespace {

// RTF is 7-bit: everything past ASCII goes out as \uN? (N a signed 16-bit number).
QByteArray escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t' || u == '\n' || u == '\r') {
            out += ' ';
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return out;
}

QByteArray runOf(const Document& doc, const FlowRun& run)
{
    const TextStyle& style = doc.styles[run.style];
    // \fs counts half points, so 10.5 pt becomes \fs21. The braces keep bold, italic and underline
    // from reaching the next run.
    QByteArray out = "{\\fs" + QByteArray::number(qRound(style.pointSize * 2));
    if (style.bold) out += "\\b";
    if (style.italic) out += "\\i";
    if (style.underline) out += "\\ul";
    // This space ends the last control word and is not printed. Without it a text "12" after \fs20
    // would read as \fs2012.
    out += ' ';
    if (run.tabBefore) out += "\\tab ";
    return out + escape(run.text) + '}';
}

QByteArray paragraphOf(const Document& doc, const FlowParagraph& paragraph)
{
    // \pard drops the previous paragraph's tab stops and \plain its character formatting;
    // otherwise both would carry over.
    QByteArray out = "\\pard\\plain\\f0";
    if (paragraph.pageBreakBefore) out += "\\pagebb";
    // A negative \sl makes the line height exact, so the reader's own font metrics cannot stretch
    // the line.
    out += "\\sb" + QByteArray::number(paragraph.spaceBefore) + "\\sa0\\sl-" + QByteArray::number(paragraph.height) +
           "\\slmult0";
    for (const FlowTab& tab : paragraph.tabs) {
        // The alignment keyword has to come before the \tx it applies to; a left stop needs none.
        if (tab.align == Qt::AlignRight)
            out += "\\tqr";
        else if (tab.align == Qt::AlignHCenter)
            out += "\\tqc";
        out += "\\tx" + QByteArray::number(tab.position);
    }
    out += ' ';
    for (const FlowRun& run : paragraph.runs) out += runOf(doc, run);
    return out + "\\par\n";
}

} // namespace

bool writeRtf(const Document& doc, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = saveFailure(path);
        return false;
    }
    const PageSetup& page = doc.pageSetup;
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n"
                      "{\\fonttbl{\\f0\\fswiss\\fcharset162 DejaVu Sans;}}\n"
                      "{\\info{\\title " +
                      escape(doc.title) + "}}\n";
    head += "\\paperw" + QByteArray::number(toTwips(page.width())) + "\\paperh" +
            QByteArray::number(toTwips(page.height())) + "\\margl" + QByteArray::number(toTwips(page.left())) +
            "\\margr" + QByteArray::number(toTwips(page.right())) + "\\margt" +
            QByteArray::number(toTwips(page.top())) + "\\margb" + QByteArray::number(toTwips(page.bottom()));
    if (page.landscape()) head += "\\landscape";
    head += "\n";
    file.write(head);
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const FlowParagraph& paragraph : paragraphsOf(doc, p)) file.write(paragraphOf(doc, paragraph));
    file.write("}\n");
    // The writes above go unchecked because QSaveFile remembers a failed one and commit then
    // returns false.
    if (!file.commit()) {
        if (error) *error = saveFailure(path);
        return false;
    }
    return true;
}

} // namespace kv::report
