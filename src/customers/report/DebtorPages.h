#pragma once

#include "base/report/ReportData.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

namespace db {
class Database;
}

// The debtor list's rows in their printed order: each customer's key and sums are held from
// the start; name, surname, mobile number and plate are read by key a block at a time as
// the pages that show them are laid out, so the first page does not wait for every row.
class DebtorPages final : public report::ReportData {
public:
    struct Debtor {
        qint64 sirano = 0;
        // As the sums statement gives them: ten-thousandths, or nothing for null.
        std::optional<qint64> tahsilat;
        std::optional<qint64> borc;
        std::optional<qint64> bakiye;
    };

    DebtorPages(db::Database& db, std::vector<Debtor> debtors);

    int rowCount() const override { return static_cast<int>(debtors_.size()); }
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int field) const override;
    using ReportData::value;

private:
    void readBlock(size_t block) const;

    db::Database& db_;
    std::vector<Debtor> debtors_;
    // Adi, Soyadi, Cep, TcNo of each row of a block read.
    mutable std::vector<std::unique_ptr<std::vector<std::array<QVariant, 4>>>> blocks_;
};

} // namespace kv
