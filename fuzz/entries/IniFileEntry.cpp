/*
 * Saves an INI file and reads it back, first untouched and then after three writes. What was read
 * must survive the save, and a second save must write the same bytes as the first. Both rounds use
 * the same scratch file, and each TIniFile lives in its own block, so it is gone before the bytes
 * are read or the file is loaded again.
 */
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "util/IniFile.h"

#include <QList>
#include <QPair>

namespace {

// Every section, key and value as a reader sees them.
using TSnapshot = QList<QPair<QString, QList<QPair<QString, QString>>>>;

// Looks up each listed key by name, so the result holds what a caller would get and not the text
// of the lines. The lists keep their order, so sections or keys that change places count as a
// difference. The marker text keeps a key that is listed but not found apart from one with an
// empty value.
TSnapshot Snapshot(const TIniFile &ini)
{
    TSnapshot s;
    for (const QString &section : ini.ReadSections()) {
        QList<QPair<QString, QString>> keys;
        for (const QString &key : ini.ReadSection(section))
            keys.append({key, ini.ReadString(section, key, QStringLiteral("\x01missing"))});
        s.append({section, keys});
    }
    return s;
}

// Names the first difference for the message. It is called only with snapshots that differ, so
// with equal section counts the loop finds one before the last return is reached.
std::string Where(const TSnapshot &a, const TSnapshot &b)
{
    if (a.size() != b.size())
        return std::to_string(a.size()) + " sections before, " + std::to_string(b.size()) + " after";
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            return "section [" + a.at(i).first.toStdString() + "] differs";
    return "?";
}

} // namespace

std::string FuzzIniFile(const uint8_t *data, size_t size)
{
    // Loaded and saved as it is.
    const QString path = FuzzFile("test.ini", data, size);
    TSnapshot before;
    {
        TIniFile ini(path);
        before = Snapshot(ini);
        if (!ini.UpdateFile())
            return "an untouched file could not be saved";
    }
    // The reference is the result of the first save, not the input, so a save may tidy the layout
    // once but must then leave it alone.
    const QByteArray first = FuzzRead(path);
    {
        TIniFile ini(path);
        const TSnapshot after = Snapshot(ini);
        if (after != before)
            return "a key read before the save is not read after it: " + Where(before, after);
        if (!ini.UpdateFile())
            return "a saved file could not be saved again";
    }
    if (FuzzRead(path) != first)
        return "the second save writes other bytes than the first";

    // With writes: a new key in the first section, a changed first key, a new section.
    FuzzFile("test.ini", data, size);
    // Declared outside the block because the reload below looks up the same names.
    QString section, key;
    {
        TIniFile ini(path);
        const QStringList sections = ini.ReadSections();
        // Input without a section or key still gets the writes, under these fallback names.
        section = sections.isEmpty() ? QStringLiteral("Erste") : sections.first();
        const QStringList keys = ini.ReadSection(section);
        key = keys.isEmpty() ? QStringLiteral("Wert") : keys.first();
        // The blanks around the value test that both ends survive the save and the reload; the
        // quotes in the value for FuzzSektion do the same for quote marks.
        ini.WriteString(section, key, QStringLiteral(" neu "));
        ini.WriteString(section, QStringLiteral("FuzzNeu"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("FuzzSektion"), QStringLiteral("k"), QStringLiteral("\"v\""));
        if (!ini.UpdateFile())
            return "a written file could not be saved";
    }
    const QByteArray written = FuzzRead(path);
    {
        TIniFile ini(path);
        // A key that cannot be written as a line (a name like ";x") is left out.
        const bool keyWritable = !key.trimmed().isEmpty() && !key.trimmed().startsWith(QLatin1Char(';'))
            && !key.trimmed().startsWith(QLatin1Char('#')) && !key.trimmed().startsWith(QLatin1Char('['))
            && !key.contains(QLatin1Char('=')) && !key.contains(QLatin1Char('\n')) && !key.contains(QLatin1Char('\r'));
        if (keyWritable && ini.ReadString(section, key, QString()) != QStringLiteral(" neu "))
            return "a changed key does not read back";
        // A ']' closes a section header, so a section name that holds one is not expected to read
        // back.
        if (!section.contains(QLatin1Char(']')) && ini.ReadString(section, QStringLiteral("FuzzNeu"), QString()) != QStringLiteral("1"))
            return "a new key does not read back";
        if (ini.ReadString(QStringLiteral("FuzzSektion"), QStringLiteral("k"), QString()) != QStringLiteral("\"v\""))
            return "a new section does not read back";
        if (!ini.UpdateFile())
            return "a written file could not be saved again";
    }
    if (FuzzRead(path) != written)
        return "after writes, the next save writes other bytes";
    return {};
}
