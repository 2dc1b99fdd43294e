#pragma once

#include <QString>

namespace kv {

// The platform's common dialogs. Every method returns an empty string when cancelled.
// Filters are written the way the windows name them: "Access Dosyaları|*.mdb".
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual QString openFile(const QString& title, const QString& filter, const QString& startDir) = 0;
    // selectedFilter receives the filter chosen in the dialog (may be null). It does not ask
    // about a file already there: report::askSavePath does, on the name that will be written.
    virtual QString saveFile(const QString& title, const QString& filter, const QString& startPath,
                             QString* selectedFilter = nullptr) = 0;
    virtual QString openPicture(const QString& title, const QString& startDir) = 0;
    virtual QString chooseFolder(const QString& title, const QString& startDir) = 0;
};

// "Access Dosyaları|*.mdb;*.ydk|Tümü|*.*" -> Qt's "Access Dosyaları (*.mdb *.ydk);;Tümü (*.*)".
QString toQtFilter(const QString& pipeFilter);

} // namespace kv
