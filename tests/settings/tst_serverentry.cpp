// The server's details as typed on the settings page: what is refused, with which box at
// fault, and the address that is kept.
#include "base/install/ServerEntry.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QTest>

using namespace kv;

// Checks the rules that turn box texts into a db::ServerAddress and back, on plain ServerEntry
// values: no window is opened and no server is asked. The data-driven test spoils one field of the
// entry from sound() and compares the box and text that problem() reports. Two more tests follow
// the address both ways: address() takes the stored password when none is typed, and of() fills an
// entry but leaves its password out. Each test builds its own values, so their order does not
// matter.
class ServerEntryTest : public QObject {
    Q_OBJECT
private slots:
    void wrongBoxesAreNamed_data();
    void wrongBoxesAreNamed();
    void theAddressKeepsTheStoredPasswordWhenTheBoxIsEmpty();
    void aStoredAddressFillsTheBoxesButThePassword();
    void socketFoldersAreToldFromHosts();
};

namespace {
// An entry that problem() accepts, as the first row of the table proves, so a refusal after one
// field is changed comes from that field. The certificate stays empty, which is accepted even with
// verify-full.
ServerEntry sound()
{
    ServerEntry e;
    e.host = QStringLiteral("192.168.1.10");
    e.port = QStringLiteral("5432");
    e.database = QStringLiteral("karvola");
    e.user = QStringLiteral("karvola");
    e.password = QStringLiteral("gizli");
    e.tls = QStringLiteral("verify-full");
    return e;
}
} // namespace

// One row is one changed field. Box and text are both empty where the entry must be accepted, so
// such a row fails on an unexpected refusal.
void ServerEntryTest::wrongBoxesAreNamed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("box"); // empty: accepted
    QTest::addColumn<QString>("text");
    const QString portText = QStringLiteral("Port 1 ile 65535 arasında bir sayı olmalıdır.");
    QTest::newRow("sound") << "host"
                           << "192.168.1.10"
                           << ""
                           << "";
    QTest::newRow("host name") << "host"
                               << " sunucu.atolye "
                               << ""
                               << "";
    QTest::newRow("socket folder") << "host"
                                   << "/var/run/postgresql"
                                   << ""
                                   << "";
    // Two blanks count as an empty address and get the message for a missing one, not the one
    // about a blank inside.
    QTest::newRow("empty host") << "host"
                                << "  "
                                << "Adres"
                                << "Sunucunun adresini yazınız.";
    QTest::newRow("host with a blank")
            << "host"
            << "192.168 1.10"
            << "Adres"
            << "Sunucunun adresinde boşluk olamaz: bir IP adresi, bir bilgisayar adı ya da bir klasör yazınız.";
    // The rows for 0, 65536 and 65535 stand at the edges of the range: the first two lie one step
    // outside, the last is the highest port still accepted.
    QTest::newRow("port 0") << "port"
                            << "0"
                            << "Port" << portText;
    QTest::newRow("port too big") << "port"
                                  << "65536"
                                  << "Port" << portText;
    QTest::newRow("port words") << "port"
                                << "beş"
                                << "Port" << portText;
    QTest::newRow("port empty") << "port"
                                << ""
                                << "Port" << portText;
    QTest::newRow("port negative") << "port"
                                   << "-5432"
                                   << "Port" << portText;
    QTest::newRow("highest port") << "port"
                                  << "65535"
                                  << ""
                                  << "";
    QTest::newRow("no database") << "database"
                                 << " "
                                 << "Veritabani"
                                 << "Sunucudaki veritabanının adını yazınız.";
    QTest::newRow("no user") << "user"
                             << ""
                             << "Kullanici"
                             << "Sunucudaki kullanıcının adını yazınız.";
    // Accepted because an empty box has a meaning of its own here: address() then takes the
    // password from the stored address.
    QTest::newRow("empty password keeps the stored one") << "password"
                                                         << ""
                                                         << ""
                                                         << "";
    // The text after the break has the form of a line of its own in an ini file, so a password
    // written there as it is would add a second setting.
    QTest::newRow("line break in the password")
            << "password"
            << "gizli\nAdres=kotu"
            << "Parola"
            << "Sunucu bilgilerinde satır sonu ya da sekme gibi yazılamayan bir işaret olamaz.";
    QTest::newRow("quote in the password") << "password"
                                           << "a\"b\\c"
                                           << ""
                                           << "";
    // Only a whole mode name counts: this one is just the beginning of verify-full.
    QTest::newRow("unknown tls") << "tls"
                                 << "verify"
                                 << "TLS"
                                 << "TLS için listedeki seçeneklerden birini seçiniz.";
    // A certificate may be left out, but one that is named has to exist.
    QTest::newRow("missing certificate") << "certificate"
                                         << "/yok/karvola-ca.crt"
                                         << "Sertifika"
                                         << "Sertifika dosyası \"/yok/karvola-ca.crt\" bulunamadı.";
}

