#include "util/IniFile.h"
#include "util/FileReplace.h"
#include "util/SystemErrorText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The file is kept as its lines, and a save writes them back as they were read
// (line ends as LF, text as UTF-8), with only the written keys changed. So a
// second save writes the same bytes as the first, and every key that was read
// before a save is read after it: no comment, blank line or stray line moves.
//
// Lines are spans into one text buffer, which keeps a large file at little more
// than its own size in memory.

namespace {

// A file this large is no INI file of ours; it is refused rather than held.
constexpr qint64 MaxIniFileSize = qint64(256) * 1024 * 1024;

constexpr uint32_t AddedBit = 0x80000000u; // the span lies in the buffer of written lines
constexpr uint32_t NoKey = 0xFFFFFFFFu;    // kind: neither header nor key
constexpr uint32_t HeaderLine = 0xFFFFFFFEu;

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

char Lower(char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; }

// Letter case of ASCII letters does not count, as in the files' Windows origin.
bool SameName(const char *A, qsizetype ALen, const QByteArray &B)
{
    if (ALen != B.size())
        return false;
    for (qsizetype i = 0; i < ALen; ++i)
        if (Lower(A[i]) != Lower(B.at(i)))
            return false;
    return true;
}

bool SameName(const char *A, qsizetype ALen, const char *B, qsizetype BLen)
{
    if (ALen != BLen)
        return false;
    for (qsizetype i = 0; i < ALen; ++i)
        if (Lower(A[i]) != Lower(B[i]))
            return false;
    return true;
}

QByteArray LowerName(const char *P, qsizetype Len)
{
    QByteArray R(P, Len);
    for (char &C : R)
        C = Lower(C);
    return R;
}

void Trim(const char *&P, qsizetype &Len)
{
    while (Len > 0 && IsBlank(*P)) {
        ++P;
        --Len;
    }
    while (Len > 0 && IsBlank(P[Len - 1]))
        --Len;
}

// Text of a name or value. QString::fromUtf8 would drop a byte-order mark at the
// start, and the name would no longer be the one in the file.
QString Utf8Text(const char *P, qsizetype Len)
{
    if (Len >= 3 && P[0] == '\xEF' && P[1] == '\xBB' && P[2] == '\xBF')
        return QChar(0xFEFF) + QString::fromUtf8(P + 3, Len - 3);
    return QString::fromUtf8(P, Len);
}

// What a line is: a section header "[name]", a key line "key=value" or
// anything else (comment, blank, stray text), which is kept untouched.
// Eq: where the line's first '=' stands, -1 for none.
uint32_t KindOf(const char *P, qsizetype Len, qsizetype Eq)
{
    const char *T = P;
    qsizetype N = Len;
    Trim(T, N);
    if (N == 0 || *T == ';' || *T == '#')
        return NoKey;
    if (*T == '[') {
        if (std::memchr(T + 1, ']', size_t(N - 1)))
            return HeaderLine;
        return NoKey;
    }
    if (Eq < 0)
        return NoKey;
    const char *K = P;
    qsizetype KLen = Eq;
    Trim(K, KLen);
    return KLen > 0 ? uint32_t(Eq) : NoKey;
}

uint32_t KindOf(const char *P, qsizetype Len)
{
    const void *Eq = std::memchr(P, '=', size_t(Len));
    return KindOf(P, Len, Eq ? static_cast<const char *>(Eq) - P : -1);
}

// How many of the Len bytes at P are A or B: eight at a time, no branch a byte.
size_t CountBytes(const char *P, qsizetype Len, char A, char B)
{
    constexpr uint64_t Ones = 0x0101010101010101u, Low7 = 0x7F7F7F7F7F7F7F7Fu;
    // A byte of X is 0 exactly where the top bit of the result is clear.
    const auto ZeroBytes = [](uint64_t X) { return ~(((X & Low7) + Low7) | X | Low7); };
    size_t Count = 0;
    qsizetype i = 0;
    for (; i + 8 <= Len; i += 8) {
        uint64_t W;
        std::memcpy(&W, P + i, 8);
        const uint64_t Hits = ZeroBytes(W ^ (Ones * uint8_t(A))) | ZeroBytes(W ^ (Ones * uint8_t(B)));
        Count += size_t(((Hits >> 7) * Ones) >> 56);
    }
    for (; i < Len; ++i)
        Count += P[i] == A || P[i] == B;
    return Count;
}

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Text of a file: UTF-8 (its byte-order mark skipped) or, when that is not valid,
// Windows-1252; NUL bytes become blanks. The result is UTF-8 and reads back
// as itself.
QByteArray DecodeIniText(QByteArray Bytes)
{
    if (Bytes.startsWith(Utf8Bom))
        Bytes.remove(0, 3);
    if (!QByteArrayView(Bytes).isValidUtf8()) {
        QStringDecoder Ansi("windows-1252");
        Bytes = (Ansi.isValid() ? QString(Ansi.decode(Bytes)) : QString::fromLatin1(Bytes)).toUtf8();
    }
    if (std::memchr(Bytes.constData(), '\0', size_t(Bytes.size())))
        Bytes.replace('\0', ' ');
    return Bytes;
}

// Blanks at either end or enclosing quotes would be lost by the reader: quote such values.
// An INI line cannot hold a line break, so breaks become blanks instead of new keys.
QString QuoteValue(const QString &Value)
{
    QString V = Value;
    V.replace(QLatin1String("\r\n"), QLatin1String(" "));
    V.replace(QChar('\r'), QChar(' '));
    V.replace(QChar('\n'), QChar(' '));
    V.replace(QChar(0), QChar(' '));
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

// Plain numerals (most values of a large file) are read straight from the
// file's bytes; any other spelling takes the way of QString's conversions,
// which decide what reads. P, Len: a value without its outer blanks.
void UnquoteBytes(const char *&P, qsizetype &Len)
{
    if (Len >= 2 && P[0] == '"' && P[Len - 1] == '"') {
        ++P;
        Len -= 2;
    }
}

bool PlainInteger(const char *P, qsizetype Len, long long &V)
{
    UnquoteBytes(P, Len);
    if (Len == 0 || Len > 20)
        return false;
    for (qsizetype i = P[0] == '-' ? 1 : 0; i < Len; ++i)
        if (P[i] < '0' || P[i] > '9')
            return false;
    const auto R = std::from_chars(P, P + Len, V);
    return R.ec == std::errc() && R.ptr == P + Len;
}

// [-]digits[.digits] (either separator) of 15 digits at most, most values of
// a large file: the digits make an exact integer and a power of ten up to 1e15
// is exact, so the one rounding of their quotient is the correctly rounded
// value that from_chars gives too, without its general way.
bool ShortDecimal(const char *P, qsizetype Len, double &V)
{
    static constexpr double Tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool Minus = Len > 0 && P[0] == '-';
    uint64_t M = 0;
    int Whole = 0, Frac = -1; // digits before the separator, after it (-1: none)
    for (qsizetype i = Minus ? 1 : 0; i < Len; ++i) {
        const char C = P[i];
        if (C >= '0' && C <= '9') {
            M = M * 10 + uint64_t(C - '0');
            ++(Frac < 0 ? Whole : Frac);
            if (Whole + std::max(Frac, 0) > 15)
                return false;
        } else if ((C == '.' || C == ',') && Frac < 0) {
            Frac = 0;
        } else {
            return false;
        }
    }
    if (Whole == 0 || Frac == 0)
        return false;
    V = double(M) / Tens[std::max(Frac, 0)];
    if (Minus)
        V = -V;
    return true;
}

bool PlainFloat(const char *P, qsizetype Len, double &V)
{
    UnquoteBytes(P, Len);
    if (ShortDecimal(P, Len, V))
        return true;
    char Buf[40];
    if (Len == 0 || Len > qsizetype(sizeof Buf) || P[0] == '+')
        return false;
    for (qsizetype i = 0; i < Len; ++i) {
        const char C = P[i] == ',' ? '.' : P[i];
        if (!((C >= '0' && C <= '9') || C == '.' || C == '-' || C == '+' || C == 'e' || C == 'E'))
            return false;
        Buf[i] = C;
    }
    const auto R = std::from_chars(Buf, Buf + Len, V, std::chars_format::general);
    return R.ec == std::errc() && R.ptr == Buf + Len;
}

QString StringOf(const char *P, qsizetype Len) { return UnquoteValue(Utf8Text(P, Len)); }

int IntegerOf(const char *P, qsizetype Len, int Default)
{
    long long V = 0;
    if (PlainInteger(P, Len, V))
        return V >= INT_MIN && V <= INT_MAX ? int(V) : Default;
    bool Ok = false;
    const int I = StringOf(P, Len).trimmed().toInt(&Ok, 10);
    return Ok ? I : Default;
}

bool BoolOf(const char *P, qsizetype Len, bool Default)
{
    long long V = 0;
    if (PlainInteger(P, Len, V))
        return V != 0;
    bool Ok = false;
    V = StringOf(P, Len).trimmed().toLongLong(&Ok, 10);
    return Ok ? V != 0 : Default;
}

double FloatOf(const char *P, qsizetype Len, double Default)
{
    double V = 0;
    if (PlainFloat(P, Len, V))
        return V;
    // Either separator: a file written under another locale keeps its values.
    QString T = StringOf(P, Len).trimmed();
    T.replace(QChar(','), QChar('.'));
    bool Ok = false;
    V = QLocale::c().toDouble(T, &Ok);
    return Ok ? V : Default;
}

// Names come from the program; a line break or bracket in one would make a
// line that reads back as something else.
QByteArray CleanName(const QString &Name, bool Section)
{
    QByteArray N = Name.toUtf8();
    for (char &C : N)
        if (C == '\r' || C == '\n' || C == '\0' || (Section && C == ']') || (!Section && C == '='))
            C = '_';
    const char *P = N.constData();
    qsizetype Len = N.size();
    Trim(P, Len);
    return QByteArray(P, Len);
}

} // namespace

enum TLineType : uint32_t { ltOther = 0, ltKey = 1, ltHeader = 2 };

// One line in eight bytes: a large file's lines take little room beside its text.
struct TIniLine
{
    uint32_t Off;     // with AddedBit: in the buffer of written lines
    uint32_t LenType; // the length, and the type in the top two bits

