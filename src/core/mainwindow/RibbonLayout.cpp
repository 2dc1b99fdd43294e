/*
 * Holds the main window's menu as plain data: pages, and within each page the buttons with their
 * caption, object name, action and picture. buildPages fills the table and ribbonPages keeps the
 * one copy that the ribbon is built from. Nothing here creates widgets or runs anything; a button
 * is tied to its work only by its MainAction. The order of the entries is the order in which tabs
 * and buttons come out. A new button therefore needs an entry here and a handler set on the ribbon
 * for its action, or it stays disabled.
 */
#include "core/mainwindow/RibbonLayout.h"

namespace kv {

namespace {

using A = MainAction;
using S = Symbol;
using B = Badge;

// Nested braces fill the structs by position: a page is caption, object name, tile colour,
// buttons; a button is caption, object name, action, picture. Caption and object name are both
// QString, so swapping them still compiles but would show the object name to the user. The picture
// is a symbol with an optional badge: {S::Person, B::Plus} has one, {S::Book} leaves it out.
std::vector<RibbonPage> buildPages()
{
    // Tile colours as red, green and blue bytes. Eleven pages use these ten, since Ayarlar and
    // Hakkında both take settings. The colour comes from the page and not from the action, so the
    // CustomerAdd picture is green (46, 125, 50) on Müşteri İşlemleri but has the quick colour on
    // Hızlı Menü.
    const QColor customers(0x2e, 0x7d, 0x32), products(0xef, 0x6c, 0x00), accounts(0x15, 0x65, 0xc0),
        cash(0x00, 0x83, 0x8f), suppliers(0x6a, 0x1b, 0x9a), cheques(0x5d, 0x40, 0x37),
        reports(0xc6, 0x28, 0x28), settings(0x45, 0x5a, 0x64), service(0x37, 0x47, 0x4f),
        quick(0x28, 0x35, 0x93);
    // The first page repeats six actions of later pages: CustomerAdd, ProductAdd, WorkOrders,
    // AccountBook, SupplierBook and CashBook. A repeated action has the same symbol and badge in
    // both places but its own object name, such as btn_hizli_musteriekle beside btn_musteriekle,
    // so that a lookup by name finds a single button while one handler serves both. Keep object
    // names unique when adding entries.
    return {
        {QStringLiteral("Hızlı Menü"), QStringLiteral("pg_hizlimenu"), quick,
         {{QStringLiteral("Müşteri Ekle"), QStringLiteral("btn_hizli_musteriekle"), A::CustomerAdd, {S::Person, B::Plus}},
          {QStringLiteral("Ürün Ekle"), QStringLiteral("btn_hizli_urunekle"), A::ProductAdd, {S::Box, B::Plus}},
          {QStringLiteral("İş Emirleri"), QStringLiteral("btn_hizli_isemirleri"), A::WorkOrders, {S::Clipboard}},
          {QStringLiteral("Hesap Defteri"), QStringLiteral("btn_hizli_hesapdefteri"), A::AccountBook, {S::Book}},
          {QStringLiteral("Tedarikçi Defteri"), QStringLiteral("btn_hizli_tedarikcidefteri"), A::SupplierBook,
           {S::Truck, B::List}},
          {QStringLiteral("Kasa Defteri"), QStringLiteral("btn_hizli_kasadefteri"), A::CashBook, {S::Cash}},
          {QStringLiteral("Kapat"), QStringLiteral("btn_kapat"), A::Close, {S::Power}}}},
        {QStringLiteral("Müşteri İşlemleri"), QStringLiteral("pg_musteri"), customers,
         {{QStringLiteral("Müşteri Ekle"), QStringLiteral("btn_musteriekle"), A::CustomerAdd, {S::Person, B::Plus}},
          {QStringLiteral("Müşteri Düzelt"), QStringLiteral("btn_musteriduzelt"), A::CustomerEdit, {S::Person, B::Pencil}},
          {QStringLiteral("Müşteri Listesi"), QStringLiteral("btn_musterilistesi"), A::CustomerList, {S::Person, B::List}}}},
        {QStringLiteral("Ürün işlemleri"), QStringLiteral("pg_urun"), products,
         {{QStringLiteral("Ürün Ekle"), QStringLiteral("btn_urunekle"), A::ProductAdd, {S::Box, B::Plus}},
          {QStringLiteral("Ürün Düzelt/Güncelle"), QStringLiteral("btn_urunduzelt"), A::ProductEdit, {S::Box, B::Pencil}},
          {QStringLiteral("Ürün Listesi"), QStringLiteral("btn_urunlistesi"), A::ProductList, {S::Box, B::List}},
          {QStringLiteral("Sorgulu Liste"), QStringLiteral("btn_sorgululiste"), A::ProductQuery, {S::Box, B::Search}}}},
        {QStringLiteral("Hesap İşlemleri"), QStringLiteral("pg_hesap"), accounts,
         {{QStringLiteral("Hesap Defteri"), QStringLiteral("btn_hesapdefteri"), A::AccountBook, {S::Book}},
          {QStringLiteral("İş Emirleri"), QStringLiteral("btn_isemirleri"), A::WorkOrders, {S::Clipboard}}}},
        {QStringLiteral("Kasa İşlemleri"), QStringLiteral("pg_kasa"), cash,
         {{QStringLiteral("Kasa Defteri"), QStringLiteral("btn_kasadefteri"), A::CashBook, {S::Cash}}}},
        {QStringLiteral("Tedarikçi İşlemleri"), QStringLiteral("pg_tedarikci"), suppliers,
         {{QStringLiteral("Tedarikçi Ekle"), QStringLiteral("btn_tedarikciekle"), A::SupplierAdd, {S::Truck, B::Plus}},
          {QStringLiteral("Tedarikçi Düzelt"), QStringLiteral("btn_tedarikciduzelt"), A::SupplierEdit,
           {S::Truck, B::Pencil}},
          {QStringLiteral("Tedarikçi Defteri"), QStringLiteral("btn_tedarikcidefteri"), A::SupplierBook,
           {S::Truck, B::List}},
          {QStringLiteral("Alacaklı Tedarikçiler"), QStringLiteral("btn_alacaklitedarikciler"), A::CreditorSuppliers,
           {S::Chart}},
          {QStringLiteral("Vadeli Borçlar Listesi"), QStringLiteral("btn_vadeliborclar"), A::SupplierDues,
           {S::Calendar}},
          {QStringLiteral("Tedarikçi Listesi"), QStringLiteral("btn_tedarikcilistesi"), A::SupplierList,
           {S::Paper, B::List}}}},
        {QStringLiteral("Çek Senet İşlemleri"), QStringLiteral("pg_ceksenet"), cheques,
         {{QStringLiteral("Senet Defteri"), QStringLiteral("btn_senetdefteri"), A::NoteBook, {S::Paper}},
          {QStringLiteral("Çek Defteri"), QStringLiteral("btn_cekdefteri"), A::ChequeBook, {S::Cheque}}}},
        {QStringLiteral("Raporlar"), QStringLiteral("pg_raporlar"), reports,
         {{QStringLiteral("Günlük Rapor"), QStringLiteral("btn_gunlukrapor"), A::DailyReport, {S::Calendar}},
          {QStringLiteral("İşlem Bazında Rapor"), QStringLiteral("btn_islembazindarapor"), A::TransactionReport,
           {S::Chart}},
          {QStringLiteral("Müşteri Bazında Rapor"), QStringLiteral("btn_musteribazindarapor"), A::CustomerReport,
           {S::Person, B::Search}},
          {QStringLiteral("Borçlu Listesi"), QStringLiteral("btn_borclulistesi"), A::DebtorList, {S::Paper, B::List}},
          {QStringLiteral("Alacaklı Listesi"), QStringLiteral("btn_alacaklilistesi"), A::CreditorList,
           {S::Cash, B::List}},
          {QStringLiteral("Ödemesi Gelenler"), QStringLiteral("btn_odemesigelenler"), A::PaymentsDue,
           {S::Calendar, B::List}},
          {QStringLiteral("Bakımı Gelenler"), QStringLiteral("btn_bakimigelenler"), A::MaintenanceDue, {S::Wrench}},
          {QStringLiteral("Özel Liste"), QStringLiteral("btn_ozelliste"), A::SpecialList, {S::Paper, B::Search}},
          {QStringLiteral("Genel Rapor"), QStringLiteral("btn_genelrapor"), A::GeneralReport, {S::Chart, B::List}},
          {QStringLiteral("Satış Sorgusu"), QStringLiteral("btn_satissorgusu"), A::SalesQuery, {S::Cash, B::Search}}}},
        {QStringLiteral("Ayarlar"), QStringLiteral("pg_ayarlar"), settings,
         {{QStringLiteral("Ayarlar"), QStringLiteral("btn_ayarlar"), A::Settings, {S::Gear}},
          {QStringLiteral("Firma Bilgileri"), QStringLiteral("btn_firmabilgileri"), A::Company, {S::Building}},
          {QStringLiteral("Eski Kayıtları Aktar"), QStringLiteral("btn_aktarim"), A::ImportOldBooks, {S::Disk, B::Plus}}}},
        {QStringLiteral("Servis"), QStringLiteral("pg_servis"), service,
         {{QStringLiteral("Yedekle veya Geri Yükle"), QStringLiteral("btn_yedekle"), A::BackupOrRestore, {S::Disk}},
          {QStringLiteral("Güncelle"), QStringLiteral("btn_guncelle"), A::Update, {S::Refresh}},
          {QStringLiteral("Yardım"), QStringLiteral("btn_yardim"), A::Help, {S::Question}},
          {QStringLiteral("AnyDesk"), QStringLiteral("btn_anydesk"), A::AnyDesk, {S::Monitor}},
          {QStringLiteral("Alpemix Destek"), QStringLiteral("btn_alpemix"), A::Alpemix, {S::Monitor}}}},
        {QStringLiteral("Hakkında"), QStringLiteral("pg_hakkinda"), settings,
         {{QStringLiteral("Hakkında"), QStringLiteral("btn_hakkinda"), A::About, {S::Info}}}},
    };
}

} // namespace

// Returns a reference to the shared table, so callers can loop over it without copying and may
// keep pointers into it while the program runs.
const std::vector<RibbonPage>& ribbonPages()
{
    // Built on the first call and then kept; C++ runs this initialisation once even when threads
    // race for it.
    static const std::vector<RibbonPage> pages = buildPages();
    return pages;
}

} // namespace kv
