/*
 * Lays out a payment receipt on a single kind of page from finished texts: the amounts, date and
 * time arrive already formatted in the receipt's details. The layout runs from the page header
 * through the customer's block to the payment's block and the company footer. No rows are read;
 * the two blocks sit in the title and summary bands, and both begin with the same heading over a
 * rule.
 */
#include "customers/report/Receipt.h"

#include "core/report/Blocks.h"
#include "customers/accountbook/AccountCustomer.h"

namespace kv {

using namespace report;

namespace {

constexpr double pt = 9;
constexpr double rowHeight = pt * 0.5;

// A bold heading over a rule across the page; returns the rule's position.
double blockHeading(Band& band, const QString& title, double y, double width)
{
    band.add(text(title).at(0, y, 60, 6).pointSize(10).bold());
    band.add(hline(0, y + 6, width));
    return y + 6;
}

// A pair held at the band's foot, so that a taller band (a long address) carries it down.
void addAtFoot(Band& band, double y, const LabelPlacement& at, const LabelValue& p)
{
    // The pair is first laid out in a scratch band, so that addLabelValue() works out its
    // positions as usual; copies of its elements then go to the real band, tied to the foot.
    Band placed;
    addLabelValue(placed, y, at, p);
    for (Element e : placed.elements()) band.add(e.toBottom());
}

} // namespace

Report receiptReport(const ReceiptDetails& details, const AccountCustomer& customer, const CompanyInfo& company)
{
    Report r(PageSetup::a5Landscape().margins(10, 5, 10, 5));
    r.setTitle(QStringLiteral("Ödeme Dekontu")).setExportName(QStringLiteral("odemedekontu"));
    const double width = r.page().contentWidth();

    Band& header = r.band(BandKind::PageHeader);
    header.setHeight(13);
    header.add(
            text(QStringLiteral("Ödeme Dekontu")).at((width - 70) / 2, 0, 70, 9).pointSize(14).bold().center().frame());
    header.add(printDateTime().at(width - 45, 2, 45, 5).pointSize(8).right());
    header.add(hline(0, 11, width));

    // The person: two columns of captions. The address may wrap; the balance under it
    // follows it down.
    Band& person = r.band(BandKind::Title);
    // The heading's rule is at 6 mm, so both columns start at 8.
    const double top = blockHeading(person, QStringLiteral("Kişi Bilgileri"), 0, width) + 2;
    const LabelPlacement left {0, 18, 72, pt, true, false, false};
    double y = top;
    for (const LabelValue& p :
         {textPair(QStringLiteral("Adı"), customer.adi), textPair(QStringLiteral("Soyadı"), customer.soyadi),
          textPair(QStringLiteral("Cep"), customer.cep), textPair(QStringLiteral("Marka"), customer.lakabi),
          textPair(QStringLiteral("Model"), customer.telefon), textPair(QStringLiteral("Km"), customer.fax),
          textPair(QStringLiteral("Renk"), customer.email)})
        y = addLabelValue(person, y, left, p);
    const double rightX = width / 2 + 5;
    // The page is 190 mm wide inside its margins, so this column starts at 100. Its label takes
    // 22, the colon 3 and the value 65, which ends exactly at the right edge.
    const LabelPlacement right {rightX, 22, width - rightX - 25, pt, true, false, false};
    double ry = addLabelValue(person, top, right, textPair(QStringLiteral("Plaka"), customer.tcNo));
    // The address is put together by hand because its value must wrap; label, colon and value keep
    // the widths of the pairs around it so that they line up.
    person.add(text(QStringLiteral("Adres")).at(rightX, ry, right.labelWidth, rowHeight).pointSize(pt).bold());
    person.add(text(QStringLiteral(":")).at(rightX + right.labelWidth, ry, 3, rowHeight).pointSize(pt).bold().center());
    person.add(text(customer.adres)
                       .at(rightX + right.labelWidth + 3, ry, right.valueWidth, rowHeight)
                       .pointSize(pt)
                       .wrap());
    ry += rowHeight;
    // After the step above, ry is the top of the balance's line. The band must reach below that
    // line or below the left column, whichever is lower.
    person.setHeight(qMax(y, ry + rowHeight) + 2);
    addAtFoot(person, ry, right, textPair(QStringLiteral("Net Bakiye"), details.bakiye));

    // The collection: captions bold and underlined over their values.
    Band& payment = r.band(BandKind::Summary);
    const double ptop = blockHeading(payment, QStringLiteral("İşlem Bilgileri"), 2, width) + 2;
    struct Column {
        const char* title;
        double width;
        QString value;
        bool right;
    };
    // The first three widths make 155 mm, so the amount gets the remaining 35 and the four columns
    // fill the page. Changing one of them means changing the 155.
    const Column columns[] = {{"Yapılan İşlem", 100, details.aciklama, false},
                              {"Tarih", 30, details.tarih, false},
                              {"Saat", 25, details.saat, false},
                              {"Tahsilat", width - 155, details.tahsilat, true}};
    double x = 0;
    for (const Column& c : columns) {
        // The titles hold Turkish letters as UTF-8 bytes, which a Latin-1 conversion would garble.
        Element title = text(QString::fromUtf8(c.title)).at(x, ptop, c.width, 5).pointSize(pt).bold().underline();
        Element value = text(c.value).at(x, ptop + 6, c.width, 5).pointSize(pt).wrap();
        if (c.right) {
            title.right();
            value.right();
        }
        payment.add(title).add(value);
        x += c.width;
    }
    // The heading starts at 2, which puts ptop at 10; captions go there, values at 16 to 21, and
    // the band ends at 22.
    payment.setHeight(ptop + 12);

    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(addCompanyFooter(footer, company, width, FooterLayout::ThreeColumns) + 1);
    return r;
}

} // namespace kv
