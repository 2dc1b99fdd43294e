/*
 * Implements the platform services with Qt: message and input boxes, file and printer dialogs,
 * timers, program launching, sound and clipboard. Most methods are thin calls into Qt, with the
 * work lying in translating between the program's own types and Qt's, as toQtFilter and toQt do.
 * Dialogs take the active window as parent, except the print dialog, whose parent is passed in.
 * RealPlatform ties the services together into the Platform bundle that windows receive.
 */
#include "core/platform/RealPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace kv {

// Turns "description|patterns" pairs into Qt's filter form. "Excel|*.xls;*.xlsx|Hepsi|*.*" becomes
// "Excel (*.xls *.xlsx);;Hepsi (*.*)".
QString toQtFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps by pairs; the bound i + 1 drops a last description that has no patterns, so an empty
    // filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Both texts go into one arg call, so a "%1" or "%2" inside a description is not taken for
        // a placeholder.
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

// There is no default label, so a compiler that checks switches can point out a MsgIcon added
// later.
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

// Adds its own buttons with Turkish captions, then maps the clicked one back to a MsgAnswer.
// Buttons outside the requested set stay null, which the later steps rely on.
MsgAnswer QtMessageService::show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                                 MsgAnswer defaultButton)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        break;
    case MsgButtons::OkCancel:
        ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        break;
    }
    QPushButton* const byAnswer[] = {ok, cancel, yes, no}; // in the order of MsgAnswer
    // A default that is not among the shown buttons, such as Yes on an Ok box, finds null here and
    // leaves the choice to Qt.
    if (QPushButton* chosen = byAnswer[static_cast<int>(defaultButton)]) box.setDefaultButton(chosen);
    box.exec();
    // For buttons added by caption, exec returns no usable standard code, so the clicked button
    // itself is compared.
    const auto* clicked = box.clickedButton();
    // Closed without a button: the mildest answer on offer is taken, Cancel before No before Ok. A
    // YesNo box thus gives No.
    if (clicked == nullptr) return cancel ? MsgAnswer::Cancel : (no ? MsgAnswer::No : MsgAnswer::Ok);
    if (clicked == ok) return MsgAnswer::Ok;
    if (clicked == yes) return MsgAnswer::Yes;
    if (clicked == no) return MsgAnswer::No;
    return MsgAnswer::Cancel;
}

std::optional<QString> QtMessageService::input(const QString& title, const QString& prompt, const QString& value,
                                               bool masked)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("Tamam"));
    dialog.setCancelButtonText(QStringLiteral("İptal"));
    // nullopt means cancelled; an empty string means the user accepted an empty entry, so callers
    // must tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

// Cancelling gives an empty string, as in the other file and folder choosers here.
QString QtDialogService::openFile(const QString& title, const QString& filter, const QString& startDir)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startDir, toQtFilter(filter));
}

QString QtDialogService::saveFile(const QString& title, const QString& filter, const QString& startPath,
                                  QString* selectedFilter)
{
    QString chosen;
    // The caller asks about replacing a file, on the name with its extension (report/SaveTarget).
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, startPath,
                                                      toQtFilter(filter), &chosen, QFileDialog::DontConfirmOverwrite);
    // The filter comes back in Qt's form, "Excel (*.xls *.xlsx)", not in the pipe form the caller
    // passed. The pointer may be null.
    if (selectedFilter) *selectedFilter = chosen;
    return path;
}

QString QtDialogService::openPicture(const QString& title, const QString& startDir)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startDir,
                                        QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif);;Tüm Dosyalar (*)"));
}

QString QtDialogService::chooseFolder(const QString& title, const QString& startDir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startDir);
}

QStringList QtPrinterService::printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

// The dialog works on the caller's printer, so the user's choices are found in it after true is
// returned.
bool QtPrinterService::choosePrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// Wraps a repeating QTimer behind the Timer interface. The object owns the QTimer, so destroying
// it ends the ticks.
class QtTimer final : public Timer {
public:
    explicit QtTimer(std::function<void()> onTick)
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTick));
    }
    // Starting a running timer restarts it with the new interval.
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::unique_ptr<Timer> SystemClock::createTimer(std::function<void()> onTick)
{
    return std::make_unique<QtTimer>(std::move(onTick));
}

void SystemClock::singleShot(int ms, QObject* context, std::function<void()> action)
{
    // Qt drops the action if context is destroyed first, so an action may use its context without
    // checking that it still lives.
    QTimer::singleShot(ms, context, std::move(action));
}

// Waits while the event loop keeps turning, so windows go on painting. Clicks and timers are also
// delivered meanwhile, so callers must expect their own handlers to run before this returns.
void SystemClock::wait(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool QtProgramLauncher::open(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists()) return false;
    // Folders can count as executable too, so isFile is needed to send them to the desktop's
    // opener below. Programs start with their own folder as working directory, where they may look
    // for their files.
    if (info.isExecutable() && info.isFile())
        return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

// Unlike open, starts nothing but an executable file and never falls back to the desktop.
// Arguments go as a list, so one with spaces needs no quoting.
bool QtProgramLauncher::run(const QString& program, const QStringList& arguments)
{
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() &&
           QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}

// Defined here and not in the header, because unique_ptr needs the full QSoundEffect type to
// destroy it.
QtSoundService::QtSoundService() = default;
QtSoundService::~QtSoundService() = default;

void QtSoundService::play(const QString& filePath)
{
    if (!QFileInfo::exists(filePath)) return;
    // Made at the first sound and kept, since play returns before the sound ends and a local
    // effect would be cut off.
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
    effect_->play();
}

void QtClipboardService::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtClipboardService::text() const
{
    return QGuiApplication::clipboard()->text();
}

int QtModalPresenter::exec(QDialog& dialog)
{
    return dialog.exec();
}

// The braces bind Platform's references by position, so their order must follow the fields of
// Platform.
RealPlatform::RealPlatform() : platform_ {messages_, dialogs_, printers_, clock_, launcher_, sound_, clipboard_, modal_}
{ }

} // namespace kv
