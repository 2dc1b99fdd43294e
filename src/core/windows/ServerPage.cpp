/*
 * Lets the user enter, test and store the details of a database server, and move the books between
 * that server and the local data file. load() fills the boxes and remembers the stored address and
 * the side in use; the later steps rely on both, so it must run before the page is used. Saving,
 * testing and moving to the server pass the boxes through the same check, which tells the first
 * problem found and stops the action. Both moves share one course of question, progress, outcome
 * and restart. Saving alone leaves the side as it is.
 */
#include "core/windows/ServerPage.h"

#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "base/install/BooksMove.h"
#include "base/install/InstallSettings.h"
#include "base/install/ServerEntry.h"
#include "base/platform/Platform.h"
#include "core/ui/SlowWorkDisplay.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString title = QStringLiteral("Veri Sunucusu");
const QString restartText = QStringLiteral("\n\nKarvola şimdi kapanıp yeniden açılacak.");

// The box has no parent yet: it gets the page as its owner when the form that holds it is added to
// the page's layout.
QLineEdit* box(const char* name, int maxLength)
{
    auto* b = new QLineEdit;
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    return b;
}

QPushButton* button(const char* name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter could then
    // press it, which must not start a move or a connection attempt.
    b->setAutoDefault(false);
    return b;
}