    TIniLine(uint32_t Off_, uint32_t Len, uint32_t Kind)
        : Off(Off_), LenType(Len | (uint32_t(Kind == HeaderLine ? ltHeader : Kind == NoKey ? ltOther : ltKey) << 30))
    {
    }
    uint32_t Len() const { return LenType & 0x3FFFFFFFu; }
    TLineType Type() const { return TLineType(LenType >> 30); }
};

// A section's lines: a range of the file's lines until the first write to the
// section, its own copy after.
struct TIniSection
{
    uint32_t First = 0;
    uint32_t Count = 0;
    std::unique_ptr<std::vector<TIniLine>> Own;
    bool HasHeader = false;   // the first line is its header
    bool Dead = false;        // erased
    bool BlankBefore = false; // made by us: a blank line parts it from what goes before
};

namespace {

// Hash of a section name without regard to the case of ASCII letters (FNV-1a).
uint32_t NameHash(const char *P, qsizetype Len)
{
    uint32_t H = 2166136261u;
    for (qsizetype i = 0; i < Len; ++i) {
        H ^= uint8_t(Lower(P[i]));
        H *= 16777619u;
    }
    return H;
}

} // namespace

class TIniFileData
{
public:
    QByteArray Text;               // the file's text
    QByteArray Added;              // lines written since
    std::vector<TIniLine> Lines;   // the file's lines
    std::vector<TIniSection> Sections;
    std::vector<TIniLine> Tail;    // comments and blank lines after the last entry
    // Sections of the file by name hash: an open-addressed table of (hash,
    // number + 1), 0 marking a free slot; sections added later by name.
    std::vector<std::pair<uint32_t, int>> FileIndex;
    QHash<QByteArray, std::vector<int>> AddedIndex;
    bool ReadFailed = false;       // the file exists but could not be read
    QString ReadError;             // why, in the system's words

