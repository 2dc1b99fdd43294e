/*
 * Copies the whole program folder to a place the user chose and turns every outcome into a
 * message. FolderCopier walks and writes the tree, while a callback handed to it sends the data
 * file through DatabaseCopy instead. The target is checked and scanned first, then the user is
 * asked about name collisions, and the target is remembered before the first file is copied.
 * Creating the "Yedek" folder is a separate action that shares only the messages.
 */
#include "backup/FolderBackup.h"

#include "backup/DatabaseCopy.h"
#include "backup/ProgramFolder.h"
#include "backup/platform/QtServices.h"

#include <QDir>
#include <QFileInfo>

namespace sk {

FolderBackup::FolderBackup(MessageService& messages, TemporaryPlaces& places) : messages_(messages), places_(places) { }

bool FolderBackup::copyProgramFolder(const QString& programFolder, const QString& targetParent,
                                     const FolderCopier::Progress& progress)
{
    FolderCopier copier(programFolder, targetParent);
    // The data file through SQLite, as every other backup: a copy of its bytes beside a hot
    // journal would be a malformed file on its own. Books on a server are written into the
    // copied folder as its data file, whether or not the folder holds one.
    const ProgramFolder folder(programFolder);
    copier.copyDataFileWith(
            QFileInfo(folder.dataFile()).fileName(),
            [&folder](const QString& to, const std::function<bool(qint64)>& written) {
                SystemFileMover mover;
                DatabaseCopy copy(to);
                // The order of the three conditions matters: the copy is finished and checked,
                // then its full size is reported, and only then is it placed. If the report
                // answers false because the user stopped, place() is not reached and the
                // destructor of copy removes the temporary file.
                return copyDataFile(folder, copy, CheckDepth::Pages) == BackupFileProblem::None &&
                       written(QFileInfo(folder.dataFile()).size()) && copy.place(mover);
            },
            folder.onServer());
    // The copier has already resolved an empty targetParent to the current directory, so the raw
    // argument is tested here. scan() must succeed before existingFiles() has anything to look up.
    if (targetParent.isEmpty() || !QFileInfo(targetParent).isDir() || copier.targetInsideSource() || !copier.scan()) {
        reportFailure();
        return false;
    }

    bool replace = true;
    const QStringList existing = copier.existingFiles();
    if (!existing.isEmpty()) {
        const MsgAnswer answer = messages_.show(
                QStringLiteral("\"%1\" klasöründe aynı adlı %2 dosya zaten var (örneğin \"%3\").\n"
                               "Evet: Üzerlerine yazılsın\nHayır: Var olanlar atlansın\nİptal: Yedekleme durdurulsun")
                        .arg(QDir::toNativeSeparators(copier.targetFolder()))
                        .arg(existing.size())
                        .arg(QDir::toNativeSeparators(existing.first())),
                QStringLiteral("Dosya Değiştirme Onayı"), MsgIcon::Question, MsgButtons::YesNoCancel);
        // Any answer other than Yes or No counts as cancelling, and it gets the same message as a
        // failure.
        if (answer != MsgAnswer::Yes && answer != MsgAnswer::No) {
            reportFailure();
            return false;
        }
        replace = answer == MsgAnswer::Yes;
    }

    // This has to come before copy(): if the program is killed half-way, the place is already on
    // record for the next start to clean.
    places_.remember(copier.targetFolder(), true);
    if (copier.copy(replace, progress) != FolderCopier::Outcome::Copied) {
        reportFailure();
        return false;
    }
    messages_.info(QStringLiteral("Yedekleme İşlemi Başarıyla Tamamlanmıştır."),
                   QStringLiteral("Yedekleme İşlemi Uyarısı"));
    return true;
}

QString FolderBackup::createYedekFolder(const QString& parent)
{
    QDir dir(parent);
    // QDir::mkdir() returns false for a name that already exists, so an existing folder takes the
    // error path too. The test for an empty parent keeps the folder from being made in the current
    // directory.
    if (!parent.isEmpty() && dir.exists() && dir.mkdir(QStringLiteral("Yedek")))
        return dir.filePath(QStringLiteral("Yedek"));
    messages_.error(QStringLiteral("Bilinmeyen bir hatadan dolayı klasör oluşturulamadı aynı klasörün "
                                   "bulunduğunu veya diskin yazmaya karşı korumalı olduğunu kontrol "
                                   "ederek tekrar deneyin"),
                    QStringLiteral("Klasör Oluşturma Hatası"));
    return {};
}

void FolderBackup::reportFailure()
{
    messages_.error(QStringLiteral("Yedekleme İşlemi Sırasında Bilinmeyen Bir Hata İle Karşılaşıldı."),
                    QStringLiteral("Yedekleme İşlemi Hatası"));
}

} // namespace sk
