#include "util/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

// Text is decoded and validated with Qt before it reaches SimpleIni.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION   // this header build keeps its template bodies behind this switch
#include <SimpleIni.h>

#include <string>

// SimpleIni in UTF-8 mode, single keys (CSimpleIniA ignores ASCII letter case), no multi-line values. Its own
// quote handling covers only outer blanks, so quoting is done here (see QuoteValue).
class TIniFileData
{
public:
    TIniFileData() : Ini(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false) {}
    CSimpleIniA Ini;
    QByteArray TrailingComment;   // comment lines after the last entry; SimpleIni drops them
    bool ReadFailed = false;      // the file exists but could not be read
};

namespace {

std::string Utf8(const QString &S)
{
    return S.toUtf8().toStdString();
}

QString FromUtf8(const char *S)
{
    return QString::fromUtf8(S);
}

// Text of a file: UTF-8 (BOM skipped) or, when that is not valid, Windows-1252.
QString DecodeIniText(const QByteArray &Raw)
{
    QByteArray Bytes = Raw;
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        Bytes.remove(0, 3);
    QStringDecoder Utf8Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Utf8Decoder.decode(Bytes);
    if (Utf8Decoder.hasError()) {
        QStringDecoder Ansi("windows-1252");
        Text = Ansi.isValid() ? QString(Ansi.decode(Bytes)) : QString::fromLatin1(Bytes);
    }
    // A NUL would end SimpleIni's parse early and the rest of the file would be lost on save.
    Text.replace(QChar(0), QChar(' '));
    return Text;
}

// The comment lines at the end of the file that belong to no entry.
QByteArray TrailingCommentOf(const QString &Text)
{
    const QStringList Lines = Text.split('\n');
    int First = Lines.size();
    while (First > 0) {
        const QString L = Lines.at(First - 1).trimmed();
        if (!L.isEmpty() && !L.startsWith(';') && !L.startsWith('#'))
            break;
        --First;
    }
    QStringList Tail;
    bool Seen = false;
    for (int i = First; i < Lines.size(); ++i) {
        QString L = Lines.at(i);
        if (L.endsWith('\r'))
            L.chop(1);
        if (L.trimmed().isEmpty() && !Seen)
            continue;
        Seen = true;
        Tail << L;
    }
    while (!Tail.isEmpty() && Tail.last().trimmed().isEmpty())
        Tail.removeLast();
    return Tail.isEmpty() ? QByteArray() : Tail.join('\n').toUtf8();
}

// Blanks at either end or enclosing quotes would be lost by the reader: quote such values.
// An INI line cannot hold a line break, so breaks become blanks instead of new keys.
QString QuoteValue(const QString &Value)
{
    QString V = Value;
    V.replace(QLatin1String("\r\n"), QLatin1String(" "));
    V.replace(QChar('\r'), QChar(' '));
    V.replace(QChar('\n'), QChar(' '));
    const bool OuterBlank = !V.isEmpty() && (V.front().isSpace() || V.back().isSpace());
    const bool Enclosed = V.size() >= 2 && V.front() == QChar('"') && V.back() == QChar('"');
    if (OuterBlank || Enclosed)
        return QChar('"') + V + QChar('"');
    return V;
}

QString UnquoteValue(const QString &Value)
{
    if (Value.size() >= 2 && Value.front() == QChar('"') && Value.back() == QChar('"'))
        return Value.mid(1, Value.size() - 2);
    return Value;
}

} // namespace

TIniFile::TIniFile(const QString &FileName) : FFileName(FileName), FData(std::make_unique<TIniFileData>())
{
    FData->Ini.SetSpaces(false);
    if (FileName.isEmpty() || !QFileInfo::exists(FileName))
        return;
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        FData->ReadFailed = true;
        return;
    }
    const QByteArray Raw = File.readAll();
    if (File.error() != QFileDevice::NoError) {
        FData->ReadFailed = true;
        return;
    }
    const QString Text = DecodeIniText(Raw);
    const QByteArray Data = Text.toUtf8();
    if (FData->Ini.LoadData(Data.constData(), size_t(Data.size())) < 0) {
        FData->Ini.Reset();
        FData->ReadFailed = true;
        return;
    }
    FData->TrailingComment = TrailingCommentOf(Text);
}

