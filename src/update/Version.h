#pragma once

#include <QString>
#include <array>
#include <compare>
#include <optional>

namespace upd {

// A program version of four numbers, "2.0.0.1", compared number by number.
class Version {
public:
    static std::optional<Version> parse(const QString& text);
    // The version these programs were built as.
    static Version current();

    QString toString() const;
    auto operator<=>(const Version&) const = default;

private:
    std::array<quint32, 4> parts_ {};
};

} // namespace upd
