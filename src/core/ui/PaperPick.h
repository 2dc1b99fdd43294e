#pragma once

#include "base/format/Money.h"

#include <QString>
#include <QtGlobal>

namespace kv {

// A cheque or promissory note chosen in the cheque or note book for a collection or a
// supplier payment. The book fills it; the receiving window copies it into its boxes.
struct PickedPaper {
    enum class Kind { Cheque, Note };
    Kind kind = Kind::Cheque;
    qint64 kimlik = 0; // tblcek.Kimlik or tblsenet.Kimlik
    QString aciklama; // "<date> Vade Tarihli Çek" or "<date> Ödeme Tarihli Senet"
    Money tutar;
    QString paraTipi; // "Çek" or "Senet"
};

// A window that receives the cheque or note picked in a book opened in mode "Tahsilat"
// (the collection window) or "Ödeme" (the supplier payment window).
class PaperPickTarget {
public:
    virtual ~PaperPickTarget() = default;
    virtual void paperPicked(const PickedPaper& paper) = 0;
};

// What a caller's "Çek Ekle" / "Senet Ekle" opens. The program's window registry provides
// it, so the caller never includes the books' windows. `gelen` is the book's mode text
// ("Tahsilat" or "Ödeme"); the book shows modally and hands a double-clicked row to the
// target before it closes.
class PaperBooks {
public:
    virtual ~PaperBooks() = default;
    virtual void pickCheque(const QString& gelen, PaperPickTarget& target) = 0;
    virtual void pickNote(const QString& gelen, PaperPickTarget& target) = 0;
};

} // namespace kv
