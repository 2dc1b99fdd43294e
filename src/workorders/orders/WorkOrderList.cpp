/*
 * Turns the shared index into the rows of one list in two steps: reload() picks the orders that
 * belong in it, and applyFilter() narrows them to what is shown. Both steps keep places in the
 * index's orders, not copies, so the index's newest-first order carries through. Those places hold
 * only until the index is refreshed, after which reload() has to build them again. Grid texts come
 * from memory, while whole orders are read through the store.
 */
#include "workorders/orders/WorkOrderList.h"

#include "base/format/TurkishText.h"
#include "customers/finder/CustomerIndex.h"
#include "workorders/orders/WorkOrderIndex.h"
#include "workorders/orders/WorkOrderStore.h"

namespace kv {

using Index = WorkOrderIndex;

WorkOrderList::WorkOrderList(WorkOrderStore& store) : store_(store), index_(WorkOrderIndex::of(store.database())) { }

WorkOrderList::~WorkOrderList() = default;

void WorkOrderList::load(bool hidePassive)
{
    mobile_ = false;
    hidePassive_ = hidePassive;
    reload();
}

void WorkOrderList::searchMobile(const QString& typed)
{
    if (typed.isEmpty()) {
        // Also sets hidePassive_ to false, so a later reload() goes on listing passive orders.
        load(false);
        return;
    }
    mobile_ = true;
    typedMobile_ = typed;
    reload();
}

void WorkOrderList::reload()
{
    // Emptied before the refresh, which makes the old places invalid; if it throws, the list is
    // left empty instead of pointing at the wrong orders.
    rows_.clear();
    shown_.clear();
    index_->refresh();
    const std::vector<Index::Order>& orders = index_->orders();
    // The join: an order shows only with its customer.
    const auto listed = [&](const Index::Order& o) { return index_->customerOf(o) != nullptr; };
    rows_.reserve(orders.size());
    if (!mobile_) {
        for (size_t i = 0; i < orders.size(); ++i)
            if (listed(orders[i]) && (!hidePassive_ || orders[i].active)) rows_.push_back(static_cast<int>(i));
    } else {
        // Passive orders too. The customers whose number matches, as "Like" matches them.
        if (!customers_) customers_ = CustomerIndex::of(store_.database());
        // The finder's index answers with customer keys, which are turned into places here so that
        // each order needs one table lookup. A key this index doesn't know gives -1 and is
        // skipped. In the loop below, listed() must come first, since it rules out a customer
        // place of -1.
        const std::vector<qint64> found =
                customers_->match({{CustomerIndex::Cep, mobilePattern(typedMobile_).toUtf8()}});
        std::vector<char> matched(index_->customers().size(), 0);
        for (const qint64 sirano : found)
            if (const int place = index_->customerPlace(sirano); place >= 0) matched[static_cast<size_t>(place)] = 1;
        for (size_t i = 0; i < orders.size(); ++i)
            if (listed(orders[i]) && matched[static_cast<size_t>(orders[i].customer)])
                rows_.push_back(static_cast<int>(i));
    }
    applyFilter();
}

void WorkOrderList::filter(Field field, const QString& text)
{
    // Empty text switches filtering off whichever box it came from. A new filter replaces the
    // previous one and starts again from rows_, so two boxes never combine.
    field_ = text.isEmpty() ? Field::None : field;
    text_ = text;
    applyFilter();
}

// Takes a place in the index's orders, not a shown row. The view points into the index's own text,
// so copy it if it must outlive the next refresh.
QStringView WorkOrderList::fieldText(int place, Field field) const
{
    const Index::Order& o = index_->orders()[static_cast<size_t>(place)];
    const Index::Customer* c = index_->customerOf(o);
    switch (field) {
    case Field::Adi:
        return c ? c->field(Index::Adi) : QStringView();
    case Field::Soyadi:
        return c ? c->field(Index::Soyadi) : QStringView();
    case Field::TcNo:
        return c ? c->field(Index::TcNo) : QStringView();
    case Field::EmirNo:
        return o.field(Index::EmirNo);
    case Field::Km:
        return o.field(Index::Km);
    case Field::Sikayet:
        return o.field(Index::Sikayet);
    case Field::None:
        break;
    }
    return {};
}

void WorkOrderList::applyFilter()
{
    if (field_ == Field::None) {
        shown_ = rows_;
        return;
    }
    shown_.clear();
    shown_.reserve(rows_.size());
    const std::vector<Index::Order>& orders = index_->orders();
    const auto contains = [this](QStringView text) { return text.contains(text_, Qt::CaseInsensitive); };
    if (field_ == Field::EmirNo || field_ == Field::Km || field_ == Field::Sikayet) {
        for (const int place : rows_)
            if (contains(fieldText(place, field_))) shown_.push_back(place);
        return;
    }
    // A customer's field is tested once, however many orders the customer has.
    const Index::CustomerField f = field_ == Field::Adi      ? Index::Adi
                                   : field_ == Field::Soyadi ? Index::Soyadi
                                                             : Index::TcNo;
    const std::vector<Index::Customer>& customers = index_->customers();
    // One mark per customer place. If places 0 and 2 match, an order whose customer is at place 2
    // is shown and one at place 1 is not. The lookup needs no test for -1, because rows_ holds
    // only orders that have a customer.
    std::vector<char> matched(customers.size(), 0);
    for (size_t c = 0; c < customers.size(); ++c)
        matched[c] = customers[c].exists && contains(customers[c].field(f)) ? 1 : 0;
    for (const int place : rows_)
        if (matched[static_cast<size_t>(orders[static_cast<size_t>(place)].customer)]) shown_.push_back(place);
}

qint64 WorkOrderList::kimlikAt(int row) const
{
    // Two steps: with shown_ holding 4 and 9, row 1 is the order at place 9. The row must lie
    // between 0 and count() - 1, as nothing checks it.
    return index_->orders()[static_cast<size_t>(shown_[static_cast<size_t>(row)])].kimlik;
}

QStringView WorkOrderList::text(int row, Field field) const
{
    return fieldText(shown_[static_cast<size_t>(row)], field);
}

QStringView WorkOrderList::cepAt(int row) const
{
    const Index::Order& o = index_->orders()[static_cast<size_t>(shown_[static_cast<size_t>(row)])];
    const Index::Customer* c = index_->customerOf(o);
    return c ? c->field(Index::Cep) : QStringView();
}

QStringView WorkOrderList::tarihAt(int row) const
{
    return index_->orders()[static_cast<size_t>(shown_[static_cast<size_t>(row)])].field(Index::Tarih);
}

WorkOrder WorkOrderList::at(int row) const
{
    return store_.read(kimlikAt(row)).value_or(WorkOrder {});
}

std::vector<WorkOrder> WorkOrderList::shown() const
{
    // Keys are gathered in shown order and handed to the store in one call.
    std::vector<qint64> keys;
    keys.reserve(shown_.size());
    for (int r = 0; r < count(); ++r) keys.push_back(kimlikAt(r));
    return store_.read(keys);
}

int WorkOrderList::rowOf(qint64 kimlik) const
{
    // Searches row by row, so an order hidden by the filter gives -1 just like an unknown key.
    for (int r = 0; r < count(); ++r)
        if (kimlikAt(r) == kimlik) return r;
    return -1;
}

} // namespace kv