// The wait cursor while a connection is tried: the server may take its time to answer.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. The
    // destructor gives it on every way out of the block.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, and so take away one that somebody else had
    // set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ServerPage::ServerPage(AppContext& app, QWidget* parent) : QWidget(parent), app_(app)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    side_ = new QLabel;
    side_->setObjectName(QStringLiteral("lbl_sunucudurum"));
    side_->setWordWrap(true);
    QFont bold = side_->font();
    bold.setBold(true);
    side_->setFont(bold);
    layout->addWidget(side_);

    auto* form = new QFormLayout;
    host_ = box("edt_sunucuadres", 255);
    host_->setPlaceholderText(QStringLiteral("192.168.1.10"));
    port_ = box("edt_sunucuport", 5);
    database_ = box("edt_sunucuveritabani", 63);
    user_ = box("edt_sunucukullanici", 63);
    password_ = box("edt_sunucuparola", 200);
    password_->setEchoMode(QLineEdit::Password);
    tls_ = new QComboBox;
    tls_->setObjectName(QStringLiteral("cmbox_sunucutls"));
    tls_->addItems(ServerEntry::tlsModes());
    tls_->setToolTip(QStringLiteral("verify-full: sunucunun sertifikası ve adı denetlenir (ağdaki sunucular için)."));
    certificate_ = box("edt_sunucusertifika", 1000);
    certificate_->setPlaceholderText(QStringLiteral("~/.postgresql/root.crt"));
    auto* choose = button("btn_sertifikasec", QStringLiteral("Gözat"));
    auto* certificateRow = new QHBoxLayout;
    certificateRow->addWidget(certificate_);
    certificateRow->addWidget(choose);
    form->addRow(QStringLiteral("Adres"), host_);
    form->addRow(QStringLiteral("Port"), port_);
    form->addRow(QStringLiteral("Veritabanı"), database_);
    form->addRow(QStringLiteral("Kullanıcı"), user_);
    form->addRow(QStringLiteral("Parola"), password_);
    form->addRow(QStringLiteral("TLS"), tls_);
    form->addRow(QStringLiteral("Sertifika"), certificateRow);
    layout->addLayout(form);

    auto* row = new QHBoxLayout;
    tryButton_ = button("btn_baglantiyidene", QStringLiteral("Bağlantıyı Dene"));
    toServer_ = button("btn_sunucuyatasi", QStringLiteral("Verileri sunucuya taşı"));
    toFile_ = button("btn_dosyayaal", QStringLiteral("Sunucudan dosyaya al"));
    row->addWidget(tryButton_);
    row->addStretch();
    row->addWidget(toServer_);
    row->addWidget(toFile_);
    layout->addLayout(row);

    auto* hint = new QLabel(QStringLiteral(
            "Sunucunun bilgilerini sunucuyu kuran kişi verir. Adres bir IP adresi, bir bilgisayar adı ya da "
            "sunucunun soket klasörüdür (/ ile başlar; TLS orada kullanılmaz). Parola kutusu boş bırakılırsa "
            "kayıtlı parola değişmez. \"Tamam\" yalnızca bilgileri kaydeder; veriler ancak taşıma düğmesiyle "
            "sunucuya ya da dosyaya geçer."));
    hint->setObjectName(QStringLiteral("lbl_sunucubilgi"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    // textChanged also fires when load() fills the box, so the TLS choice follows a stored address
    // as well as a typed one. The box is only disabled: its text stays and is still read by
    // entry().
    connect(host_, &QLineEdit::textChanged, this,
            [this](const QString& text) { tls_->setEnabled(!ServerEntry::isSocketFolder(text)); });
    connect(choose, &QPushButton::clicked, this, &ServerPage::chooseCertificate);
    connect(tryButton_, &QPushButton::clicked, this, &ServerPage::tryConnection);
    connect(toServer_, &QPushButton::clicked, this, &ServerPage::moveToServer);
    connect(toFile_, &QPushButton::clicked, this, &ServerPage::moveToFile);
}

// Reads the settings afresh each time, so edits that were not saved are lost. save() and a failed
// move call it too, to bring the page back in step with what is stored.
void ServerPage::load()
{
    const InstallSettings settings = InstallSettings::load(app_.programDir());
    onServer_ = settings.onServer();
    // Kept beyond this call: save() looks here to see whether there is anything to forget, and
    // checkedAddress() hands it on when it builds the new address.
    stored_ = settings.serverNotInUse();
    const ServerEntry e = ServerEntry::of(stored_);
    host_->setText(e.host);
    port_->setText(e.port);
    database_->setText(e.database);
    user_->setText(e.user);
    // The stored password never enters the box. The placeholder tells that there is one, and that
    // leaving the box blank keeps it.
    password_->clear();
    password_->setPlaceholderText(stored_.password.isEmpty() ? QString() : QStringLiteral("(kayıtlı parola değişmez)"));
    // This combo is not editable, so it takes the text only if one of its items matches; otherwise
    // the present choice stays.
    tls_->setCurrentText(e.tls);
    certificate_->setText(e.certificate);
    showSide();
}

void ServerPage::showSide()
{
    if (onServer_)
        side_->setText(QStringLiteral("Bu kurulum şu an \"%1\" sunucusundaki \"%2\" veritabanıyla çalışıyor.")
                               .arg(stored_.host, stored_.database));
    else
        side_->setText(QStringLiteral("Bu kurulum şu an bu bilgisayardaki veri dosyasıyla (Veri.mdb) çalışıyor."));
    // Only the move away from the side in use is offered, so one of the two buttons is always
    // hidden.
    toServer_->setVisible(!onServer_);
    toFile_->setVisible(onServer_);
}

// Takes the texts just as typed, without trimming or checking; judging them is left to
// ServerEntry::problem().
ServerEntry ServerPage::entry() const
{
    ServerEntry e;
    e.host = host_->text();
    e.port = port_->text();
    e.database = database_->text();
    e.user = user_->text();
    e.password = password_->text();
    e.tls = tls_->currentText();
    e.certificate = certificate_->text();
    return e;
}

std::optional<db::ServerAddress> ServerPage::checkedAddress(const QString& messageTitle)
{
    const ServerEntry e = entry();
    if (const ServerEntry::Problem p = e.problem(); !p.none()) {
        // The names are the keys by which a problem points at its box, not the labels on screen:
        // "Veritabani" here, "Veritabanı" in the form. A key without a match still gets its
        // message, but no box receives the cursor.
        const std::pair<const char*, QWidget*> boxes[] = {
                {"Adres", host_},      {"Port", port_}, {"Veritabani", database_},   {"Kullanici", user_},
                {"Parola", password_}, {"TLS", tls_},   {"Sertifika", certificate_},
        };
        app_.platform().messages.warning(p.text, messageTitle);
        for (const auto& [name, widget] : boxes)
            if (p.box == QLatin1String(name)) widget->setFocus();
        return std::nullopt;
    }
    // The stored address goes along because a blank password box stands for the stored password,
    // which the entry itself does not carry.
    return e.address(stored_);
}

// On the data file with an empty address, either nothing is written or an empty server entry is
// stored. In every other case the boxes must pass the check first. On the server an empty address
// goes through the check too, since the details in use cannot simply be forgotten.
bool ServerPage::save()
{
    // Database and user count as well: an entry with no usable address but with a user name left
    // in it is still something to erase, so the write must go ahead.
    const bool nothingStored = !stored_.isSet() && stored_.database.isEmpty() && stored_.user.isEmpty();
    db::ServerAddress address;
    if (!onServer_ && host_->text().trimmed().isEmpty()) {
        // On the file an empty address forgets the server; with none stored there is nothing to write.
        if (nothingStored) return true;
    } else {
        const auto checked = checkedAddress(title);
        if (!checked) return false;
        address = *checked;
    }
    // A plain save never switches sides: only a move does.
    const QString file = app_.programFile(QString::fromLatin1(InstallSettings::FileName));
    if (!InstallSettings::storeServer(file, address, onServer_)) {
        app_.platform().messages.error(QStringLiteral("Sunucu bilgileri kaydedilemedi: program klasöründeki "
                                                      "karvola.ini dosyasına yazılamadı. Klasöre yazma izni olup "
                                                      "olmadığını denetleyin."),
                                       QStringLiteral("Kayıt Hatası"));
        return false;
    }
    // Reading back makes the saved details the new basis for later checks, and takes the typed
    // password out of the box.
    load();
    return true;
}

// Only the typed text goes. stored_ keeps its password, so the blank box still means "unchanged".
void ServerPage::clearPassword()
{
    password_->clear();
}

// Tries the details as they stand in the boxes, saved or not, and stores none of them here.
void ServerPage::tryConnection()
{
    const auto address = checkedAddress(QStringLiteral("Bağlantı Denemesi"));
    if (!address) return;
    ServerTrial trial;
    {
        // The inner block ends the wait cursor before the result is told; otherwise the message
        // would appear under it.
        WaitCursor wait;
        trial = tryServer(*address);
    }
    if (trial.connected)
        app_.platform().messages.info(trial.text, QStringLiteral("Bağlantı Denemesi"));
    else
        app_.platform().messages.error(trial.text, QStringLiteral("Bağlantı Denemesi"));
}

// Uses the checked contents of the boxes, so they need not have been saved first. The lambda may
// hold the address by reference because moveBooks() runs it before returning.
void ServerPage::moveToServer()
{
    const auto address = checkedAddress(title);
    if (!address) return;
    moveBooks(QStringLiteral("Bu bilgisayardaki veriler \"%1\" sunucusundaki \"%2\" veritabanına taşınacak. Program "
                             "bundan sonra sunucudaki verilerle çalışacak ve taşıma bitince kapanıp yeniden açılacak. "
                             "Veri dosyası olduğu gibi kalır.\n\nOnaylıyor musunuz?")
                      .arg(address->host, address->database),
              QStringLiteral("Veriler sunucuya taşınıyor, lütfen bekleyin."),
              [&](BooksMove& move, const BooksMove::Progress& progress) { return move.toServer(*address, progress); });
}

// Passes no address, so edits in the boxes play no part in this direction.
void ServerPage::moveToFile()
{
    moveBooks(QStringLiteral("Sunucudaki veriler bu bilgisayarda yeni bir veri dosyasına (Veri.mdb) alınacak; "
                             "şimdiki veri dosyası \"%1\" adıyla saklanır. Program bundan sonra veri dosyasıyla "
                             "çalışacak ve kapanıp yeniden açılacak. Sunucudaki veriler olduğu gibi kalır.\n\n"
                             "Onaylıyor musunuz?")
                      .arg(QString::fromLatin1(BooksMove::EarlierFileName)),
              QStringLiteral("Veriler sunucudan dosyaya alınıyor, lütfen bekleyin."),
              [this](BooksMove& move, const BooksMove::Progress& progress) {
                  // This run's own connection to the server is not another seat.
                  return move.toFile(progress, app_.db().onServer() ? &app_.db() : nullptr);
              });
}

// The two directions differ only in their texts and in the move function, which is called here
// directly, and only after a Yes.
void ServerPage::moveBooks(const QString& question, const QString& working, const Move& move)
{
    MessageService& messages = app_.platform().messages;
    if (!messages.confirm(question, title, MsgIcon::Warning, MsgAnswer::No)) return;
    // Declared outside the block so that it outlives the progress display, which is gone before
    // the outcome is told.
    BooksMove::Outcome outcome;
    {
        SlowWorkDisplay progress(title, working);
        progress.appear();
        BooksMove books(app_.programDir());
        outcome = move(books, [&progress](qint64 done, qint64 total) { progress.show(done, total); });
    }
    // After a failed move the program goes on running, so the page is filled again from the
    // settings as they are now.
    if (!outcome.done) {
        messages.error(outcome.message, title);
        load();
        return;
    }
    // The message must come before restart(), which ends this run.
    messages.info(outcome.message + restartText, title);
    restart();
}

void ServerPage::restart()
{
    // This run's connection is on the side the books have left: it must not write there.
    if (restart_)
        restart_();
    else
        app_.endProgram();
}

// Opens at the file already named in the box, or in the ".postgresql" folder of the home
// directory, the one the placeholder shows, when the box is blank.
void ServerPage::chooseCertificate()
{
    const QString current = certificate_->text().trimmed();
    const QString start = current.isEmpty() ? QDir::home().filePath(QStringLiteral(".postgresql")) : current;
    const QString file =
            app_.platform().dialogs.openFile(QStringLiteral("Sertifika Dosyası Seçiniz"),
                                             QStringLiteral("Sertifikalar (*.crt *.pem);;Tüm dosyalar (*)"), start);
    // A cancelled dialog gives an empty name, and the box then keeps its text.
    if (!file.isEmpty()) certificate_->setText(file);
}

} // namespace kv
