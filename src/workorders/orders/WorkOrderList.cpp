#include "orders/WorkOrderList.h"

#include "format/TurkishText.h"
#include "orders/WorkOrderStore.h"

namespace kv {

namespace {

const QString& fieldText(const WorkOrder& o, WorkOrderList::Field field)
{
    using F = WorkOrderList::Field;
    switch (field) {
    case F::Adi: return o.adi;
    case F::Soyadi: return o.soyadi;
    case F::TcNo: return o.tcNo;
    case F::EmirNo: return o.emirNo;
    case F::Km: return o.km;
    case F::Sikayet: return o.sikayet;
    case F::None: break;
    }
    static const QString none;
    return none;
}

} // namespace

void WorkOrderList::load(bool hidePassive)
{
    mobile_ = false;
    hidePassive_ = hidePassive;
    reload();
}

void WorkOrderList::searchMobile(const QString& typed)
{
    if (typed.isEmpty()) {
        load(false);
        return;
    }
    mobile_ = true;
    typedMobile_ = typed;
    reload();
}

void WorkOrderList::reload()
{
    rows_ = mobile_ ? store_.byMobile(mobilePattern(typedMobile_)) : store_.list(hidePassive_);
    applyFilter();
}

void WorkOrderList::filter(Field field, const QString& text)
{
    field_ = text.isEmpty() ? Field::None : field;
    text_ = text;
    applyFilter();
}

void WorkOrderList::applyFilter()
{
    shown_.clear();
    shown_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        if (field_ == Field::None || fieldText(rows_[i], field_).contains(text_, Qt::CaseInsensitive))
            shown_.push_back(static_cast<int>(i));
}

std::vector<WorkOrder> WorkOrderList::shown() const
{
    std::vector<WorkOrder> out;
    out.reserve(shown_.size());
    for (int i : shown_) out.push_back(rows_[static_cast<size_t>(i)]);
    return out;
}

int WorkOrderList::rowOf(qint64 kimlik) const
{
    for (int r = 0; r < count(); ++r)
        if (at(r).kimlik == kimlik) return r;
    return -1;
}

} // namespace kv