TIniFile::~TIniFile() = default;

const QString &TIniFile::FileName() const
{
    return FFileName;
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const char *V = FData->Ini.GetValue(Utf8(Section).c_str(), Utf8(Ident).c_str(), nullptr);
    if (!V)
        return Default;
    return UnquoteValue(FromUtf8(V));
}

int TIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    bool Ok = false;
    const int V = ReadString(Section, Ident, QString()).trimmed().toInt(&Ok, 10);
    return Ok ? V : Default;
}

bool TIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    bool Ok = false;
    const qlonglong V = ReadString(Section, Ident, QString()).trimmed().toLongLong(&Ok, 10);
    return Ok ? V != 0 : Default;
}

double TIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const
{
    // Either separator: a file written under another locale keeps its values.
    QString T = ReadString(Section, Ident, QString()).trimmed();
    T.replace(QChar(','), QChar('.'));
    bool Ok = false;
    const double V = QLocale::c().toDouble(T, &Ok);
    return Ok ? V : Default;
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    FData->Ini.SetValue(Utf8(Section).c_str(), Utf8(Ident).c_str(), Utf8(QuoteValue(Value)).c_str());
}

void TIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    QString T = QString::number(Value, 'g', QLocale::FloatingPointShortest);
    const QString Sep = QLocale().decimalPoint();
    if (!Sep.isEmpty())
        T.replace(QChar('.'), Sep.at(0));
    WriteString(Section, Ident, T);
}

bool TIniFile::SectionExists(const QString &Section) const
{
    return FData->Ini.GetSection(Utf8(Section).c_str()) != nullptr;
}

bool TIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    return FData->Ini.GetValue(Utf8(Section).c_str(), Utf8(Ident).c_str(), nullptr) != nullptr;
}

QStringList TIniFile::ReadSection(const QString &Section) const
{
    CSimpleIniA::TNamesDepend Keys;
    FData->Ini.GetAllKeys(Utf8(Section).c_str(), Keys);
    Keys.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList Result;
    for (const auto &K : Keys)
        Result << FromUtf8(K.pItem);
    return Result;
}

QStringList TIniFile::ReadSections() const
{
    CSimpleIniA::TNamesDepend Sections;
    FData->Ini.GetAllSections(Sections);
    Sections.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList Result;
    for (const auto &S : Sections)
        Result << FromUtf8(S.pItem);
    return Result;
}

void TIniFile::EraseSection(const QString &Section)
{
    FData->Ini.Delete(Utf8(Section).c_str(), nullptr);
}

void TIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    FData->Ini.Delete(Utf8(Section).c_str(), Utf8(Ident).c_str());
}

bool TIniFile::UpdateFile()
{
    FLastError.clear();
    if (FData->ReadFailed) {
        // Writing now would replace a file we could not read with our few values.
        FLastError = QStringLiteral("Fehler beim Lesen von ") + FFileName;
        return false;
    }
    std::string Text;
    if (FData->Ini.Save(Text, /*a_bAddSignature=*/false) < 0) {
        FLastError = QStringLiteral("Fehler beim Schreiben von ") + FFileName;
        return false;
    }
    if (!FData->TrailingComment.isEmpty()) {
        if (!Text.empty())
            Text += "\n";
        Text += FData->TrailingComment.toStdString();
        Text += "\n";
    }
    QSaveFile File(FFileName);
    if (FFileName.isEmpty() || !File.open(QIODevice::WriteOnly)
        || File.write(Text.data(), qint64(Text.size())) != qint64(Text.size()) || !File.commit()) {
        FLastError = QStringLiteral("Fehler beim Schreiben von ") + FFileName;
        return false;
    }
    return true;
}

QString TIniFile::LastError() const
{
    return FLastError;
}
