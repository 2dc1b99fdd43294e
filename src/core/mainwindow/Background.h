#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// The picture under the ribbon, named by tblayar.Arkaplan: a full path, or a name in the
// program folder ("back.jpg", the default).
class Background {
public:
    static constexpr const char* DefaultName = "back.jpg";

    Background(db::Database& db, QString programDir);

    // What the window shows when it opens. A stored name that cannot be loaded falls back
    // to "back.jpg"; when that fails too, nothing (the picture stays as it is). A setting
    // the user emptied ("Resim Koyma") gives a null image: no picture.
    // Throws DbError.
    std::optional<QImage> pictureAtShow();

    // "Arka Plan Resmini Değiştir" with a chosen file: stores its full path and returns the
    // picture; a file that is no picture stores nothing and returns nothing.
    std::optional<QImage> change(const QString& file);
    // "Resim Koyma".
    void remove();
    // "Varsayılan Resmi Koy": stores "back.jpg" and returns it (null when it is missing).
    QImage useDefault();

    QString pathOf(const QString& stored) const;

private:
    static QImage load(const QString& path);
    db::Database& db_;
    QString programDir_;
};

} // namespace kv
