#pragma once

#include "support/ProgramFolderFixture.h"

#include <QColor>
#include <QImage>
#include <QVariant>

namespace kv::test {

// A program folder with its own connection, scripted platform and a recorded program end.
struct MainFixture : ProgramFolderFixture {
    int ended = 0;

    MainFixture()
    {
        app.setEndProgram([this] { ++ended; });
    }

    QVariant setting(const QString& column) const
    {
        return db->scalar(QStringLiteral("Select %1 From tblayar").arg(column));
    }
    void setSetting(const QString& column, const QVariant& value) const
    {
        db->exec(QStringLiteral("Update tblayar Set %1 = :v").arg(column), {{QStringLiteral("v"), value}});
    }
    // A small picture of one colour, to tell which file a window loaded.
    QString writePicture(const QString& name, const QColor& colour) const
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = folder.file(name);
        picture.save(path);
        return path;
    }
    QString problems() const { return fake.problems().join(QLatin1Char('\n')); }
};

} // namespace kv::test
