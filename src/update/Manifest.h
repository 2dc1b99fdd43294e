#pragma once

#include "update/Version.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace upd {

// One file of an update: a plain name in the program folder, its size and SHA-256.
struct ManifestFile {
    QString name;
    qint64 size = 0;
    QString sha256; // 64 lower-case hex digits
    bool executable = false; // made runnable when it is put in place
};

// The update information: which program, which version, what is new and the files. It is
// JSON, and its exact bytes are what the maker's signature covers:
//   {"program": "karvola", "version": "2.0.0.2", "notes": "…",
//    "files": [{"name": "karvola", "size": 123, "sha256": "…", "executable": true}]}
struct Manifest {
    QString program;
    Version version;
    QString notes;
    QList<ManifestFile> files;

    // Nothing when the bytes are not a well-formed manifest; a file name that could reach
    // outside the program folder or name the data or settings file makes it ill-formed.
    static std::optional<Manifest> parse(const QByteArray& json, QString* badName = nullptr);
    QByteArray toJson() const;

    qint64 totalSize() const;
};

// A name an update may write: one plain file in the program folder, never the data file,
// the installation settings, the run lock, nor a name of the update's own working files.
bool isAllowedFileName(const QString& name);

} // namespace upd