    const char *Data(const TIniLine &L) const
    {
        return (L.Off & AddedBit) ? Added.constData() + (L.Off & ~AddedBit) : Text.constData() + L.Off;
    }
    const TIniLine *Begin(const TIniSection &S) const { return S.Own ? S.Own->data() : Lines.data() + S.First; }
    size_t Size(const TIniSection &S) const { return S.Own ? S.Own->size() : S.Count; }
    std::vector<TIniLine> &Edit(TIniSection &S)
    {
        if (!S.Own)
            S.Own = std::make_unique<std::vector<TIniLine>>(Begin(S), Begin(S) + S.Count);
        return *S.Own;
    }
    void Name(const TIniSection &S, const char *&P, qsizetype &Len) const;
    void Key(const TIniLine &L, const char *&P, qsizetype &Len) const
    {
        P = Data(L);
        Len = EqualSign(L);
        Trim(P, Len);
    }
    // The value of a key line without its outer blanks.
    void Value(const TIniLine &L, const char *&P, qsizetype &Len) const
    {
        const qsizetype Eq = EqualSign(L);
        P = Data(L) + Eq + 1;
        Len = qsizetype(L.Len()) - Eq - 1;
        Trim(P, Len);
    }
    // The value of the key as a reader sees it, or false when there is none.
    bool Raw(const QString &Section, const QString &Ident, const char *&P, qsizetype &Len) const
    {
        int Sec;
        size_t Line;
        if (!Find(Section, Ident, Sec, Line))
            return false;
        Value(Begin(Sections[size_t(Sec)])[Line], P, Len);
        return true;
    }
    // Where the key of a key line ends.
    qsizetype EqualSign(const TIniLine &L) const
    {
        const char *P = Data(L);
        return static_cast<const char *>(std::memchr(P, '=', L.Len())) - P;
    }
    void Parse();
    void IndexFile();
    // Calls F with each section of the file whose name has hash H, in file
    // order (linear probing keeps the order of insertion), until F returns false.
    template <class F> void FileSections(uint32_t H, F Call) const
    {
        if (FileIndex.empty())
            return;
        const size_t Mask = FileIndex.size() - 1;
        for (size_t S = H & Mask; FileIndex[S].second != 0; S = (S + 1) & Mask)
            if (FileIndex[S].first == H && !Call(FileIndex[S].second - 1))
                return;
    }
    // The live sections of that name, in file order.
    std::vector<int> Instances(const QString &Section) const;
    // The first of them (P, Len: the name as it stands in a header), or -1.
    int FirstInstance(const char *P, qsizetype Len) const;
    // The last line of the key in the live sections of that name, as a reader sees it.
    bool Find(const QString &Section, const QString &Ident, int &Sec, size_t &Line) const;
    TIniLine AddLine(const QByteArray &Bytes);
};

void TIniFileData::Name(const TIniSection &S, const char *&P, qsizetype &Len) const
{
    if (!S.HasHeader || Size(S) == 0) {
        P = "";
        Len = 0;
        return;
    }
    const TIniLine &H = *Begin(S);
    P = Data(H);
    Len = H.Len();
    Trim(P, Len);
    ++P; // '['
    qsizetype End = 0;
    while (P[End] != ']')
        ++End;
    Len = End;
    Trim(P, Len);
}

void TIniFileData::Parse()
{
    const char *Base = Text.constData();
    const qsizetype Size = Text.size();
    // Counted first, so that the lists take no more room than they need: as
    // many lines as line breaks, and sections as brackets but never more than lines.
    const size_t LineCount = CountBytes(Base, Size, '\n', '\r') + 1;
    Lines.reserve(LineCount);
    Sections.reserve(std::min(CountBytes(Base, Size, '[', '['), LineCount) + 1);
    Sections.emplace_back(); // the keys before the first header
    qsizetype Pos = 0;
    while (Pos < Size) {
        // One look at each byte of a line: where it ends (CR LF, CR or LF) and
        // where its first '=' stands.
        qsizetype End = Pos, Eq = -1;
        for (; End < Size; ++End) {
            const char C = Base[End];
            if (C == '\n' || C == '\r')
                break;
            if (C == '=' && Eq < 0)
                Eq = End;
        }
        const TIniLine L{uint32_t(Pos), uint32_t(End - Pos), KindOf(Base + Pos, End - Pos, Eq < 0 ? -1 : Eq - Pos)};
        if (L.Type() == ltHeader) {
            Sections.emplace_back();
            Sections.back().HasHeader = true;
            Sections.back().First = uint32_t(Lines.size());
        }
        Lines.push_back(L);
        ++Sections.back().Count;
        Pos = End + 1;
        if (End < Size && Base[End] == '\r' && Pos < Size && Base[Pos] == '\n')
            ++Pos;
    }
    // Comments at the end belong to no section: sections added later go before
    // them. A file of comments only keeps them at its top.
    TIniSection &Last = Sections.back();
    uint32_t Keep = Last.Count;
    while (Keep > (Last.HasHeader ? 1u : 0u) && Lines[Last.First + Keep - 1].Type() == ltOther)
        --Keep;
    if (Sections.size() > 1 || Keep > 0) {
        Tail.assign(Lines.begin() + qsizetype(Last.First + Keep), Lines.begin() + qsizetype(Last.First + Last.Count));
        Last.Count = Keep;
    }
    IndexFile();
}

void TIniFileData::IndexFile()
{
    size_t Slots = 16;
    while (Slots < Sections.size() * 2)
        Slots *= 2;
    FileIndex.assign(Slots, {0u, 0});
    const size_t Mask = Slots - 1;
    for (int i = 0; i < int(Sections.size()); ++i) {
        const char *P;
        qsizetype Len;
        Name(Sections[size_t(i)], P, Len);
        const uint32_t H = NameHash(P, Len);
        size_t S = H & Mask;
        while (FileIndex[S].second != 0)
            S = (S + 1) & Mask;
        FileIndex[S] = {H, i + 1};
    }
}

std::vector<int> TIniFileData::Instances(const QString &Section) const
{
    std::vector<int> Result;
    const QByteArray Key = CleanName(Section, true);
    FileSections(NameHash(Key.constData(), Key.size()), [&](int i) {
        const TIniSection &S = Sections[size_t(i)];
        const char *P;
        qsizetype Len;
        Name(S, P, Len);
        if (!S.Dead && SameName(P, Len, Key))
            Result.push_back(i);
        return true;
    });
    if (AddedIndex.isEmpty())
        return Result;
    const auto Added = AddedIndex.constFind(LowerName(Key.constData(), Key.size()));
    if (Added != AddedIndex.cend())
        for (int i : Added.value())
            if (!Sections[size_t(i)].Dead)
                Result.push_back(i);
    return Result;
}

int TIniFileData::FirstInstance(const char *NameP, qsizetype NameLen) const
{
    int Found = -1;
    FileSections(NameHash(NameP, NameLen), [&](int i) {
        const TIniSection &S = Sections[size_t(i)];
        const char *P;
        qsizetype Len;
        Name(S, P, Len);
        if (!S.Dead && SameName(P, Len, NameP, NameLen))
            Found = i;
        return Found < 0;
    });
    if (Found >= 0 || AddedIndex.isEmpty())
        return Found;
    const auto Added = AddedIndex.constFind(LowerName(NameP, NameLen));
    if (Added != AddedIndex.cend())
        for (int i : Added.value())
            if (!Sections[size_t(i)].Dead)
                return i;
    return -1;
}

bool TIniFileData::Find(const QString &Section, const QString &Ident, int &Sec, size_t &Line) const
{
    const std::vector<int> List = Instances(Section);
    // Names are read as they are written: without outer blanks.
    const QByteArray Key = CleanName(Ident, false);
    for (auto It = List.rbegin(); It != List.rend(); ++It) {
        const TIniSection &S = Sections[size_t(*It)];
        const TIniLine *First = Begin(S);
        for (size_t i = Size(S); i-- > 0;) {
            const TIniLine &L = First[i];
            if (L.Type() != ltKey)
                continue;
            const char *P;
            qsizetype Len;
            this->Key(L, P, Len);
            if (SameName(P, Len, Key)) {
                Sec = *It;
                Line = i;
                return true;
            }
        }
    }
    return false;
}

TIniLine TIniFileData::AddLine(const QByteArray &Bytes)
{
    const TIniLine L{uint32_t(Added.size()) | AddedBit, uint32_t(Bytes.size()), KindOf(Bytes.constData(), Bytes.size())};
    Added.append(Bytes);
    return L;
}

TIniFile::TIniFile(const QString &FileName) : FFileName(FileName), FData(std::make_unique<TIniFileData>())
{
    if (FileName.isEmpty() || !QFileInfo::exists(FileName)) {
        FData->Sections.emplace_back();
        FData->IndexFile();
        return;
    }
    // A folder, FIFO or device is no file to read (a FIFO would block).
    QFile File(FileName);
    auto fail = [this](const QString &Why) {
        FData->ReadFailed = true;
        FData->ReadError = Why;
        FData->Sections.emplace_back();
    };
    if (!QFileInfo(FileName).isFile()) {
        fail(QCoreApplication::translate("IniFile", "keine Datei"));
        return;
    }
    if (!File.open(QIODevice::ReadOnly)) {
        fail(File.errorString());
        return;
    }
    if (File.size() > MaxIniFileSize) {
        fail(QCoreApplication::translate("IniFile", "Datei zu groß"));
        return;
    }
    QByteArray Raw = File.readAll();
    // A file whose size reads as 0 (/proc, a dying share) shows its error only here.
    if (File.error() != QFileDevice::NoError) {
        fail(File.errorString());
        return;
    }
    if (Raw.size() > MaxIniFileSize) {
        fail(QCoreApplication::translate("IniFile", "Datei zu groß"));
        return;
    }
    File.close();
    FData->Text = DecodeIniText(std::move(Raw));
    if (FData->Text.size() >= qsizetype(AddedBit)) {
        FData->Text.clear();
        FData->ReadFailed = true;
        FData->ReadError = QCoreApplication::translate("IniFile", "Datei zu groß");
    }
    FData->Parse();
}

TIniFile::TIniFile(TFromText, QByteArray Text) : FData(std::make_unique<TIniFileData>())
{
    if (Text.size() > MaxIniFileSize) {
        FData->ReadFailed = true;
        FData->ReadError = QCoreApplication::translate("IniFile", "Daten zu groß");
        FData->Sections.emplace_back();
        return;
    }
    FData->Text = DecodeIniText(std::move(Text));
    if (FData->Text.size() >= qsizetype(AddedBit)) {
        FData->Text.clear();
        FData->ReadFailed = true;
        FData->ReadError = QCoreApplication::translate("IniFile", "Daten zu groß");
    }
    FData->Parse();
}

TIniFile::~TIniFile() = default;

const QString &TIniFile::FileName() const
{
    return FFileName;
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const char *P;
    qsizetype Len;
    return FData->Raw(Section, Ident, P, Len) ? StringOf(P, Len) : Default;
}

int TIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    const char *P;
    qsizetype Len;
    return FData->Raw(Section, Ident, P, Len) ? IntegerOf(P, Len, Default) : Default;
}

