#pragma once

#include "backup/FolderBackup.h"
#include "backup/ProgramFolder.h"

#include <QDialog>
#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace sk {

// "Hedef Seçin": the folder into which the whole program folder is copied.
class Tfrmhedef : public QDialog {
    Q_OBJECT
public:
    Tfrmhedef(const ProgramFolder& folder, MessageService& messages, TemporaryPlaces& places,
              QWidget* parent = nullptr);
    ~Tfrmhedef() override;

    // The folder chosen in the tree, empty when none is.
    QString selectedFolder() const;
    // Chooses a folder in the tree, as a click on it does.
    void selectFolder(const QString& path);

private:
    void onYeniKlasor();
    void onTamam();
    void updateButtons();

    ProgramFolder folder_;
    FolderBackup backup_;
    std::unique_ptr<QAbstractFileIconProvider> icons_;
    QFileSystemModel* model_ = nullptr;
    QTreeView* tree_ = nullptr;
    QPushButton* yeniKlasor_ = nullptr;
    QPushButton* tamam_ = nullptr;
};

} // namespace sk
