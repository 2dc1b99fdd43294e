#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>

namespace durable {

// The lines of an INI file, edited in place so that whatever else it holds stays as it was.
// Read the way QSettings reads the same file (the backup program's way): keys of a section until the next "[...]", the
// value after the first "=", blanks around it and enclosing quotes removed.
class IniLines {
public:
    IniLines(const QString& path, QString section) : section_(std::move(section))
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) lines_ = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        while (!lines_.isEmpty() && lines_.last().trimmed().isEmpty()) lines_.removeLast();
    }

    QString value(const QString& name) const
    {
        const int i = find(name);
        if (i < 0) return QString();
        QString v = lines_[i].mid(lines_[i].indexOf(QLatin1Char('=')) + 1).trimmed();
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) v = v.mid(1, v.size() - 2);
        return v;
    }

    void set(const QString& name, const QString& value)
    {
        const QString line = name + QLatin1Char('=') + value;
        const int i = find(name);
        if (i >= 0) {
            lines_[i] = line;
            return;
        }
        int header = sectionStart();
        if (header < 0) {
            if (!lines_.isEmpty()) lines_ << QString();
            lines_ << QLatin1Char('[') + section_ + QLatin1Char(']');
            header = static_cast<int>(lines_.size()) - 1;
        }
        lines_.insert(header + 1, line);
    }

    void remove(const QString& name)
    {
        const int i = find(name);
        if (i >= 0) lines_.removeAt(i);
    }

    QByteArray text() const { return (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }

private:
    static QString trimmedLine(const QString& line) { return QString(line).remove(QLatin1Char('\r')).trimmed(); }

    int sectionStart() const
    {
        for (int i = 0; i < lines_.size(); ++i)
            if (trimmedLine(lines_[i]) == QLatin1Char('[') + section_ + QLatin1Char(']')) return i;
        return -1;
    }

    int find(const QString& name) const
    {
        const int header = sectionStart();
        if (header < 0) return -1;
        for (int i = header + 1; i < lines_.size(); ++i) {
            const QString line = trimmedLine(lines_[i]);
            if (line.startsWith(QLatin1Char('['))) break;
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && line.left(eq).trimmed() == name) return i;
        }
        return -1;
    }

    QString section_;
    QStringList lines_;
};

} // namespace durable