bool TIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    const char *P;
    qsizetype Len;
    return FData->Raw(Section, Ident, P, Len) ? BoolOf(P, Len, Default) : Default;
}

double TIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const
{
    const char *P;
    qsizetype Len;
    return FData->Raw(Section, Ident, P, Len) ? FloatOf(P, Len, Default) : Default;
}

TIniSectionKeys TIniFile::Keys(const QString &Section) const
{
    TIniSectionKeys Result;
    const std::vector<int> List = FData->Instances(Section);
    SectionKeys(List.data(), List.size(), Result);
    return Result;
}

int TIniFile::SectionCount() const
{
    return int(FData->Sections.size());
}

bool TIniFile::SectionName(int Number, QByteArrayView &Name) const
{
    const TIniSection &S = FData->Sections[size_t(Number)];
    if (S.Dead || !S.HasHeader)
        return false;
    const char *P;
    qsizetype Len;
    FData->Name(S, P, Len);
    Name = QByteArrayView(P, Len);
    return true;
}

void TIniFile::SectionKeys(const int *Numbers, size_t Count, TIniSectionKeys &Into) const
{
    Into.FEntries.clear();
    size_t Lines = 0;
    for (size_t n = 0; n < Count; ++n)
        Lines += FData->Size(FData->Sections[size_t(Numbers[n])]);
    Into.FEntries.reserve(Lines);
    for (size_t n = 0; n < Count; ++n) {
        const TIniSection &S = FData->Sections[size_t(Numbers[n])];
        const TIniLine *First = FData->Begin(S);
        for (size_t j = 0; j < FData->Size(S); ++j) {
            const TIniLine &L = First[j];
            if (L.Type() != ltKey)
                continue;
            // The '=' looked for once, for the key and the value.
            const char *K = FData->Data(L), *V;
            qsizetype KLen = FData->EqualSign(L), VLen = qsizetype(L.Len()) - KLen - 1;
            V = K + KLen + 1;
            Trim(K, KLen);
            Trim(V, VLen);
            Into.FEntries.push_back({K, V, uint32_t(KLen), uint32_t(VLen)});
        }
    }
}

