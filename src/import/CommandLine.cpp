#include "import/CommandLine.h"

#include "base/install/InstallSettings.h"
#include "core/startup/DataFileOpen.h"
#include "import/BookConversion.h"
#include "import/ImportError.h"
#include "import/JetHeader.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cstring>

namespace kv::import {

bool wantsImport(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], ImportArgument) == 0) return true;
    return false;
}

int runImport(const QString& programDir, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString file;
    QString password = QString::fromLatin1(JetHeader::OldDefaultPassword);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String(ImportArgument) && i + 1 < arguments.size() && file.isEmpty())
            file = arguments.at(++i);
        else if (a.startsWith(QStringLiteral("--parola=")))
            password = a.mid(9);
        else {
            file.clear();
            break;
        }
    }
    if (file.isEmpty()) {
        err << QStringLiteral("Kullanım: karvola --aktar ESKI.mdb [--parola=VERİTABANI_ŞİFRESİ]\n");
        return 2;
    }
    // Nothing may write the data file while it is replaced.
    const RunLock lock(programDir);
    if (lock.outcome() != RunLock::Outcome::Taken) {
        err << (lock.outcome() == RunLock::Outcome::HeldElsewhere
                        ? QStringLiteral("Karvola bu klasörde açık. Aktarmadan önce programı kapatınız.\n")
                        : QStringLiteral("Program klasörüne yazılamıyor; aktarım yapılamaz.\n"));
        return 1;
    }
    QElapsedTimer shown;
    shown.start();
    const auto progress = [&](const ConversionProgress& p) {
        if (shown.elapsed() < 1000 || p.total == 0) return;
        shown.restart();
        err << QStringLiteral("%%1 %2\n").arg(p.done * 100 / p.total).arg(p.step);
        err.flush();
    };
    try {
        const ConversionReport report =
                convertBooks(file, password, programDir, InstallSettings::load(programDir).databasePassword(),
                             QDateTime::currentDateTime(), progress);
        out << QStringLiteral("Eski kayıtlar aktarıldı.\n\n") << report.text(1000000) << QLatin1Char('\n');
        return 0;
    } catch (const ImportError& e) {
        err << e.message() << QLatin1Char('\n');
        return 1;
    }
}

} // namespace kv::import
