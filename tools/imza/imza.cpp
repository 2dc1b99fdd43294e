// karvola_imza: the maker's side of updates. It makes the maker's key pair, writes the
// update information (manifest) for a folder of program files and signs it.
//
//   karvola_imza anahtar <klasör>                         key pair: maker.secret, maker.pub
//   karvola_imza bildirim <klasör> <program> <sürüm> [notlar.txt]
//                                                         writes <klasör>/<program>.json
//   karvola_imza imzala <maker.secret> <bildirim.json>    writes <bildirim.json>.sig
//   karvola_imza dogrula <maker.pub> <bildirim.json>      checks the .sig beside it
//
// The secret key never goes into the repository: only its public half is built into the
// programs (src/update/MakerKey.cpp).

#include "update/Manifest.h"
#include "update/Signing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace upd;

namespace {

// One stream serves all messages. Its buffered text goes out at the latest when the static is
// destroyed at exit.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// An empty file and an unreadable one both give an empty array, so callers have to look at ok to
// tell them apart.
QByteArray readAll(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Set while the file is still empty, so that the rights are asked for before a byte of the
    // secret key goes in.
    f.setPermissions(permissions);
    // A short write shows in the byte count, and flush brings out errors that buffering would hide
    // until the file is closed.
    return f.write(bytes) == bytes.size() && f.flush();
}

// Exit code 2 stands for a wrong call or unreadable input, 1 for work that failed. Returning it
// from here lets callers end with usage().
int usage()
{
    err() << "kullanım:\n"
             "  karvola_imza anahtar <klasör>\n"
             "  karvola_imza bildirim <klasör> <program> <sürüm> [notlar.txt]\n"
             "  karvola_imza imzala <maker.secret> <bildirim.json>\n"
             "  karvola_imza dogrula <maker.pub> <bildirim.json>\n";
    return 2;
}

int makeKeys(const QString& folder)
{
    const QString secretPath = QDir(folder).filePath(QStringLiteral("maker.secret"));
    // A replaced secret key could not be made again, and new signatures would no longer fit the
    // public key already built into programs. The check therefore comes before the folder or a key
    // is made.
    if (QFileInfo::exists(secretPath)) {
        err() << secretPath << " zaten var; üzerine yazılmadı.\n";
        return 1;
    }
    if (!QDir().mkpath(folder)) return 1;
    const signing::KeyPair pair = signing::generate();
    if (pair.secretKey.isEmpty()) return 1;
    if (!writeFile(secretPath, pair.secretKey.toBase64() + '\n', QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !writeFile(QDir(folder).filePath(QStringLiteral("maker.pub")), pair.publicKey.toBase64() + '\n',
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return 1;
    QTextStream(stdout) << pair.publicKey.toBase64() << '\n';
    return 0;
}

// main lets through three or four arguments, so args[0] to args[2] exist and args[3] is the
// optional notes file.
int writeManifest(const QStringList& args)
{
    const QDir folder(args[0]);
    Manifest m;
    m.program = args[1];
    const std::optional<Version> version = Version::parse(args[2]);
    // The program name becomes part of a file name below, so it has to pass the same name check as
    // the listed files.
    if (!version || !isAllowedFileName(m.program)) return usage();
    m.version = *version;
    if (args.size() > 3) {
        bool ok = false;
        m.notes = QString::fromUtf8(readAll(args[3], &ok));
        if (!ok) return 1;
    }
    const QString own = m.program + QStringLiteral(".json");
    // Sorting by name gives the same folder the same order of entries on each run.
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const QString name = info.fileName();
        // The manifest and its signature from an earlier run lie in the same folder. Listed in the
        // manifest, they would carry a hash and size that change as soon as they are written
        // again. Files with names that are not allowed are passed over without a message.
        if (name == own || name == own + QStringLiteral(".sig") || !isAllowedFileName(name)) continue;
        ManifestFile f;
        f.name = name;
        f.size = info.size();
        f.sha256 = signing::fileSha256(info.filePath());
        f.executable = info.isExecutable();
        // One file that cannot be hashed stops the whole run, before a manifest without it is
        // written.
        if (f.sha256.isEmpty()) return 1;
        m.files << f;
    }
    if (m.files.isEmpty()) {
        err() << "klasörde yüklenecek dosya yok.\n";
        return 1;
    }
    const QString target = folder.filePath(own);
    if (!writeFile(target, m.toJson(),
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return 1;
    QTextStream(stdout) << target << '\n';
    return 0;
}

// fromBase64 skips characters it does not know, so a damaged file may still decode to something.
// The length check turns that, or a key of the other kind where the sizes differ, into an empty
// result.
QByteArray keyFrom(const QString& path, int size)
{
    bool ok = false;
    const QByteArray key = QByteArray::fromBase64(readAll(path, &ok).trimmed());
    return ok && key.size() == size ? key : QByteArray();
}

int signManifest(const QString& secretPath, const QString& manifestPath)
{
    const QByteArray secret = keyFrom(secretPath, signing::SecretKeyBytes);
    bool ok = false;
    const QByteArray body = readAll(manifestPath, &ok);
    if (secret.isEmpty() || !ok) return usage();
    // Parsed for the check alone. The signature covers the bytes as read from the file, so even a
    // change of spacing in the manifest afterwards makes it invalid.
    if (!Manifest::parse(body)) {
        err() << manifestPath << " geçerli bir bildirim değil.\n";
        return 1;
    }
    const QByteArray signature = signing::sign(body, secret);
    if (signature.isEmpty() ||
        !writeFile(manifestPath + QStringLiteral(".sig"), signature.toBase64() + '\n',
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return 1;
    return 0;
}

// A missing file or a key of the wrong length ends with 2, a signature that does not match with 1,
// so a script can tell them apart.
int verifyManifest(const QString& publicPath, const QString& manifestPath)
{
    const QByteArray key = keyFrom(publicPath, signing::PublicKeyBytes);
    bool ok = false, sigOk = false;
    const QByteArray body = readAll(manifestPath, &ok);
    const QByteArray signature =
            QByteArray::fromBase64(readAll(manifestPath + QStringLiteral(".sig"), &sigOk).trimmed());
    if (key.isEmpty() || !ok || !sigOk) return usage();
    const bool good = signing::verify(body, signature, key);
    QTextStream(stdout) << (good ? "imza doğru\n" : "imza YANLIŞ\n");
    return good ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Tested before the commands are looked at, since all but one of them sign, verify or make
    // keys and the remaining one hashes through the same module.
    if (args.isEmpty() || !signing::ready()) return usage();
    const QString command = args[0];
    const QStringList rest = args.mid(1);
    if (command == QLatin1String("anahtar") && rest.size() == 1) return makeKeys(rest[0]);
    if (command == QLatin1String("bildirim") && (rest.size() == 3 || rest.size() == 4)) return writeManifest(rest);
    if (command == QLatin1String("imzala") && rest.size() == 2) return signManifest(rest[0], rest[1]);
    if (command == QLatin1String("dogrula") && rest.size() == 2) return verifyManifest(rest[0], rest[1]);
    return usage();
}