int TIniSectionKeys::Find(const char *Ident) const
{
    const qsizetype Len = qsizetype(std::strlen(Ident));
    for (size_t i = FEntries.size(); i-- > 0;)
        if (SameName(FEntries[i].Key, FEntries[i].KeyLen, Ident, Len))
            return int(i);
    return -1;
}

QString TIniSectionKeys::ReadString(const char *Ident, const QString &Default) const
{
    return StringAt(Find(Ident), Default);
}

int TIniSectionKeys::ReadInteger(const char *Ident, int Default) const
{
    return IntegerAt(Find(Ident), Default);
}

bool TIniSectionKeys::ReadBool(const char *Ident, bool Default) const
{
    return BoolAt(Find(Ident), Default);
}

double TIniSectionKeys::ReadFloat(const char *Ident, double Default) const
{
    return FloatAt(Find(Ident), Default);
}

QString TIniSectionKeys::StringAt(int Entry, const QString &Default) const
{
    if (Entry < 0)
        return Default;
    const TEntry &E = FEntries[size_t(Entry)];
    return StringOf(E.Value, E.ValueLen);
}

int TIniSectionKeys::IntegerAt(int Entry, int Default) const
{
    if (Entry < 0)
        return Default;
    const TEntry &E = FEntries[size_t(Entry)];
    return IntegerOf(E.Value, E.ValueLen, Default);
}

