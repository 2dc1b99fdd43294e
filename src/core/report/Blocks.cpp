/*
 * Lays out the blocks that reports share: label and value rows, the company header and footer, and
 * the report heading. Each block adds elements to a Band at positions counted from a given y and
 * returns the y below itself, so callers stack blocks by passing the result on. The row functions
 * all end in placeLabelValue, after fitCaptions has settled the column widths. The returned y
 * counts nominal heights; lines added by wrapping are not in it.
 */
#include "core/report/Blocks.h"

#include "core/report/Document.h"
#include "core/report/TextMeasure.h"

namespace kv::report {

namespace {

// Row height follows the type size: 9 points give 4.5, 7.5 points give 3.75.
double rowHeight(double pointSize)
{
    return pointSize * 0.5;
}

// Places caption, colon and value side by side. With x 0 and labelWidth 22 the colon takes 22 to
// 25 and the value starts at 25.
double placeLabelValue(Band& band, double y, const LabelPlacement& at, const LabelValue& pair)
{
    const double h = rowHeight(at.pointSize);
    constexpr double colon = 3;
    band.add(text(pair.label).at(at.x, y, at.labelWidth, h).pointSize(at.pointSize).bold(at.boldLabel));
    band.add(text(QStringLiteral(":"))
                     .at(at.x + at.labelWidth, y, colon, h)
                     .pointSize(at.pointSize)
                     .bold(at.boldLabel)
                     .center());
    Element value = expression(pair.value)
                            .format(pair.format)
                            .at(at.x + at.labelWidth + colon, y, at.valueWidth, h)
                            .pointSize(at.pointSize)
                            .bold(at.boldValue)
                            .wrap();
    // Alignment is set before add, while value is still the local element.
    if (at.valueRight) value.right();
    band.add(value);
    return y + h;
}

// A caption column wide enough for its longest caption; the value gives up the room.
LabelPlacement fitCaptions(const LabelPlacement& at, const QList<LabelValue>& pairs)
{
    TextStyle caption;
    caption.pointSize = at.pointSize;
    caption.bold = at.boldLabel;
    double widest = 0;
    // Room for the padding on both sides of the text and 0.2 to spare, so the caption is not cut.
    for (const LabelValue& p : pairs) widest = qMax(widest, textWidth(caption, p.label) + 2 * TextPadding + 0.2);
    LabelPlacement out = at;
    // Captions only widen the column. With labelWidth 22, valueWidth 40 and a widest caption of
    // 25, the result is 25 and 37, so the right edge stays where it was.
    if (widest > at.labelWidth) {
        out.valueWidth -= widest - at.labelWidth;
        out.labelWidth = widest;
    }
    return out;
}

} // namespace

LabelValue textPair(const QString& label, const QString& value)
{
    return LabelValue {label, Value::text(value)};
}

double addLabelValues(Band& band, double y, const LabelPlacement& at, const QList<LabelValue>& pairs)
{
    // Fitted once for the whole list, so all its colons stand in one line. An empty list adds
    // nothing and returns y unchanged.
    const LabelPlacement fitted = fitCaptions(at, pairs);
    for (const LabelValue& p : pairs) y = placeLabelValue(band, y, fitted, p);
    return y;
}

// Fits to this one caption, so rows added singly can have their colons at different places when a
// caption is too long for labelWidth.
double addLabelValue(Band& band, double y, const LabelPlacement& at, const LabelValue& pair)
{
    return placeLabelValue(band, y, fitCaptions(at, {pair}), pair);
}

// A framed title over the full width, then the logo at the left and a box of company details
// beside it. The result is y + 38: title 10, gap 2, box 26.
double addCompanyHeader(Band& band, const CompanyInfo& company, const CompanyHeader& header, double width, double y)
{
    constexpr double titleHeight = 10, logoWidth = 53, boxHeight = 26, gap = 2;
    band.add(text(header.title).at(0, y, width, titleHeight).pointSize(14).bold().center().frame());
    const double top = y + titleHeight + gap;
    band.add(picture(header.logo, header.logoFit).at(0, top, logoWidth, boxHeight).frame());

    const double boxX = logoWidth + gap;
    band.add(box(boxX, top, width - boxX, boxHeight));
    // The text keeps 2 clear of the box on each side. At width 190 the box starts at 55, x is 57,
    // w is 131 and each third is about 43.7.
    const double x = boxX + 2, w = width - boxX - 4, third = w / 3;
    constexpr double pt = 8, row = 4.5;
    // Long company texts take a smaller type and wrap; the box grows with them.
    band.add(text(company.adi).at(x, top + 1, w, 7).pointSize(12).bold().shrink(9).wrap());
    band.add(text(company.adres).at(x, top + 8, w, row).pointSize(pt).wrap());
    // Three rows of 4.5 follow from here, at 12.5, 17 and 21.5 below top. The last ends at 26,
    // which is exactly boxHeight, so another row needs a taller box.
    double r = top + 12.5;
    band.add(text(company.telefon).at(x, r, third, row).pointSize(pt).wrap());
    band.add(text(company.web).at(x + third, r, third, row).pointSize(pt).center().wrap());
    band.add(text(company.yetkili).at(x + 2 * third, r, third, row).pointSize(pt).right().wrap());
    r += row;
    band.add(text(QStringLiteral("VD : ")).at(x, r, 9, row).pointSize(pt).bold());
    band.add(text(company.vergiDairesi).at(x + 9, r, third - 9, row).pointSize(pt).wrap());
    band.add(text(QStringLiteral("VN :")).at(x + third, r, 9, row).pointSize(pt).bold());
    band.add(text(company.vergiNo).at(x + third + 9, r, third - 9, row).pointSize(pt).wrap());
    band.add(text(company.email).at(x + 2 * third, r, third, row).pointSize(pt).right().wrap());
    r += row;
    band.add(text(QStringLiteral("IBAN : ")).at(x, r, 13, row).pointSize(pt).bold());
    band.add(text(company.iban).at(x + 13, r, w - 13, row).pointSize(pt).wrap());
    return top + boxHeight;
}

double addCompanyFooter(Band& band, const CompanyInfo& company, double width, FooterLayout layout, double y)
{
    band.add(hline(0, y, width));
    const double top = y + 1;
    // Each value width takes off the label width and the colon's 3, as in 22 + 3 = 25. At width
    // 200 the columns run from 0 to 72, 76 to 132 and 136 to 200.
    LabelPlacement left {0, 22, width * 0.36 - 25, 7.5, true, false, false};
    LabelPlacement middle {width * 0.38, 24, width * 0.28 - 27, 7.5, true, false, false};
    LabelPlacement right {width * 0.68, 20, width * 0.32 - 23, 7.5, true, false, false};
    const LabelValue firma = textPair(QStringLiteral("Firma Adı"), company.adi);
    const LabelValue adres = textPair(QStringLiteral("Adres"), company.adres);
    const LabelValue telefon = textPair(QStringLiteral("Telefon"), company.telefon);
    const LabelValue vd = textPair(QStringLiteral("Vergi Dairesi"), company.vergiDairesi);
    const LabelValue email = textPair(QStringLiteral("Email"), company.email);
    const LabelValue web = textPair(QStringLiteral("Web Sitesi"), company.web);
    const LabelValue vn = textPair(QStringLiteral("Vergi No"), company.vergiNo);

    double bottom = top;
    switch (layout) {
    case FooterLayout::Standard: {
        // The name and address may run on to the right-hand column.
        LabelPlacement wide = left;
        // The colon takes 3 of the 5, so the value ends 2 short of the right-hand column: at width
        // 200 it is 109 wide and ends at 134.
        wide.valueWidth = right.x - wide.labelWidth - 5;
        double r = addLabelValue(band, top, wide, firma);
        r = addLabelValue(band, r, wide, adres);
        addLabelValue(band, r, left, telefon);
        addLabelValue(band, r, middle, vd);
        // Both sides hold three rows, so the right-hand column alone gives the bottom.
        bottom = addLabelValues(band, top, right, {email, web, vn});
        break;
    }
    case FooterLayout::ThreeColumns:
    case FooterLayout::ThreeColumnsWithIban: {
        QList<LabelValue> first {firma, adres, telefon};
        if (layout == FooterLayout::ThreeColumnsWithIban) first << textPair(QStringLiteral("IBAN"), company.iban);
        bottom = addLabelValues(band, top, left, first);
        addLabelValue(band, top, middle, vd);
        // With the IBAN the left column has four rows against three, so the deeper one counts. The
        // single middle row can never be the deepest.
        bottom = qMax(bottom, addLabelValues(band, top, right, {email, web, vn}));
        break;
    }
    case FooterLayout::TwoColumns: {
        // Without a middle column the left values may use its room as well.
        left.valueWidth = right.x - left.labelWidth - 5;
        bottom = addLabelValues(band, top, left, {firma, adres, telefon, vd});
        bottom = qMax(bottom, addLabelValues(band, top, right, {email, web, vn}));
        break;
    }
    }
    return bottom;
}

// Centres the title over the middle 60 percent of the width, then sets two columns of details
// below it and returns the y under the deeper one plus 1.
double addHeading(Band& band, const Heading& heading, double width, double y)
{
    constexpr double titleHeight = 9, pt = 9;
    Element title = text(heading.title).at(width * 0.2, y, width * 0.6, titleHeight).pointSize(14).bold().center();
    if (heading.framed) title.frame();
    band.add(title);

    const double top = y + titleHeight + 2;
    const LabelPlacement left {0, 26, width * 0.5 - 30, pt, true, false, false};
    const LabelPlacement right {width * 0.55, 32, width * 0.45 - 35, pt, true, true, true};
    double bottom =
            addLabelValues(band, top, left,
                           {textPair(QStringLiteral("Firma Adı"), heading.companyName),
                            LabelValue {QStringLiteral("Rapor Tarihi"), Value::printDateTime(), Format::DateTime}});
    // The third row is optional; an empty label leaves it out and takes no height.
    if (!heading.third.label.isEmpty()) bottom = addLabelValue(band, bottom, left, heading.third);
    bottom = qMax(bottom, addLabelValues(band, top, right, heading.right));
    return bottom + 1;
}

} // namespace kv::report
