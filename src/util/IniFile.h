#pragma once
// INI files: sections and keys without regard to letter case, every read
// with a default, writes held in memory until UpdateFile(), which replaces the file
// atomically and keeps the order, the other keys and the comments of the file.

#include <QString>
#include <QStringList>
#include <memory>

class TIniFileData;

class TIniFile
{
public:
    explicit TIniFile(const QString &FileName); // reads the file if it exists; a missing/unreadable file = empty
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
    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Ident) const;
    QStringList ReadSection(const QString &Section) const;   // keys in file order
    QStringList ReadSections() const;
    // Only the sections whose names begin with Prefix (letter case aside).
    QStringList ReadSections(const QString &Prefix) const;
    void EraseSection(const QString &Section);
    void DeleteKey(const QString &Section, const QString &Ident);
    bool UpdateFile();
    QString LastError() const;

private:
    QString FFileName;
    QString FLastError;
    std::unique_ptr<TIniFileData> FData;
};