bool TIniSectionKeys::BoolAt(int Entry, bool Default) const
{
    if (Entry < 0)
        return Default;
    const TEntry &E = FEntries[size_t(Entry)];
    return BoolOf(E.Value, E.ValueLen, Default);
}

double TIniSectionKeys::FloatAt(int Entry, double Default) const
{
    if (Entry < 0)
        return Default;
    const TEntry &E = FEntries[size_t(Entry)];
    return FloatOf(E.Value, E.ValueLen, Default);
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    const QByteArray Key = CleanName(Ident, false);
    const QByteArray Text = QuoteValue(Value).toUtf8();
    // A name that would read back as a comment or header is not written, nor
    // what would make the file larger than a readable one.
    if (KindOf((Key + '=').constData(), Key.size() + 1) != uint32_t(Key.size())
        || FData->Added.size() + Key.size() + Text.size() > MaxIniFileSize)
        return;
    int Sec;
    size_t Line;
    TIniFileData &D = *FData;
    if (D.Find(Section, Utf8Text(Key.constData(), Key.size()), Sec, Line)) {
        // The key keeps its spelling and place; only the value changes.
        TIniLine &L = D.Edit(D.Sections[size_t(Sec)])[Line];
        const char *P;
        qsizetype Len;
        D.Key(L, P, Len);
        L = D.AddLine(QByteArray(P, Len) + '=' + Text);
        return;
    }
    std::vector<int> List = D.Instances(Section);
    if (List.empty()) {
        const QByteArray Name = CleanName(Section, true);
        TIniSection S;
        S.HasHeader = true;
        S.BlankBefore = true;
        S.Own = std::make_unique<std::vector<TIniLine>>(1, D.AddLine('[' + Name + ']'));
        D.Sections.push_back(std::move(S));
        List.push_back(int(D.Sections.size()) - 1);
        D.AddedIndex[LowerName(Name.constData(), Name.size())].push_back(List.back());
    }
    // After the last key of the last section of that name, before its comments.
    std::vector<TIniLine> &Lines = D.Edit(D.Sections[size_t(List.back())]);
    size_t At = D.Sections[size_t(List.back())].HasHeader ? 1 : 0;
    for (size_t i = Lines.size(); i-- > At;)
        if (Lines[i].Type() != ltOther) {
            At = i + 1;
            break;
        }
    Lines.insert(Lines.begin() + qsizetype(At), D.AddLine(Key + '=' + Text));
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
    for (int i : FData->Instances(Section)) {
        const TIniSection &S = FData->Sections[size_t(i)];
        if (S.HasHeader)
            return true;
        const TIniLine *First = FData->Begin(S);
        for (size_t j = 0; j < FData->Size(S); ++j)
            if (First[j].Type() != ltOther)
                return true;
    }
    return false;
}

