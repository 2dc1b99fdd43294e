#pragma once

#include <QString>

namespace sk {

// The open and save dialogs. Both return an empty string when cancelled.
// Filters are written as the windows name them: "Access Dosyaları|*.mdb".
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openFile(const QString& title, const QString& filter, const QString& startDir) = 0;
    virtual QString saveFile(const QString& title, const QString& filter, const QString& startDir) = 0;
};

// "Access ve Yedek Dosyaları|*.mdb;*.ydk" -> Qt's "Access ve Yedek Dosyaları (*.mdb *.ydk)".
QString toQtFilter(const QString& pipeFilter);

} // namespace sk
