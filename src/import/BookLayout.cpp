#include "import/BookLayout.h"

#include <QHash>

namespace kv::import {

namespace {

using K = ColumnKind;

std::vector<BookTable> makeTables()
{
    return {
        {"tbluser", 0,
         {{"Sirano", K::Counter}, {"User", K::Text, 50}, {"Password", K::Text, 50}, {"Hatirla", K::Text, 1},
          {"Kullanim", K::Text, 50}, {"Versiyon", K::Long}}},
        {"tblayar", 0,
         {{"Sirano", K::Counter}, {"Arkaplan", K::Text, 255}, {"OtomatikGelir", K::YesNo},
          {"OtomatikGider", K::YesNo}, {"YedeklemeSor", K::YesNo}, {"FiyatKurusHane", K::Text, 2},
          {"BorcKurusHane", K::Text, 2}, {"Godeme", K::YesNo, 0, 1904}, {"Tgodeme", K::YesNo, 0, 1904},
          {"Gsenet", K::YesNo, 0, 1904}, {"Gcek", K::YesNo, 0, 1904}, {"EkstreUstBosluk", K::Double, 0, 1908},
          {"DetayUstBosluk", K::Double, 0, 1908}, {"EkstreAltBosluk", K::Double, 0, 1909},
          {"DetayAltBosluk", K::Double, 0, 1909}, {"Gstok", K::YesNo, 0, 1912}, {"Gmiktar", K::Long, 0, 1912},
          {"OtoYedekYolu", K::Text, 255, 1917}, {"OtoYedek", K::YesNo, 0, 1917},
          {"isEmriAltBaslik", K::Memo, 0, 1917}, {"GBakim", K::YesNo, 0, 1923},
          {"UrunSiralama", K::Text, 20, 1924}}},
        {"tblfirma", 0,
         {{"Kimlik", K::Counter}, {"Adi", K::Text, 255}, {"Yetkili", K::Text, 100}, {"Adres", K::Text, 255},
          {"Telefon", K::Text, 15}, {"Email", K::Text, 100}, {"Web", K::Text, 100},
          {"VergiDairesi", K::Text, 50}, {"VergiNo", K::Text, 15}, {"LogoYolu", K::Text, 255, 1917},
          {"iban", K::Text, 255, 1920}}},
        {"tblmusteri", 0,
         {{"Sirano", K::Counter}, {"Adi", K::Text, 50}, {"Soyadi", K::Text, 50}, {"Firma", K::Text, 255, 1916},
          {"Lakabi", K::Text, 100}, {"Telefon", K::Text, 100}, {"Cep", K::Text, 100}, {"Fax", K::Text, 100},
          {"TcNo", K::Text, 100}, {"Email", K::Text, 100}, {"SasiNo", K::Text, 50, 1903},
          {"Grubu", K::Text, 50, 1905}, {"VergiNo", K::Text, 50, 1916}, {"VergiDairesi", K::Text, 50, 1916},
          {"Adres", K::Text, 250}, {"Aciklama", K::Text, 255}, {"YuruyenBakiyeHesapla", K::YesNo},
          {"BakimTarihi", K::Date, 0, 1923}}},
        {"tblislem", 0,
         {{"Sirano", K::Counter}, {"Islemid", K::Long}, {"Tarih", K::Date}, {"Saat", K::Text, 10},
          {"Yapilan", K::Text, 100}, {"Fiyat", K::Money}, {"Adet", K::Double}, {"Borc", K::Money},
          {"Tahsilat", K::Money}, {"YuruyenBakiye", K::Money}, {"OdemeSozuTarihi", K::Date},
          {"Aciklama", K::Text, 255}, {"Km", K::Text, 20}, {"Sikayet", K::Text, 255, 1901}}},
        {"tblislemdetay", 1902,
         {{"Kimlik", K::Counter}, {"IslemKimlik", K::Long}, {"Barkodu", K::Text, 100}, {"Adi", K::Text, 100},
          {"Fiyat", K::Money}, {"Miktar", K::Double}, {"Tutar", K::Money}, {"Aciklama", K::Text, 255}}},
        {"tblstok", 0,
         {{"Kimlik", K::Counter}, {"Barkodu", K::Text, 100}, {"OemNo", K::Text, 50, 1906}, {"Adi", K::Text, 100},
          {"Birim", K::Text, 15}, {"Adet", K::Double}, {"AlisFiyati", K::Money}, {"SatisFiyati", K::Money},
          {"AlisTarihi", K::Date}, {"SonKullanmaTarihi", K::Date}, {"AlinanYer", K::Text, 255},
          {"Adres", K::Text, 100, 1910}}},
        {"tblkasa", 0,
         {{"Kimlik", K::Counter}, {"Tarih", K::Date}, {"Saat", K::Date}, {"Tur", K::Text, 10},
          {"Aciklama", K::Text, 255}, {"Giren", K::Money}, {"Cikan", K::Money}, {"Tip", K::Text, 10, 1907}}},
        {"tbltedarikci", 0,
         {{"Kimlik", K::Counter}, {"Adi", K::Text, 255}, {"Sektoru", K::Text, 50}, {"KisiAdi", K::Text, 50},
          {"KisiSoyadi", K::Text, 50}, {"Telefon", K::Text, 15}, {"Cep", K::Text, 15}, {"Fax", K::Text, 15},
          {"Email", K::Text, 100}, {"Adres", K::Text, 255}, {"VergiDairesi", K::Text, 50},
          {"VergiNumarasi", K::Text, 15}, {"Aciklama", K::Text, 255}, {"YuruyenBakiyeHesapla", K::YesNo}}},
        {"tbltedarikciislem", 0,
         {{"Kimlik", K::Counter}, {"TedarikciKimlik", K::Long}, {"Aciklama", K::Text, 100}, {"Tarih", K::Date},
          {"Saat", K::Text, 10}, {"Borc", K::Money}, {"Odeme", K::Money}, {"YuruyenBakiye", K::Money},
          {"OdemeSozuTarihi", K::Date}, {"FaturaNo", K::Text, 20, 1911}}},
        {"tblisemirleri", 1918,
         {{"Kimlik", K::Counter}, {"Musid", K::Long}, {"EmirNo", K::Text, 20}, {"Km", K::Text, 10},
          {"Sikayet", K::Text, 255}, {"Tarih", K::Date}, {"teslimtarihi", K::Date, 0, 1921},
          {"Pasif", K::YesNo, 0, 1922}, {"ilgiliPersonel", K::Text, 100, 1925}}},
        {"tblisemirleridetay", 1919,
         {{"Kimlik", K::Counter}, {"Emirid", K::Long}, {"UrunKodu", K::Text, 100}, {"UrunAdi", K::Text, 100},
          {"Fiyat", K::Money}, {"Miktar", K::Double}, {"Tutar", K::Money}, {"Aciklama", K::Text, 100}}},
        {"tblcek", 1913,
         {{"Kimlik", K::Counter}, {"CekTuru", K::Text, 50}, {"KesideTarihi", K::Date}, {"Tutar", K::Money},
          {"CekNo", K::Text, 50}, {"Alacakli", K::Text, 150}, {"HesapSahibi", K::Text, 150},
          {"BankaAdi", K::Text, 100}, {"BankaSubesi", K::Text, 100}, {"HesapNo", K::Text, 50},
          {"IbanNo", K::Text, 50}, {"Durumu", K::Text, 50}, {"Aciklama", K::Text, 255}}},
        {"tblsenet", 1914,
         {{"Kimlik", K::Counter}, {"SenetTuru", K::Text, 50}, {"DuzenlemeTarihi", K::Date},
          {"OdemeTarihi", K::Date}, {"Tutar", K::Money}, {"SenetNo", K::Text, 20}, {"Alacakli", K::Text, 150},
          {"Mahkeme", K::Text, 100}, {"BorcluAdi", K::Text, 150}, {"BorcluAdresi", K::Text, 255},
          {"BorcluTc", K::Text, 15}, {"BorcluVergiD", K::Text, 100}, {"BorcluVergiN", K::Text, 50},
          {"KefilAdi", K::Text, 150}, {"Cep", K::Text, 15}, {"Durumu", K::Text, 20}, {"KefilTc", K::Text, 15}}},
    };
}

} // namespace

const BookColumn* BookTable::column(const QString& wanted) const
{
    for (const BookColumn& c : columns)
        if (wanted.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const std::vector<BookTable>& bookTables()
{
    static const std::vector<BookTable> tables = makeTables();
    return tables;
}

const BookTable* bookTable(const QString& name)
{
    for (const BookTable& t : bookTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString tableCaption(const QString& name)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("tbluser"), QStringLiteral("Kullanıcı ve sürüm")},
        {QStringLiteral("tblayar"), QStringLiteral("Ayarlar")},
        {QStringLiteral("tblfirma"), QStringLiteral("Firma bilgileri")},
        {QStringLiteral("tblmusteri"), QStringLiteral("Müşteriler")},
        {QStringLiteral("tblislem"), QStringLiteral("Müşteri hareketleri")},
        {QStringLiteral("tblislemdetay"), QStringLiteral("Hareket detayları")},
        {QStringLiteral("tblstok"), QStringLiteral("Ürünler ve stok")},
        {QStringLiteral("tblkasa"), QStringLiteral("Kasa defteri")},
        {QStringLiteral("tbltedarikci"), QStringLiteral("Tedarikçiler")},
        {QStringLiteral("tbltedarikciislem"), QStringLiteral("Tedarikçi hareketleri")},
        {QStringLiteral("tblisemirleri"), QStringLiteral("İş emirleri")},
        {QStringLiteral("tblisemirleridetay"), QStringLiteral("İş emri satırları")},
        {QStringLiteral("tblcek"), QStringLiteral("Çekler")},
        {QStringLiteral("tblsenet"), QStringLiteral("Senetler")},
    };
    return captions.value(name.toLower(), name);
}

} // namespace kv::import