bool TIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    int Sec;
    size_t Line;
    return FData->Find(Section, Ident, Sec, Line);
}

QStringList TIniFile::ReadSection(const QString &Section) const
{
    QStringList Result;
    QSet<QByteArray> Seen;
    for (int i : FData->Instances(Section)) {
        const TIniSection &S = FData->Sections[size_t(i)];
        const TIniLine *First = FData->Begin(S);
        for (size_t j = 0; j < FData->Size(S); ++j) {
            const TIniLine &L = First[j];
            if (L.Type() != ltKey)
                continue;
            const char *P;
            qsizetype Len;
            FData->Key(L, P, Len);
            const QByteArray Low = LowerName(P, Len);
            if (Seen.contains(Low))
                continue;
            Seen.insert(Low);
            Result << Utf8Text(P, Len);
        }
    }
    return Result;
}

QStringList TIniFile::ReadSections() const
{
    return ReadSections(QString());
}

QStringList TIniFile::ReadSections(const QString &Prefix) const
{
    // Each name once, where it first appears: a section is listed when it is
    // the first live one of its name.
    const QByteArray Start = Prefix.toUtf8();
    QStringList Result;
    const bool Headless = SectionExists(QString());
    for (int i = 0; i < int(FData->Sections.size()); ++i) {
        const TIniSection &S = FData->Sections[size_t(i)];
        if (S.Dead || (!S.HasHeader && !Headless))
            continue;
        const char *P;
        qsizetype Len;
        FData->Name(S, P, Len);
        if (Len < Start.size() || !SameName(P, Start.size(), Start))
            continue;
        if (FData->FirstInstance(P, Len) == i)
            Result << Utf8Text(P, Len);
    }
    return Result;
}

