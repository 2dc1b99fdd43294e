/*
 * Turns exported PDF, XLSX, RTF and DOCX files back into text or cells that a test can compare
 * with what was laid out. The PDF readers hand on the output of an external tool, the two office
 * readers stream through XML members taken from the zip, and RTF goes through a small hand-written
 * scanner. Calls share no state. A file that can't be read gives an empty result rather than an
 * error, so callers must look for content they expect.
 */
#include "ReadBack.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <zip.h>

namespace kv::test {

namespace {

// Waits up to 60 seconds. A program that can't start, runs too long or exits with a non-zero code
// gives a null string, which looks the same as a run without output.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& path)
{
    // The last "-" sends the text to standard output, where run() collects it; UTF-8 has to match
    // the decoding there.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

QString pdfFonts(const QString& path)
{
    return run(QStringLiteral("pdffonts"), {path});
}

QByteArray zipEntry(const QString& path, const QString& name)
{
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive) return {};
    QByteArray out;
    zip_stat_t stat;
    const QByteArray member = name.toUtf8();
    if (zip_stat(archive, member.constData(), 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, member.constData(), 0);
        if (file) {
            // The buffer gets the unpacked size first and is then cut to what was really read; a
            // negative count, meaning a read error, leaves it empty.
            out.resize(static_cast<qsizetype>(stat.size));
            const zip_int64_t read = zip_fread(file, out.data(), stat.size);
            out.resize(read < 0 ? 0 : static_cast<qsizetype>(read));
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return out;
}

QMap<QString, XlsxCell> xlsxCells(const QString& path)
{
    // Shared strings have to be read before the sheet, because its cells hold only an index into
    // this list.
    QStringList shared;
    QXmlStreamReader strings(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!strings.atEnd()) {
        strings.readNext();
        // One entry may be split over several t elements: pieces "A" and "B" become "AB". The
        // entry is added at its end tag even when empty, so later indexes don't shift.
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            current.clear();
        else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            current += strings.readElementText();
        else if (strings.isEndElement() && strings.name() == QLatin1String("si"))
            shared << current;
    }

    QMap<QString, XlsxCell> cells;
    QXmlStreamReader sheet(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    XlsxCell cell;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
            // Starts afresh so that no text, number flag or style carries over from the previous
            // cell.
            cell = XlsxCell();
            cell.style = sheet.attributes().value(QLatin1String("s")).toInt();
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            // Type "s" means v is an index: 3 picks the fourth shared string, and an index out of
            // range gives an empty text.
            if (type == QLatin1String("s"))
                cell.text = shared.value(v.toInt());
            else {
                cell.text = v;
                cell.number = type.isEmpty() || type == QLatin1String("n");
            }
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("t")) {
            cell.text = sheet.readElementText();
        } else if (sheet.isEndElement() && sheet.name() == QLatin1String("c")) {
            cells.insert(ref, cell);
        }
    }
    return cells;
}

QString rtfText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray rtf = file.readAll();
    QString out;
    int skipDepth = -1; // inside a destination group that holds no text
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            // Remembers the depth at which skipping began. In {\rtf1{\fonttbl{\f0 X;}}Y} it is 2;
            // closing the inner group at depth 3 changes nothing, closing depth 2 ends the skip,
            // and Y is kept.
            if (skipDepth < 0 &&
                (rtf.mid(i + 1, 8) == "\\fonttbl" || rtf.mid(i + 1, 5) == "\\info" || rtf.mid(i + 1, 2) == "\\*"))
                skipDepth = depth;
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth) skipDepth = -1;
            --depth;
            continue;
        }
        // Must come before the control words: an escaped brace would otherwise count as a group
        // and upset the depth.
        if (c == '\\' && i + 1 < rtf.size() && QByteArray("\\{}").contains(rtf[i + 1])) {
            if (skipDepth < 0) out += QLatin1Char(rtf[i + 1]);
            ++i;
            continue;
        }
        if (c == '\\') {
            qsizetype j = i + 1;
            QByteArray word;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) word += rtf[j++];
            QByteArray number;
            if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
                number += rtf[j++];
                while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) number += rtf[j++];
            }
            // A single space after a control word ends the word and is no part of the text.
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            if (skipDepth < 0) {
                if (word == "u") {
                    // RTF writes the code as a signed 16-bit number, so values above 32767 arrive
                    // negative: -10179 becomes 55357.
                    const int n = number.toInt();
                    out += QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n));
                    ++j; // the one-character fallback
                } else if (word == "tab") {
                    out += QLatin1Char('\t');
                } else if (word == "par") {
                    out += QLatin1Char('\n');
                }
            }
            i = j - 1;
            continue;
        }
        if (c == '\n' || c == '\r') continue;
        if (skipDepth < 0) out += QLatin1Char(c);
    }
    return out;
}

QString docxText(const QString& path)
{
    QXmlStreamReader xml(zipEntry(path, QStringLiteral("word/document.xml")));
    QString out;
    // Tab stops in paragraph properties are tab elements too; only those inside a run stand for a
    // typed tab.
    bool inRun = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("r"))
            inRun = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("r"))
            inRun = false;
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            out += xml.readElementText();
        else if (inRun && xml.isStartElement() && xml.name() == QLatin1String("tab"))
            out += QLatin1Char('\t');
        else if (xml.isEndElement() && xml.name() == QLatin1String("p"))
            out += QLatin1Char('\n');
    }
    return out;
}

} // namespace kv::test
