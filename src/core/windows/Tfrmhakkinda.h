#pragma once

#include <QDialog>

namespace kv {

// The about window: the program's name and the version it was built as.
class Tfrmhakkinda : public QDialog {
    Q_OBJECT
public:
    Tfrmhakkinda();

    // " Versiyon " and the version as major.minor.release.build.
    static QString versionLine(const QString& version);
};

} // namespace kv
