#pragma once

#include "import/ConversionReport.h"

#include <QDate>
#include <QString>
#include <atomic>
#include <functional>

namespace kv::import {

class JetBooks;

// How far a conversion is: rows read of all the old file's rows, and the step.
struct ConversionProgress {
    qint64 done = 0;
    qint64 total = 0;
    QString step;
};
using ProgressCall = std::function<void(const ConversionProgress&)>;

// Converts the old books into a new data file of the current layout, under the
// installation's key, in a temporary file beside the data file. Every table and column of
// the old file is brought over with its keys; columns an older layout lacks get what the
// start-up upgrade gives them. Rows the program cannot take are mended or left out, each
// listed in the report. Running balances and kept sums are rebuilt from the rows and
// checked against them. The user's data file is not touched.
class BookConversion {
public:
    BookConversion(JetBooks& old, QString programDir, QString key);

    void onProgress(ProgressCall call) { progress_ = std::move(call); }
    // Set from another thread to stop at the next row; the temporary file is removed.
    void setStop(const std::atomic<bool>* stop) { stop_ = stop; }

    // The path of the new file. Throws ImportError; nothing is left behind then.
    QString convert(ConversionReport& report);

    // The layout version the old file says it has (tbluser.Versiyon), 0 when it says none.
    static int oldVersion(JetBooks& old);
    // Throws ImportError when the file is not the old program's books.
    static void checkTheseBooks(JetBooks& old);

private:
    JetBooks& old_;
    QString programDir_;
    QString key_;
    ProgressCall progress_;
    const std::atomic<bool>* stop_ = nullptr;
};

// Puts a converted file in place of the program folder's data file. The current data file
// is kept beside it as "dd.MM.yyyy_veri.mdb" (with the time added when that name is taken),
// as a restore keeps it; then the new file is renamed over it. Returns the kept copy's name
// (empty when there was no data file). Throws ImportError with the data file unchanged.
QString placeConverted(const QString& staged, const QString& programDir, const QDateTime& now);

// The whole conversion as the command line and the window run it: open, convert, place.
ConversionReport convertBooks(const QString& oldFile, const QString& password, const QString& programDir,
                              const QString& key, const QDateTime& now, const ProgressCall& progress = {},
                              const std::atomic<bool>* stop = nullptr);

} // namespace kv::import
