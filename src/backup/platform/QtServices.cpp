/*
 * Implements the service interfaces with Qt's dialogs, the system date and durable::rename. The
 * message, file and password dialogs take the active window as their parent. Message boxes get
 * Turkish captions of their own, and the clicked button is translated back to a MsgAnswer.
 * RealServices ties one object of each kind into the Services bundle that the windows receive.
 */
#include "backup/platform/QtServices.h"

#include "backup/TempFiles.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace sk {

// Reads the text as pairs of name and patterns: "A|*.a|B|*.b;*.c" becomes "A (*.a);;B (*.b *.c)".
// A last part without a partner is dropped.
QString toQtFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Both texts go into one arg call, so a "%1" inside a filter name is not taken for a place
        // marker.
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The button pointers stay null for buttons the box does not have; the choice of the default and
// the reading of the answer both build on that.
MsgAnswer QtMessageService::show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                                 MsgAnswer defaultButton)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        // Escape and the window's close button now answer No; with three buttons they answer
        // Cancel.
        box.setEscapeButton(no);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    // A default that names a button the box lacks falls through to Evet. With Ok alone all three
    // pointers are null and Qt picks the default itself.
    if (defaultButton == MsgAnswer::No && no)
        box.setDefaultButton(no);
    else if (defaultButton == MsgAnswer::Cancel && cancel)
        box.setDefaultButton(cancel);
    else if (yes)
        box.setDefaultButton(yes);
    box.exec();
    // For buttons with custom captions exec returns no standard button code, so the answer is
    // found by comparing pointers.
    const auto* clicked = box.clickedButton();
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (clicked != nullptr && clicked == yes) return MsgAnswer::Yes;
    if (clicked != nullptr && clicked == no) return MsgAnswer::No;
    // Closing the box counts as the most careful answer.
    return cancel != nullptr ? MsgAnswer::Cancel : MsgAnswer::No;
}

QString QtFileDialogs::openFile(const QString& title, const QString& filter, const QString& startDir)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startDir, toQtFilter(filter));
}

QString QtFileDialogs::saveFile(const QString& title, const QString& filter, const QString& startDir)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, startDir, toQtFilter(filter));
}

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

int QtModalPresenter::exec(QDialog& dialog)
{
    return dialog.exec();
}

durable::Moved SystemFileMover::move(const QString& from, const QString& to)
{
    return durable::rename(from, to);
}

// On cancel the caller's answer stays untouched. An empty entry confirmed with Tamam still returns
// true, so the caller has to tell the two apart by the result.
bool QtSecretPrompt::ask(const QString& text, const QString& title, QString& answer)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("Tamam"));
    dialog.setCancelButtonText(QStringLiteral("İptal"));
    if (dialog.exec() != QDialog::Accepted) return false;
    answer = dialog.textValue();
    return true;
}

// Members are built in the order of their declaration, so the services already exist when
// services_ takes references to them.
RealServices::RealServices(const QString& placesFile)
        : places_(placesFile), services_ {messages_, dialogs_, clock_, modal_, mover_, secrets_, places_}
{ }

} // namespace sk
