#pragma once

#include <QString>

namespace upd {

// Why an update step stopped; each has its Turkish text for the user.
enum class Problem {
    None,
    NoAddress, // no address in the installation settings
    NotHttps, // only https:// addresses are used
    Timeout, // the server did not answer in time
    Certificate, // the server's certificate did not verify
    Network, // no connection, refused, reset
    HttpStatus, // the server answered, but not with the file
    TooLarge, // more bytes than the file may have
    Write, // the disk refused the bytes (full, read-only)
    NoSpace, // not enough free space before starting
    Cancelled,
    MissingSignature,
    BadSignature,
    BadManifest,
    WrongProgram, // signed, but for the other program
    UnsafeName, // a file name outside the program folder or of the data
    NotNewer, // no newer version: nothing to do
    SizeMismatch,
    Truncated,
    HashMismatch,
    SwapFailed, // putting the new files in place failed; the old ones are back
};

struct Outcome {
    Outcome() = default;
    Outcome(Problem why, QString shown = {}, QString systemWords = {})
            : problem(why), detail(std::move(shown)), technical(std::move(systemWords))
    { }

    Problem problem = Problem::None;
    QString detail; // a file name or an address, shown to the user
    QString technical; // the system's own words (often English): for the log, never shown

    bool ok() const { return problem == Problem::None; }
    // The Turkish text for the user, with the detail where it helps.
    QString text() const;
    // The text with the system's own words after it, for the log.
    QString logText() const;
};

} // namespace upd
