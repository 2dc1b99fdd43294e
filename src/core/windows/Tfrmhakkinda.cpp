/*
 * Lays out the about window as one column, a large title above a version line, and applies the
 * shared dialog border once both are in place. The version text comes from a static function that
 * uses no window, so it can be called on its own.
 */
#include "core/windows/Tfrmhakkinda.h"
#include "core/ui/DialogBorder.h"

#include "core/Version.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv {

Tfrmhakkinda::Tfrmhakkinda()
{
    setObjectName(QStringLiteral("Tfrmhakkinda"));
    setWindowTitle(QStringLiteral("Hakkında"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);

    auto* title = new QLabel(QStringLiteral("Karvola 2.0"), this);
    title->setObjectName(QStringLiteral("lbl_baslik"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel(versionLine(QStringLiteral(KARVOLA_VERSION)), this);
    version->setObjectName(QStringLiteral("lbl_versiyon"));
    version->setTextFormat(Qt::PlainText);
    version->setAlignment(Qt::AlignCenter);

    layout->addWidget(title);
    layout->addWidget(version);
    useDialogBorder(*this);
}

QString Tfrmhakkinda::versionLine(const QString& version)
{
    // Always four numbers, as a file's version information gives them.
    QStringList parts = version.split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i) numbers << QString::number(i < parts.size() ? parts[i].toInt() : 0);
    return QStringLiteral(" Versiyon ") + numbers.join(QLatin1Char('.'));
}

} // namespace kv
