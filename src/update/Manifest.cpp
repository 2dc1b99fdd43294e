/*
 * Reads and writes the JSON that describes an update, and decides which file names an update may
 * use. Parsing is all or nothing: one bad entry refuses the whole manifest, so callers never see a
 * partial file list. Each name passes isAllowedFileName() before its entry is kept, and sizes and
 * digests are checked in the same pass.
 */
#include "update/Manifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace upd {

namespace {

// Upper case is refused because signing::fileSha256() gives lower-case digits and FileSwap
// compares the two as plain strings.
bool isHexDigest(const QString& s)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(s).hasMatch();
}

// The largest file an update may bring; a manifest claiming more is not ours.
constexpr qint64 MaxFileSize = qint64(2) << 30;

} // namespace

bool isAllowedFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > 100 || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // Refusing a leading dot also keeps an update away from FileSwap's journal, lock and waiting
    // files, whose names all begin with one.
    if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')) || name.trimmed() != name) return false;
    for (const QChar c : name) {
        // Folder separators, drive letters and anything a file name cannot hold everywhere.
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
    }
    // Compared in lower case, so "Karvola.INI" is refused like "karvola.ini".
    const QString lower = name.toLower();
    // The workshop's data and the installation's settings are never an update's business;
    // nor are the copies the update keeps, the files it downloads, its log and the lock of
    // the running program.
    static const QStringList never = {QStringLiteral("veri.mdb"), QStringLiteral("karvola.ini"),
                                      QStringLiteral("wupdate.log"), QStringLiteral("karvola.lock")};
    // The prefix test also catches names that add something to the data file's, such as
    // "veri.mdb-1".
    if (never.contains(lower) || lower.startsWith(QLatin1String("veri.mdb"))) return false;
    // FileSwap keeps the old "karvola" as "karvola.eski"; an update file of that name would
    // collide with the copy.
    if (lower.endsWith(QLatin1String(".eski")) || lower.endsWith(QLatin1String(".ydk")) ||
        lower.endsWith(QLatin1String(".mdb")))
        return false;
    return true;
}

// badName is set only when a name is forbidden or repeated; other failures leave it untouched, so
// a caller can tell the two apart.
std::optional<Manifest> Manifest::parse(const QByteArray& json, QString* badName)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    Manifest m;
    m.program = root.value(QStringLiteral("program")).toString();
    const std::optional<Version> version = Version::parse(root.value(QStringLiteral("version")).toString());
    if (m.program.isEmpty() || !version) return std::nullopt;
    m.version = *version;
    m.notes = root.value(QStringLiteral("notes")).toString();
    const QJsonValue files = root.value(QStringLiteral("files"));
    if (!files.isArray() || files.toArray().isEmpty()) return std::nullopt;
    QStringList seen;
    for (const QJsonValue& v : files.toArray()) {
        if (!v.isObject()) return std::nullopt;
        const QJsonObject o = v.toObject();
        ManifestFile f;
        f.name = o.value(QStringLiteral("name")).toString();
        const QJsonValue size = o.value(QStringLiteral("size"));
        f.sha256 = o.value(QStringLiteral("sha256")).toString();
        f.executable = o.value(QStringLiteral("executable")).toBool(false);
        // Names differing only in case count as duplicates, since they would be one file where the
        // file system ignores case.
        if (!isAllowedFileName(f.name) || seen.contains(f.name.toLower())) {
            if (badName) *badName = f.name;
            return std::nullopt;
        }
        // JSON numbers may be fractions: for 12.5 toInteger() falls back to 0, the comparison
        // differs and the entry is refused. Zero and exactly 2147483648 bytes pass.
        if (!size.isDouble() || size.toDouble() < 0 || size.toDouble() > double(MaxFileSize) ||
            size.toDouble() != double(size.toInteger()) || !isHexDigest(f.sha256))
            return std::nullopt;
        f.size = size.toInteger();
        seen << f.name.toLower();
        m.files << f;
    }
    return m;
}

QByteArray Manifest::toJson() const
{
    QJsonArray list;
    for (const ManifestFile& f : files) {
        QJsonObject o {{QStringLiteral("name"), f.name},
                       {QStringLiteral("size"), f.size},
                       {QStringLiteral("sha256"), f.sha256}};
        // Left out when false; parse() reads a missing key as false, so nothing is lost.
        if (f.executable) o.insert(QStringLiteral("executable"), true);
        list.append(o);
    }
    const QJsonObject root {{QStringLiteral("program"), program},
                            {QStringLiteral("version"), version.toString()},
                            {QStringLiteral("notes"), notes},
                            {QStringLiteral("files"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Cannot overflow for a parsed manifest: at 2 GiB a file it would take about four billion files.
qint64 Manifest::totalSize() const
{
    qint64 total = 0;
    for (const ManifestFile& f : files) total += f.size;
    return total;
}

} // namespace upd
