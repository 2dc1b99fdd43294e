#include "durable/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace durable {

namespace {

// Texts Qt 6 asks for that its Turkish translations do not yet hold: the file dialogs' type
// column ("Folder").
class MissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        static const std::pair<const char*, const char*> texts[] = {
                {"Folder", "Klasör"}, {"File Folder", "Dosya Klasörü"}, {"Drive", "Sürücü"}, {"Shortcut", "Kısayol"},
                {"Alias", "Kısayol"}, {"Unknown", "Bilinmeyen"}};
        for (const auto& [english, turkish] : texts)
            if (qstrcmp(source, english) == 0) return QString::fromUtf8(turkish);
        return QString();
    }
};

} // namespace

void useTurkishSystemDates()
{
    // The locale settings that Qt reads for its system locale; LC_ALL, when set, wins over LC_TIME.
    const char* setting = qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_TIME" : "LC_ALL";
    qputenv(setting, "tr_TR.UTF-8");
}

bool loadQtTranslations(QCoreApplication& app)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto* translator = new QTranslator(&app);
    // Chosen by name, not by the machine's locale: the program is Turkish everywhere.
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Installed before Qt's own, so asked after them: it answers only what they lack.
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    return QCoreApplication::installTranslator(translator);
}

} // namespace durable
