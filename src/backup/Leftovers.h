#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sk {

// The folders where saklavan writes temporary files: a copy killed half-way leaves one
// behind there, and the next start removes it.
class TemporaryPlaces {
public:
    virtual ~TemporaryPlaces() = default;
    // A folder that is about to receive a temporary file; whole trees for folder copies.
    virtual void remember(const QString& folder, bool withSubfolders) = 0;
};

// Keeps the last few places in a small settings file of the user's, so that they are known
// at the next start even after the program was killed.
class RememberedPlaces final : public TemporaryPlaces {
public:
    struct Place {
        QString folder;
        bool withSubfolders = false;
    };
    static constexpr int kept = 10;

    explicit RememberedPlaces(const QString& settingsFile);
    void remember(const QString& folder, bool withSubfolders) override;
    QList<Place> places() const;

private:
    QString settingsFile_;
};

// Removes saklavan's own temporary files from folder (and its subfolders when asked): only
// names of the temporary pattern, only files last written before `before` (the start of the
// running program), and never one that another process still holds open. Returns how many.
int removeLeftovers(const QString& folder, const QDateTime& before, bool withSubfolders);

} // namespace sk
