/*
 * Keeps a settings file as a list of parsed lines, each with its original text, so setValue
 * rewrites or inserts only the line it touches and toBytes writes every other line back unchanged.
 * load and loadBytes decode and split the bytes. findSection, sectionEnd and findKey find lines by
 * index, without regard to case, for the getters and setters. save writes toBytes through
 * QSaveFile. A section runs from its header to the next header or the end of the file, and only
 * the first section or key with a given name is ever found.
 */
#include "platform/IniFile.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QSaveFile>

namespace
{

// A value is one line of the file: after a line break its rest would be read
// back as sections and keys of their own.
QString oneLine(const QString& value)
{
    QString line = value;
    // The pair is replaced first, so "\r\n" becomes one blank, not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {}

IniFile::Line IniFile::parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    // Whatever follows the "]" on a header line is ignored. A "[" with no "]" is not a header and
    // is parsed further like any other line.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            line.isSection = true;
            line.section = trimmed.mid(1, close - 1).trimmed();
            return line;
        }
    }
    // Blank lines and ";" comments keep only their text.
    if (trimmed.isEmpty() || trimmed.startsWith(u';'))
        return line;
    const qsizetype eq = trimmed.indexOf(u'=');
    // A line with no "=", or one starting with "=", has no key; only its text is kept.
    if (eq <= 0)
        return line;
    line.key = trimmed.left(eq).trimmed();
    // The split is at the first "=": "a=b=c" gives the key "a" and the value "b=c".
    line.value = trimmed.mid(eq + 1).trimmed();
    return line;
}

bool IniFile::load()
{
    m_lines.clear();
    m_error.clear();
    QFile file(m_path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    loadBytes(file.readAll());
    return true;
}

void IniFile::loadBytes(const QByteArray& bytes)
{
    m_lines.clear();
    QString text = decodeUtf8OrCp1250(bytes);
    // Every byte-order mark at the start, however many editors added one:
    // a mark left on the first line would hide its section.
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Every kind of line end becomes "\n" before the split; the pair is replaced first so it
    // counts as one break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList rows = text.split(u'\n');
    // A final line break leaves an empty last piece. Dropping it keeps a load and save round from
    // adding a blank line each time.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    for (const QString& row : rows)
        m_lines.append(parseLine(row));
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + QLatin1String("\r\n");
    return text.toUtf8();
}

bool IniFile::save()
{
    m_error.clear();
    QSaveFile file(m_path);
    const bool existed = QFile::exists(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    // The file holds passwords: a new one is readable by its owner only, from
    // the moment it appears under its name.
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(toBytes());
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

int IniFile::findSection(const QString& section) const
{
    // A later section with the same name is never found; its keys are not read or changed.
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].isSection && m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    // The end is exclusive: the index of the next header, or the line count.
    while (i < m_lines.size() && !m_lines[i].isSection)
        ++i;
    return i;
}

int IniFile::findKey(int sectionLine, const QString& key) const
{
    // A missing section is -1, so findKey(findSection(...)) needs no check in between.
    if (sectionLine < 0)
        return -1;
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (!m_lines[i].key.isEmpty() && m_lines[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return findKey(findSection(section), key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key,
                       const QString& defaultValue) const
{
    const int i = findKey(findSection(section), key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

int IniFile::intValue(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key gives an empty text, which fails toInt and so gives the default, as does
    // "abc".
    const int number = value(section, key).toInt(&ok);
    return ok ? number : defaultValue;
}

bool IniFile::boolValue(const QString& section, const QString& key, bool defaultValue) const
{
    // Any nonzero number is true, "2" and "-1" included. A value that is not a number gives the
    // default.
    return intValue(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& rawValue)
{
    const QString value = oneLine(rawValue);
    int sectionLine = findSection(section);
    if (sectionLine < 0) {
        // A new section is set off by one blank line, unless the file is empty or already ends
        // with a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            m_lines.append(parseLine(QString()));
        // The header is parsed like a read line, so findSection finds it on the next call.
        m_lines.append(parseLine(u'[' + section + u']'));
        sectionLine = m_lines.size() - 1;
    }
    const int keyLine = findKey(sectionLine, key);
    Line line;
    line.key = keyLine >= 0 ? m_lines[keyLine].key : key; // the case the file already uses
    // The old line's text is replaced whole, with anything that followed its value.
    line.text = line.key + u'=' + value;
    // As the file will give it back at the next start.
    line.value = value.trimmed();
    if (keyLine >= 0) {
        m_lines[keyLine] = line;
        return;
    }
    // After the last non-blank line of the section, so blank separators stay.
    int insertAt = sectionEnd(sectionLine);
    // Example: header at 0, keys at 1 and 2, a blank at 3 and the next header at 4. sectionEnd
    // gives 4, the walk back stops at 3, and the new key goes in at 3, so the blank stays before
    // the next header.
    while (insertAt - 1 > sectionLine && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

void IniFile::setInt(const QString& section, const QString& key, int value)
{
    setValue(section, key, QString::number(value));
}

void IniFile::setBool(const QString& section, const QString& key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line& line : m_lines)
        if (line.isSection)
            names.append(line.section);
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const int sectionLine = findSection(section);
    if (sectionLine < 0)
        return names;
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (!m_lines[i].key.isEmpty())
            names.append(m_lines[i].key);
    return names;
}

bool writeIniValue(const QString& path, const QString& section, const QString& key,
                   const QString& value, QString* error)
{
    IniFile ini(path);
    // When load fails nothing is written; a missing file is created holding only this section and
    // key.
    bool ok = ini.load();
    if (ok) {
        ini.setValue(section, key, value);
        ok = ini.save();
    }
    if (!ok && error)
        *error = ini.errorString();
    return ok;
}
