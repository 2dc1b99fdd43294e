/*
 * Saves a laid-out report as a Word file in two stages. The main document part is first streamed
 * as XML into a temporary file, page by page, from the paragraphs that paragraphsOf() gives;
 * libzip then packs that file with two fixed parts into the archive. Fonts and page measurements
 * are written directly from the Document, so the package needs no style sheet part. Once writing
 * has begun, a failed step leaves through one exit that sets the error text and abandons the
 * archive.
 */
#include "core/report/Export.h"
#include "core/report/HeapHold.h"
#include "core/report/TextFlow.h"

#include <QFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <cstring>

#include <zip.h>

namespace kv::report {

namespace {

// Word matches elements by this namespace, not by the prefix; a changed character here makes the
// document unreadable to it.
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

const char* const ContentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";

// Readers find the main part through this relation, so its target must match the entry name given
// to zip_file_add() and the part name in ContentTypes.
const char* const PackageRelations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "</Relationships>";

// XML 1.0 has no room for control characters; a stray one from the data would spoil the file.
QString xmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Tabs pass, but line feeds and carriage returns are dropped with the other control
        // characters, so a run's text comes out as one line. Surrogate halves pass unchanged,
        // which keeps characters beyond 16 bits whole.
        if ((u < 0x20 && u != '\t') || u == 0xFFFE || u == 0xFFFF) continue;
        out += c;
    }
    return out;
}

class DocumentXml {
public:
    // Written to a file rather than a buffer: a long list's text is hundreds of megabytes,
    // and a buffer grown write by write is copied over and over.
    DocumentXml(const Document& doc, QIODevice* out) : doc_(doc), xml_(out) { }

    bool build()
    {
        xml_.writeStartDocument(QStringLiteral("1.0"), true);
        // Declared before the root element is opened, so the declaration lands on the root and the
        // parts below share the prefix "w"; otherwise the writer would make up a prefix of its
        // own.
        xml_.writeNamespace(W, QStringLiteral("w"));
        xml_.writeStartElement(W, QStringLiteral("document"));
        xml_.writeStartElement(W, QStringLiteral("body"));
        for (int page = 0; page < doc_.pageCount(); ++page)
            for (const FlowParagraph& paragraph : paragraphsOf(doc_, page)) writeParagraph(paragraph);
        // The section properties of the whole document have to be the last child of the body.
        writeSection();
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndDocument();
        // The writer remembers a failed write to its device, so one check at the end covers the
        // whole stream.
        return !xml_.hasError();
    }

private:
    void empty(const QString& name, std::initializer_list<std::pair<QString, QString>> attributes = {})
    {
        // The tag stays open until the next element or text is written, which is why attributes
        // can still be added after it.
        xml_.writeEmptyElement(W, name);
        for (const auto& [key, value] : attributes) xml_.writeAttribute(W, key, value);
    }

    void writeParagraph(const FlowParagraph& paragraph)
    {
        xml_.writeStartElement(W, QStringLiteral("p"));
        xml_.writeStartElement(W, QStringLiteral("pPr"));
        // The schema fixes the order inside pPr: page break, widow control, tabs, then spacing. A
        // new property has to go in at its own place.
        if (paragraph.pageBreakBefore) empty(QStringLiteral("pageBreakBefore"));
        // Widow control is on by default and would let Word move lines to another page than the
        // one they were laid out on.
        empty(QStringLiteral("widowControl"), {{QStringLiteral("val"), QStringLiteral("0")}});
        if (!paragraph.tabs.isEmpty()) {
            xml_.writeStartElement(W, QStringLiteral("tabs"));
            for (const FlowTab& tab : paragraph.tabs) {
                const QString kind = tab.align == Qt::AlignRight     ? QStringLiteral("right")
                                     : tab.align == Qt::AlignHCenter ? QStringLiteral("center")
                                                                     : QStringLiteral("left");
                empty(QStringLiteral("tab"),
                      {{QStringLiteral("val"), kind}, {QStringLiteral("pos"), QString::number(tab.position)}});
            }
            xml_.writeEndElement();
        }
        // Measured in twentieths of a point: a height of 240 is 12 points. "exact" stops Word from
        // stretching the line to suit the font, which would push later text down the page.
        empty(QStringLiteral("spacing"), {{QStringLiteral("before"), QString::number(paragraph.spaceBefore)},
                                          {QStringLiteral("after"), QStringLiteral("0")},
                                          {QStringLiteral("line"), QString::number(paragraph.height)},
                                          {QStringLiteral("lineRule"), QStringLiteral("exact")}});
        xml_.writeEndElement();
        for (const FlowRun& run : paragraph.runs) writeRun(run);
        xml_.writeEndElement();
    }

