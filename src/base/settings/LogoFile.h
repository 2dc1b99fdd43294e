#pragma once

#include <QString>

namespace kv {

// The company logo kept in the program folder as "Logo" plus the picture's extension.
//
// A chosen picture is copied in at once, but the logo in use is touched only when the
// details are saved: until then the copy waits, and closing without saving removes it.
// No existing file is ever overwritten; when "Logo.png" is taken the copy is "Logo_2.png".
class LogoFile {
public:
    enum class Result { Copied, Missing, NotPicture, CopyFailed };

    explicit LogoFile(QString programDir) : dir_(std::move(programDir)) { }
    LogoFile(const LogoFile&) = delete;
    LogoFile& operator=(const LogoFile&) = delete;

    // Copies the chosen picture in; an earlier copy of this opening is removed first.
    Result choose(const QString& chosenPath);
    // The copy waiting to be saved; empty when none.
    const QString& pending() const { return pending_; }
    // The details were saved with the waiting copy: the logo it replaces is removed.
    void commit(const QString& previousLogo);
    // Closed without saving: the waiting copy is removed.
    void discard();
    // "Logo Sil": removes the logo in use and any waiting copy.
    void remove(const QString& logoPath);

    // A picture file that exists and can be read.
    static bool isPicture(const QString& path);

private:
    QString freeName(const QString& suffix) const;
    QString dir_;
    QString pending_;
};

} // namespace kv
