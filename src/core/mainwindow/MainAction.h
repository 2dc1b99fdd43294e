#pragma once

namespace kv {

// What a ribbon button of the main window does. Buttons that appear on two pages share
// their action.
enum class MainAction {
    CustomerAdd,
    CustomerEdit,
    CustomerList,
    ProductAdd,
    ProductEdit,
    ProductList,
    ProductQuery,
    WorkOrders,
    AccountBook,
    CashBook,
    SupplierAdd,
    SupplierEdit,
    SupplierBook,
    CreditorSuppliers,
    SupplierDues,
    SupplierList,
    NoteBook,
    ChequeBook,
    DailyReport,
    TransactionReport,
    CustomerReport,
    DebtorList,
    CreditorList,
    PaymentsDue,
    MaintenanceDue,
    SpecialList,
    GeneralReport,
    SalesQuery,
    Settings,
    Company,
    ImportOldBooks,
    BackupOrRestore,
    Update,
    Help,
    AnyDesk,
    Alpemix,
    About,
    Close,
};

} // namespace kv
