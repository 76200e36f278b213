#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A settings file with the rules of Windows INI files: sections and keys are
// found without regard to case, a value is everything after the first "=" with
// the blanks around it removed and nothing else changed (no escapes, no quotes
// taken off, no splitting at commas), and lines the program does not know --
// comments, unknown keys, blank lines -- stay where they were when the file is
// written back.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QString& path);

    // Reads the file; a missing file gives an empty one. UTF-8 when the bytes
    // are valid UTF-8, code page 1250 otherwise. False when the file exists but
    // cannot be read.
    bool load();
    // Writes the whole file atomically. False (with errorString()) when the
    // file could not be written; the old file is then left whole.
    bool save();
    // The same from and to bytes in memory: what load() makes of a file's
    // bytes, and the bytes save() writes.
    void loadBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = QString()) const;
    // Integer or flag: a value that is not a decimal number gives the default.
    int intValue(const QString& section, const QString& key, int defaultValue) const;
    bool boolValue(const QString& section, const QString& key, bool defaultValue) const;

    // A line break in the value is written as a blank, and the blanks around
    // the value are not kept: value() gives at once what the file will give.
    void setValue(const QString& section, const QString& key, const QString& value);
    void setInt(const QString& section, const QString& key, int value);
    void setBool(const QString& section, const QString& key, bool value);

    QStringList sections() const;
    QStringList keys(const QString& section) const;

private:
    struct Line {
        QString text; // the line as read, for lines the program does not change
        QString key;  // empty for comments, blank lines and section headers
        QString value;
        bool isSection = false;
        QString section; // for section headers: the name between the brackets
    };

    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;
    int sectionEnd(int sectionLine) const;
    static Line parseLine(const QString& text);

    QString m_path;
    QString m_error;
    QList<Line> m_lines;
};

// Reads, changes one key and writes the file again at once, keeping every other
// line. Used for the few settings written the moment they change.
bool writeIniValue(const QString& path, const QString& section, const QString& key,
                   const QString& value, QString* error = nullptr);
