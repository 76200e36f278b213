// config.ini on arbitrary bytes: the file may be written by an old version,
// by hand, or in another code page. Whatever it holds, writing it back and
// reading it again must keep every section, key and value, and a value the
// program sets must read back as set.

#include "FuzzApplication.h"

#include "platform/IniFile.h"

#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace
{

struct Entry {
    QString section;
    QString key;
    QString value;
    bool operator==(const Entry&) const = default;
};

// What the program can see of a file: the sections in order, and each key
// of each section with the value a look-up finds.
QList<Entry> contents(const IniFile& ini)
{
    QList<Entry> entries;
    for (const QString& section : ini.sections()) {
        entries.append({section, QString(), QString()});
        for (const QString& key : ini.keys(section)) {
            entries.append({section, key, ini.value(section, key)});
            ini.intValue(section, key, 0);
        }
    }
    return entries;
}

QList<Entry> readBack(const IniFile& ini)
{
    IniFile again;
    again.loadBytes(ini.toBytes());
    return contents(again);
}

// Settings as the program names them (sections and keys of its own).
struct Setting {
    const char* section;
    const char* key;
};
constexpr Setting Settings[] = {
    {"Ustawienia", "gMsc"},     {"Ustawienia", "gEwusHaslo"}, {"BazaDanych", "DataFile"},
    {"Nadruk1", "cNazwa"},      {"Nadruk2", "cMargX"},        {"Aktualizacja", "Sprawdz"},
    {"Recepta", "ReceptyPath"}, {"Poczta", "SMTPPort"},
};

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

void checkSetValues(IniFile& ini, const QString& text)
{
    // Values from the input: its lines one by one, and the whole text with
    // its line breaks.
    QStringList values = text.split(u'\n');
    values.append(text);
    qsizetype next = 0;
    for (const Setting& s : Settings) {
        const QString section = QLatin1String(s.section);
        const QString key = QLatin1String(s.key);
        const QString value = values.at(next++ % values.size());
        ini.setValue(section, key, value);
        const QString stored = ini.value(section, key);
        FUZZ_CHECK(!hasLineBreak(stored));
        if (!hasLineBreak(value))
            FUZZ_CHECK(stored == value.trimmed());
    }
    FUZZ_CHECK(readBack(ini) == contents(ini));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini;
    ini.loadBytes(bytes);
    FUZZ_CHECK(readBack(ini) == contents(ini));

    IniFile forText;
    forText.loadBytes(bytes);
    checkSetValues(forText, QString::fromUtf8(bytes));
    return 0;
}