    void writeRun(const FlowRun& run)
    {
        // run.style must be a valid index into the document's styles; it isn't checked here.
        const TextStyle& style = doc_.styles[run.style];
        const QString font = QStringLiteral("DejaVu Sans");
        // Word counts type size in half points: 9 points is written as 18 and 8.5 as 17.
        const QString size = QString::number(qRound(style.pointSize * 2));
        xml_.writeStartElement(W, QStringLiteral("r"));
        xml_.writeStartElement(W, QStringLiteral("rPr"));
        empty(QStringLiteral("rFonts"),
              {{QStringLiteral("ascii"), font}, {QStringLiteral("hAnsi"), font}, {QStringLiteral("cs"), font}});
        // These too follow a schema order: fonts, bold, italic, sizes, underline.
        if (style.bold) empty(QStringLiteral("b"));
        if (style.italic) empty(QStringLiteral("i"));
        empty(QStringLiteral("sz"), {{QStringLiteral("val"), size}});
        empty(QStringLiteral("szCs"), {{QStringLiteral("val"), size}});
        if (style.underline) empty(QStringLiteral("u"), {{QStringLiteral("val"), QStringLiteral("single")}});
        xml_.writeEndElement();
        // Moves to the paragraph's next tab stop before the text; this is what lines runs up in
        // columns.
        if (run.tabBefore) empty(QStringLiteral("tab"));
        xml_.writeStartElement(W, QStringLiteral("t"));
        // Without this, Word drops spaces at the start and end of the text.
        xml_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml_.writeCharacters(xmlSafe(run.text));
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    void writeSection()
    {
        const PageSetup& page = doc_.pageSetup;
        xml_.writeStartElement(W, QStringLiteral("sectPr"));
        xml_.writeEmptyElement(W, QStringLiteral("pgSz"));
        xml_.writeAttribute(W, QStringLiteral("w"), QString::number(toTwips(page.width())));
        xml_.writeAttribute(W, QStringLiteral("h"), QString::number(toTwips(page.height())));
        if (page.landscape()) xml_.writeAttribute(W, QStringLiteral("orient"), QStringLiteral("landscape"));
        // Header and footer distances are zero because this writer puts its text in the body and
        // creates no header or footer parts.
        empty(QStringLiteral("pgMar"), {{QStringLiteral("top"), QString::number(toTwips(page.top()))},
                                        {QStringLiteral("right"), QString::number(toTwips(page.right()))},
                                        {QStringLiteral("bottom"), QString::number(toTwips(page.bottom()))},
                                        {QStringLiteral("left"), QString::number(toTwips(page.left()))},
                                        {QStringLiteral("header"), QStringLiteral("0")},
                                        {QStringLiteral("footer"), QStringLiteral("0")},
                                        {QStringLiteral("gutter"), QStringLiteral("0")}});
        xml_.writeEndElement();
    }

    // Held by reference, so the document must outlive this object.
    const Document& doc_;
    QXmlStreamWriter xml_;
};

} // namespace

// Returns true only once zip_close() has succeeded. On failure it returns false and fills error,
// which may be null.
bool writeDocx(const Document& doc, const QString& path, QString* error)
{
    constexpr qint64 BigPart = 4 * 1024 * 1024;
    const HeapHold hold;
    const auto failed = [&](zip_t* archive) {
        if (error) *error = saveFailure(path);
        // Discarding frees the archive without writing its pending changes to path.
        if (archive) zip_discard(archive);
        return false;
    };
    // Beside the file being written, so a full disk is found there; it must live until
    // zip_close() has read it.
    QTemporaryFile text(path + QStringLiteral(".XXXXXX"));
    // The flush comes before the size is taken and before libzip opens the file by name, so both
    // see the whole text.
    if (!text.open() || !DocumentXml(doc, &text).build() || !text.flush()) return failed(nullptr);
    const qint64 textSize = text.size();
    // Closing keeps the temporary file on disk; it is removed when the object goes out of scope.
    text.close();
    int code = 0;
    // An existing file's entries are ignored, so saving over an old report leaves nothing of it in
    // the new one.
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return failed(nullptr);
    for (const auto& [name, bytes] :
         {std::pair {"[Content_Types].xml", ContentTypes}, std::pair {"_rels/.rels", PackageRelations}}) {
        // The final 0 tells libzip not to free the bytes, which are string literals.
        zip_source_t* source = zip_source_buffer(archive, bytes, std::strlen(bytes), 0);
        if (!source) return failed(archive);
        // On success the archive takes over the source; only after a failure does it still belong
        // to this function and need freeing.
        if (zip_file_add(archive, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            return failed(archive);
        }
    }
    // Start 0 and length -1 take the whole file. It is read only during zip_close().
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(text.fileName()).constData(), 0, -1);
    if (!source) return failed(archive);
    const zip_int64_t index = zip_file_add(archive, "word/document.xml", source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return failed(archive);
    }
    // A long list's text is mostly repeated markup: the fastest level packs it nearly as
    // well in a fraction of the time.
    if (textSize >= BigPart &&
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0)
        return failed(archive);
    // The packing and writing happen here, so a full disk can show up this late. A failed close
    // leaves the archive open, and failed() then discards it.
    if (zip_close(archive) != 0) return failed(archive);
    return true;
}

} // namespace kv::report
