#pragma once

#include "support/ProgramFolderFixture.h"

#include <QImage>
#include <QVariant>
#include <memory>

namespace kv::test {

// A fresh program folder, its data file, scripted platform services and the context the
// windows are built with.
struct SettingsFixture : ProgramFolderFixture {
    int programEnds = 0;

    SettingsFixture()
    {
        app.setEndProgram([this] { ++programEnds; });
    }

    // One column of a single-row settings table, read through a connection of its own.
    QVariant stored(const QString& table, const QString& column) const;
    void store(const QString& table, const QString& column, const QVariant& value) const;

    // A small picture file in the given folder.
    static QString writePicture(const QString& path, Qt::GlobalColor colour);
};

} // namespace kv::test