void TIniFile::EraseSection(const QString &Section)
{
    for (int i : FData->Instances(Section)) {
        TIniSection &S = FData->Sections[size_t(i)];
        S.Dead = true;
        S.Count = 0;
        S.Own.reset();
    }
    const QByteArray Name = CleanName(Section, true);
    FData->AddedIndex.remove(LowerName(Name.constData(), Name.size()));
}

void TIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    int Sec;
    size_t Line;
    while (FData->Find(Section, Ident, Sec, Line)) {
        std::vector<TIniLine> &Lines = FData->Edit(FData->Sections[size_t(Sec)]);
        Lines.erase(Lines.begin() + qsizetype(Line));
    }
}

bool TIniFile::UpdateFile()
{
    FLastError.clear();
    if (FData->ReadFailed) {
        // Writing now would replace a file we could not read with our few values.
        FLastError = QFileInfo(FFileName).isDir() ? WriteErrorText(FFileName, EISDIR)
                                                  : QCoreApplication::translate("IniFile", "Fehler beim Lesen von %1")
                                                        .arg(FFileName);
        return false;
    }
    const QByteArray Out = Contents();
    // Not QSaveFile: its commit() reports success when the buffered bytes
    // found the disk full.
    TFileReplace File(FFileName);
    if (!File.Write(Out) || !File.Commit()) {
        FLastError = File.ErrorMessage();
        return false;
    }
    return true;
}

QByteArray TIniFile::Contents() const
{
    QByteArray Out;
    Out.reserve(FData->Text.size() + FData->Added.size() + 64);
    auto put = [&](const TIniLine &L) {
        Out.append(FData->Data(L), qsizetype(L.Len()));
        Out.append('\n');
    };
    for (const TIniSection &S : FData->Sections) {
        if (S.Dead)
            continue;
        if (S.BlankBefore && !Out.isEmpty() && !Out.endsWith("\n\n"))
            Out.append('\n');
        const TIniLine *First = FData->Begin(S);
        for (size_t j = 0; j < FData->Size(S); ++j)
            put(First[j]);
    }
    for (const TIniLine &L : FData->Tail)
        put(L);
    // Text that begins like a byte-order mark (a name that holds one) gets a
    // mark of its own before it, or the next reader would take it for the mark.
    if (Out.startsWith(Utf8Bom))
        Out.prepend(Utf8Bom);
    return Out;
}

QString TIniFile::LastError() const
{
    return FLastError;
}

QString TIniFile::ReadError() const
{
    return FData->ReadFailed ? FData->ReadError : QString();
}
