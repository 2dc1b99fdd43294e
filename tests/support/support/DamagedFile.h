#pragma once

#include <QFile>
#include <QTest>

namespace kv::test {

// Overwrites part of a page in the middle of a data file of many pages, as a failing disk
// would: the file still opens, but the page's rows cannot be read.
inline void damageInnerPage(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 4096;
    QVERIFY(pages > 20);
    f.seek((pages / 2) * 4096 + 1500);
    f.write(QByteArray(300, '\0'));
}

} // namespace kv::test
