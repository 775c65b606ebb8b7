#pragma once
// INI files: sections and keys without regard to letter case, every read
// with a default, writes held in memory until UpdateFile(), which replaces the file
// atomically and keeps the order, the other keys and the comments of the file.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TIniFileData;

// The keys of one section, for many reads of the same section: the section is
// found once, and a read makes no text of a key or a number. Reads as the
// file's own reads do (the last key of that name counts). Valid while the file
// it came from lives and is not written to.
class TIniSectionKeys
{
public:
    QString ReadString(const char *Ident, const QString &Default) const;
    int ReadInteger(const char *Ident, int Default) const;
    bool ReadBool(const char *Ident, bool Default) const;
    double ReadFloat(const char *Ident, double Default) const;

    // The entries one by one, in file order, for a reader of many keys that
    // looks each entry's key up once (the last entry of a key counts) instead
    // of each key among the entries. An Entry below 0 reads as Default.
    int Count() const { return int(FEntries.size()); }
    QByteArrayView Key(int Entry) const { return {FEntries[size_t(Entry)].Key, qsizetype(FEntries[size_t(Entry)].KeyLen)}; }
    QString StringAt(int Entry, const QString &Default) const;
    int IntegerAt(int Entry, int Default) const;
    bool BoolAt(int Entry, bool Default) const;
    double FloatAt(int Entry, double Default) const;

private:
    friend class TIniFile;
    struct TEntry
    {
        const char *Key;
        const char *Value;
        uint32_t KeyLen;
        uint32_t ValueLen;
    };
    int Find(const char *Ident) const; // the entry, or -1
    std::vector<TEntry> FEntries; // in file order
};

class TIniFile
{
public:
    explicit TIniFile(const QString &FileName); // reads the file if it exists; a missing/unreadable file = empty
    // Text that is no file (the clipboard's): read as a file's bytes are, held in memory;
    // Contents() gives it back with the writes. UpdateFile() has no file to write.
    struct TFromText
    {
    };
    TIniFile(TFromText, QByteArray Text);
    ~TIniFile();                                // does not write
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &FileName() const;
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    double ReadFloat(const QString &Section, const QString &Ident, double Default) const;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    void WriteInteger(const QString &Section, const QString &Ident, int Value);
    void WriteBool(const QString &Section, const QString &Ident, bool Value);
    void WriteFloat(const QString &Section, const QString &Ident, double Value);
    // The keys of Section (of all its sections of that name) for reading.
    TIniSectionKeys Keys(const QString &Section) const;
    // For a reader that walks a large file once: the sections by number, 0 ..
    // SectionCount() - 1, those of the file in its order, then those written since.
    int SectionCount() const;
    // Section Number's name as its header spells it, without outer blanks
    // (UTF-8, valid until the next write); false for an erased section and for
    // the keys before the first header.
    bool SectionName(int Number, QByteArrayView &Name) const;
    // The keys of the sections Numbers (all of one name, by number), as
    // Keys() gives them; Into keeps its room for the next section.
    void SectionKeys(const int *Numbers, size_t Count, TIniSectionKeys &Into) const;
    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Ident) const;
    QStringList ReadSection(const QString &Section) const;   // keys in file order
    QStringList ReadSections() const;
    // Only the sections whose names begin with Prefix (letter case aside).
    QStringList ReadSections(const QString &Prefix) const;
    void EraseSection(const QString &Section);
    void DeleteKey(const QString &Section, const QString &Ident);
    bool UpdateFile();
    // The text as UpdateFile() writes it.
    QByteArray Contents() const;
    QString LastError() const;
    // Why an existing file could not be read (then it reads as empty), or empty.
    QString ReadError() const;

private:
    QString FFileName;
    QString FLastError;
    std::unique_ptr<TIniFileData> FData;
};
