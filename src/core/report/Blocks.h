#pragma once

#include "base/report/CompanyInfo.h"
#include "core/report/Report.h"

namespace kv::report {

// A caption and its value: printed as the caption, " : " and the value.
struct LabelValue {
    QString label;
    Value value;
    Format format = Format::Auto;
};

// Where and how one caption : value pair prints.
struct LabelPlacement {
    double x = 0;
    double labelWidth = 25;
    double valueWidth = 50;
    double pointSize = 8;
    bool boldLabel = true;
    bool boldValue = false;
    bool valueRight = false;
};

// Places the pair at row top y (its height follows the type size); returns the row's bottom.
// A value too long for its width wraps, pushing down what stands below it. The caption
// column widens for a caption longer than labelWidth; the value gives up the room. Pairs
// stacked by addLabelValues share the width of their longest caption.
double addLabelValue(Band& band, double y, const LabelPlacement& at, const LabelValue& pair);
// Pairs stacked in a column from y, each row below the last; returns the last row's bottom.
double addLabelValues(Band& band, double y, const LabelPlacement& at, const QList<LabelValue>& pairs);
// A caption with a fixed text.
LabelValue textPair(const QString& label, const QString& value);

// The company header: a framed title across the page, under it a framed logo box at the
// left and a framed box with the company's name (bold, larger), address, "Telefon  Web
// Yetkili", "VD : … VN : …  Email" and "IBAN : …". Returns the block's bottom.
struct CompanyHeader {
    QString title;
    QImage logo;
    PictureFit logoFit = PictureFit::KeepAspect;
};
double addCompanyHeader(Band& band, const CompanyInfo& company, const CompanyHeader& header, double width,
                        double y = 0);

// The company footer below a rule. Standard: "Firma Adı" and "Email"; "Adres" and "Web
// Sitesi"; "Telefon", "Vergi Dairesi" and "Vergi No". ThreeColumns: "Firma Adı", "Adres",
// "Telefon" at the left, "Vergi Dairesi" in the middle, "Email", "Web Sitesi", "Vergi No"
// at the right, optionally "IBAN" under "Telefon". TwoColumns: "Firma Adı", "Adres",
// "Telefon", "Vergi Dairesi" at the left and "Email", "Web Sitesi", "Vergi No" at the right.
enum class FooterLayout { Standard, ThreeColumns, ThreeColumnsWithIban, TwoColumns };
double addCompanyFooter(Band& band, const CompanyInfo& company, double width,
                        FooterLayout layout = FooterLayout::Standard, double y = 0);

// The report heading: the title large and bold, centred (framed when asked); at the left
// "Firma Adı", "Rapor Tarihi" (the print date and time) and the report's own third line;
// at the right up to three bold pairs with right-aligned values.
struct Heading {
    QString title;
    bool framed = true;
    QString companyName;
    LabelValue third;
    QList<LabelValue> right;
};
double addHeading(Band& band, const Heading& heading, double width, double y = 0);

} // namespace kv::report
