#include "report/GridExport.h"

#include "platform/Platform.h"
#include "report/XlsxBook.h"

#include <QAbstractItemModel>

namespace kv::report {

namespace {

bool isTyped(const QVariant& value)
{
    if (isMoney(value)) return true;
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::QDate: case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

} // namespace

bool writeGridXlsx(const QAbstractItemModel& model, const QString& path, QString* error,
                   const QList<int>& columns, int valueRole)
{
    QList<int> shown = columns;
    if (shown.isEmpty())
        for (int c = 0; c < model.columnCount(); ++c) shown << c;

    XlsxBook book(path);
    for (int i = 0; i < shown.size(); ++i) {
        const QString title = model.headerData(shown[i], Qt::Horizontal, Qt::DisplayRole).toString();
        book.header(i, title, qMax(10, static_cast<int>(title.size()) + 4));
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int i = 0; i < shown.size(); ++i) {
            const QModelIndex index = model.index(row, shown[i]);
            const QVariant value = model.data(index, valueRole);
            if (isTyped(value)) book.write(row + 1, i, value);
            else book.text(row + 1, i, model.data(index, Qt::DisplayRole).toString());
        }
    }
    return book.close(error);
}

QString exportGridToExcel(Platform& platform, const QAbstractItemModel& model, const QString& filter,
                          const QList<int>& columns)
{
    const QString chosen = platform.dialogs.saveFile(QStringLiteral("Excel'e Aktar"), filter, QString());
    if (chosen.isEmpty()) return QString();
    const QString path = chosen + QStringLiteral(".xlsx");
    QString error;
    if (!writeGridXlsx(model, path, &error, columns)) {
        platform.messages.error(error, QStringLiteral("Hata"));
        return QString();
    }
    return path;
}

} // namespace kv::report