void ServerEntryTest::wrongBoxesAreNamed()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, box);
    QFETCH(QString, text);
    ServerEntry e = sound();
    // The pointers and the names must keep the same order, as the place of the name picks the
    // pointer: "port" is at 1 and so writes e.port. A field name missing from the list would give
    // -1 and point outside the array.
    QString* fields[] = {&e.host, &e.port, &e.database, &e.user, &e.password, &e.tls, &e.certificate};
    const QStringList names = {QStringLiteral("host"),       QStringLiteral("port"),     QStringLiteral("database"),
                               QStringLiteral("user"),       QStringLiteral("password"), QStringLiteral("tls"),
                               QStringLiteral("certificate")};
    *fields[names.indexOf(field)] = value;
    const ServerEntry::Problem p = e.problem();
    QCOMPARE(p.box, box);
    QCOMPARE(p.text, text);
}

void ServerEntryTest::theAddressKeepsTheStoredPasswordWhenTheBoxIsEmpty()
{
    kv::test::TestFolder folder;
    const QString certificate = folder.file(QStringLiteral("ca.crt"));
    QFile f(certificate);
    // Opening for writing creates the file, and an empty one will do: problem() below finds
    // nothing wrong with it.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    db::ServerAddress stored;
    stored.password = QStringLiteral("kayitli");

    ServerEntry e = sound();
    // Blanks before, after or on both sides are dropped by address(): " 6543" becomes the number
    // 6543.
    e.host = QStringLiteral(" 10.0.0.2 ");
    e.port = QStringLiteral(" 6543");
    e.database = QStringLiteral("defter ");
    e.tls = QStringLiteral("require");
    e.certificate = certificate;
    e.password.clear();
    QVERIFY(e.problem().none());
    db::ServerAddress a = e.address(stored);
    QCOMPARE(a.host, QStringLiteral("10.0.0.2"));
    QCOMPARE(a.port, 6543);
    QCOMPARE(a.database, QStringLiteral("defter"));
    QCOMPARE(a.user, QStringLiteral("karvola"));
    QCOMPARE(a.password, QStringLiteral("kayitli"));
    QCOMPARE(a.tls, QStringLiteral("require"));
    QCOMPARE(a.rootCertificate, certificate);

    // A typed password replaces the stored one, blanks and all.
    e.password = QStringLiteral(" yeni ");
    QCOMPARE(e.address(stored).password, QStringLiteral(" yeni "));
}

void ServerEntryTest::aStoredAddressFillsTheBoxesButThePassword()
{
    db::ServerAddress stored;
    stored.host = QStringLiteral("sunucu");
    stored.port = 6000;
    stored.database = QStringLiteral("kv");
    stored.user = QStringLiteral("usta");
    stored.password = QStringLiteral("gizli");
    // Without a stored mode the entry shows verify-full, which is why the address that comes back
    // below differs from the stored one in its TLS.
    stored.tls = QString();
    const ServerEntry e = ServerEntry::of(stored);
    QCOMPARE(e.host, QStringLiteral("sunucu"));
    QCOMPARE(e.port, QStringLiteral("6000"));
    QCOMPARE(e.user, QStringLiteral("usta"));
    QVERIFY(e.password.isEmpty());
    QCOMPARE(e.tls, QStringLiteral("verify-full"));
    // What was stored comes back whole through the empty password box.
    QCOMPARE(e.address(stored), (db::ServerAddress {stored.host,
                                                    6000,
                                                    QStringLiteral("kv"),
                                                    QStringLiteral("usta"),
                                                    QStringLiteral("gizli"),
                                                    QStringLiteral("verify-full"),
                                                    {}}));
}

void ServerEntryTest::socketFoldersAreToldFromHosts()
{
    // The folder is recognised in spite of the blank in front, so the text can be judged as it was
    // typed.
    QVERIFY(ServerEntry::isSocketFolder(QStringLiteral(" /tmp/pg")));
    QVERIFY(!ServerEntry::isSocketFolder(QStringLiteral("192.168.1.10")));
    QVERIFY(!ServerEntry::isSocketFolder(QStringLiteral("sunucu")));
    QCOMPARE(ServerEntry::tlsModes().first(), QStringLiteral("verify-full"));
}

QTEST_MAIN(ServerEntryTest)
#include "tst_serverentry.moc"
