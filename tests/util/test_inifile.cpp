/*
 * Runs TIniFile against real files in temporary directories and checks what it reads, what it
 * writes and which bytes it leaves on disk. Single-case tests write a file, open it, change
 * values, call UpdateFile and then inspect the bytes or open the file again with a new object, so
 * that nothing is judged from memory alone. Two parameterized groups follow: one saves awkward
 * files repeatedly until the bytes must stand still, the other reads many spellings of one value
 * through the file and through a section's keys. Numbers depend on the default QLocale when
 * written but not when read, so some tests switch that process-wide setting on purpose.
 */
#include "util/IniFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

namespace {

// Each test gets a fresh object of this fixture and with it an empty directory, so tests may all
// use the name test.ini without seeing each other's files.
class IniFile : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs without a usable
    // directory. The locale is fixed because WriteFloat takes its decimal separator from it;
    // without this the results would depend on the machine.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The default locale belongs to the whole process, so a test that switched to German must not
    // leave it so for the next one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString Path(const QString &Name = "test.ini") const { return Dir.path() + "/" + Name; }
    // Returns the path so that a call can stand directly in a TIniFile constructor. F is closed
    // and flushed when it goes out of scope, before the caller can open the file.
    QString Write(const QByteArray &Bytes, const QString &Name = "test.ini") const
    {
        QFile F(Path(Name));
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
        return Path(Name);
    }
    // A file that cannot be opened gives the same empty array as an empty file; tests that use
    // this compare with content that is not empty.
    QByteArray Read(const QString &Name = "test.ini") const
    {
        QFile F(Path(Name));
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }

    // Deletes the directory and its content when the fixture is destroyed.
    QTemporaryDir Dir;
};

TEST_F(IniFile, ReadsWithoutRegardToLetterCaseAndWithDefaults)
{
    TIniFile Ini(Write("[Config]\r\nArbPfad=/home/anna/eps\r\nRaster=5\r\nQuer=0\r\nZoom=1.5\r\n"
                       "Leer=\r\nBad=12x\r\nBig=99999999999\r\n"));
    // A key that is present but empty, Leer, gives an empty text, not the default. The default is
    // for a missing key or a missing section only.
    struct Case {
        const char *Section, *Key, *Expected;
    } Strings[] = {{"config", "arbpfad", "/home/anna/eps"}, {"CONFIG", "ARBPFAD", "/home/anna/eps"},
                   {"Config", "Fehlt", "dflt"},             {"Fehlt", "ArbPfad", "dflt"},
                   {"Config", "Leer", ""}};
    for (const auto &C : Strings)
        EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "dflt"), QString(C.Expected)) << C.Section << "/" << C.Key;
    // The whole text must be an integer that fits an int. So 12x is not read as 12, 1.5 is not cut
    // to 1, and 99999999999, above 2147483647, gives the default -7 instead of a wrapped number.
    struct IntCase {
        const char *Key;
        int Expected;
    } Ints[] = {{"raster", 5}, {"Bad", -7}, {"Leer", -7}, {"Fehlt", -7}, {"Zoom", -7}, {"Big", -7}};
    for (const auto &C : Ints)
        EXPECT_EQ(Ini.ReadInteger("Config", C.Key, -7), C.Expected) << C.Key;
    // The default is the opposite of the expected answer, so a result taken from the default would
    // fail. Bad is read with both defaults to show that an unreadable value yields whichever was
    // passed.
    EXPECT_FALSE(Ini.ReadBool("Config", "Quer", true));
    EXPECT_TRUE(Ini.ReadBool("Config", "Raster", false));
    EXPECT_TRUE(Ini.ReadBool("Config", "Bad", true));
    EXPECT_FALSE(Ini.ReadBool("Config", "Bad", false));
    EXPECT_DOUBLE_EQ(Ini.ReadFloat("Config", "Zoom", 0), 1.5);
    EXPECT_DOUBLE_EQ(Ini.ReadFloat("Config", "Bad", 2.5), 2.5);
    EXPECT_TRUE(Ini.SectionExists("CONFIG"));
    EXPECT_FALSE(Ini.SectionExists("Form"));
    // Leer has no value but still counts as existing, which ReadString with an empty default could
    // not tell.
    EXPECT_TRUE(Ini.ValueExists("config", "leer"));
    EXPECT_FALSE(Ini.ValueExists("config", "fehlt"));
    // The names come back in the order and the spelling of the file, although the section was
    // asked for in lower case.
    EXPECT_EQ(Ini.ReadSection("config"),
              QStringList({"ArbPfad", "Raster", "Quer", "Zoom", "Leer", "Bad", "Big"}));
}

TEST_F(IniFile, FloatsReadWithEitherSeparatorWhateverTheLocale)
{
    TIniFile Ini(Write("[F]\nPunkt=2.75\nKomma=2,75\nExp=1,5E-3\nZwei=1.2.3\n"));
    // The same object is read under both locales, so a separator chosen when the file was loaded
    // or taken from the locale would show up in one of the rounds. The text 1.2.3 has two
    // separators and is no number, hence the default -1.
    for (const auto &Locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        QLocale::setDefault(Locale);
        EXPECT_DOUBLE_EQ(Ini.ReadFloat("F", "Punkt", 0), 2.75);
        EXPECT_DOUBLE_EQ(Ini.ReadFloat("F", "Komma", 0), 2.75);
        EXPECT_DOUBLE_EQ(Ini.ReadFloat("F", "Exp", 0), 0.0015);
        EXPECT_DOUBLE_EQ(Ini.ReadFloat("F", "Zwei", -1), -1);
    }
}

TEST_F(IniFile, WritesUseTheLocalesSeparatorAndReadBackExactly)
{
    QLocale::setDefault(QLocale(QLocale::German));
    {
        // The inner scope ends this object's life before the file is read again, so the later
        // checks can only see what UpdateFile stored.
        TIniFile Ini(Path());
        Ini.WriteFloat("F", "a", 0.1);
        Ini.WriteFloat("F", "b", 1.0 / 3);
        Ini.WriteFloat("F", "c", -21);
        Ini.WriteBool("F", "j", true);
        Ini.WriteBool("F", "n", false);
        Ini.WriteInteger("F", "i", -42);
        ASSERT_TRUE(Ini.UpdateFile()) << Ini.LastError().toStdString();
    }
    const QByteArray Text = Read();
    // The line end is part of the searched text, so 0,1 must be the complete value: a longer
    // spelling such as 0,10000000000000001 would not match.
    EXPECT_TRUE(Text.contains("a=0,1\n")) << Text.constData();
    EXPECT_TRUE(Text.contains("c=-21\n")) << Text.constData();
    EXPECT_TRUE(Text.contains("j=1\n")) << Text.constData();
    EXPECT_TRUE(Text.contains("n=0\n")) << Text.constData();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TIniFile Ini(Path());
    // EXPECT_EQ instead of EXPECT_DOUBLE_EQ, which would allow a few units in the last place: the
    // written digits must be enough to give back the identical double.
    EXPECT_EQ(Ini.ReadFloat("f", "b", 0), 1.0 / 3);   // exact, and under another locale
    EXPECT_EQ(Ini.ReadFloat("f", "a", 0), 0.1);
    EXPECT_TRUE(Ini.ReadBool("f", "j", false));
    EXPECT_FALSE(Ini.ReadBool("f", "n", true));
    EXPECT_EQ(Ini.ReadInteger("f", "i", 0), -42);
}

TEST_F(IniFile, WritingKeepsEverythingElseOfTheFileInPlace)
{
    Write("; Einstellungen\n\n[Config]\n; Arbeitsordner\nArbPfad=/a\nRaster=1\n\n[Form]\nLeft=10\n"
          "; Schluss\n");
    {
        TIniFile Ini(Path());
        // Written as raster but expected below as Raster=2: a change finds the existing line
        // without regard to case and keeps the file's spelling of the key.
        Ini.WriteInteger("config", "raster", 2);
        Ini.WriteString("Neu", "Name", "Wert");
        Ini.WriteString("Form", "Top", "20");
        ASSERT_TRUE(Ini.UpdateFile());
    }
    const QString Text = QString::fromUtf8(Read());
    // Top has to land inside [Form] after Left, and the new section before the closing comment,
    // which stays at the end of the file.
    const QStringList Order = {"; Einstellungen", "[Config]", "; Arbeitsordner", "ArbPfad=/a", "Raster=2",
                               "[Form]", "Left=10", "Top=20", "[Neu]", "Name=Wert", "; Schluss"};
    // Starting at -1 lets one comparison catch two errors. indexOf gives -1 for a missing piece,
    // which is never greater than At, and a piece out of order lies before the one found last.
    int At = -1;
    for (const QString &Piece : Order) {
        const int P = Text.indexOf(Piece);
        EXPECT_GT(P, At) << Piece.toStdString() << " in\n" << Text.toStdString();
        At = P;
    }
    TIniFile Ini(Path());
    EXPECT_EQ(Ini.ReadSections(), QStringList({"Config", "Form", "Neu"}));
    // The argument filters the section names without regard to case. The name has to contain the
    // text, not the reverse: fO finds Form, but Formular finds nothing.
    EXPECT_EQ(Ini.ReadSections("fO"), QStringList({"Form"}));
    EXPECT_EQ(Ini.ReadSections("Formular"), QStringList());
}

TEST_F(IniFile, ChangesStayInMemoryUntilUpdateFile)
{
    Write("[A]\nx=1\n");
    {
        // Both a changed value and an erased section are left pending when this object dies, so
        // the comparison of the bytes afterwards covers both kinds of change.
        TIniFile Ini(Path());
        Ini.WriteString("A", "x", "2");
        Ini.EraseSection("A");
        EXPECT_FALSE(Ini.SectionExists("A"));
    }   // the destructor does not write
    EXPECT_EQ(Read(), QByteArray("[A]\nx=1\n"));
    TIniFile Ini(Path());
    Ini.WriteString("B", "y", "3");
    // Removes the only key of the section. The section itself stays, with no keys, and is still
    // there after saving and loading.
    Ini.DeleteKey("a", "X");
    EXPECT_TRUE(Ini.SectionExists("A"));
    EXPECT_FALSE(Ini.ValueExists("A", "x"));
    // B exists only in memory at this point; erasing it must also keep it out of the saved file.
    Ini.EraseSection("b");
    EXPECT_FALSE(Ini.SectionExists("B"));
    Ini.DeleteKey("Fehlt", "x");   // nothing to delete: no harm
    ASSERT_TRUE(Ini.UpdateFile());
    TIniFile Again(Path());
    EXPECT_EQ(Again.ReadSections(), QStringList({"A"}));
    EXPECT_TRUE(Again.ReadSection("A").isEmpty());
}

TEST_F(IniFile, TextsWithOuterBlanksOrQuotesReadBackUnchanged)
{
    // Stored bare, several of these would change on reading, because outer blanks are trimmed and
    // one enclosing pair of quotes is removed: "in Anführung" would lose its quotes. The writer
    // has to protect such values so that the reader's stripping restores the original.
    const QString Values[] = {"  zwei vorn", "hinten  ", "\"in Anführung\"", "\"", "\"\"", " ",
                              "a \"b\" c", "", "Größe ä ö ü ß €", "x=y;z", "\"halb"};
    {
        TIniFile Ini(Path());
        for (int i = 0; i < int(std::size(Values)); ++i)
            Ini.WriteString("T", QString("k%1").arg(i), Values[i]);
        ASSERT_TRUE(Ini.UpdateFile());
    }
    TIniFile Ini(Path());
    // The default dflt separates the empty value, which must come back empty, from a key that was
    // lost.
    for (int i = 0; i < int(std::size(Values)); ++i)
        EXPECT_EQ(Ini.ReadString("T", QString("k%1").arg(i), "dflt"), Values[i]) << i;
    // A hand-written quoted value loses one pair of quotes.
    TIniFile Hand(Write("[T]\na=\"  x  \"\nb=  y  \n", "hand.ini"));
    EXPECT_EQ(Hand.ReadString("T", "a", ""), "  x  ");
    // Without quotes the outer blanks do not belong to the value.
    EXPECT_EQ(Hand.ReadString("T", "b", ""), "y");
}

TEST_F(IniFile, ALineBreakInAValueCannotAddKeys)
{
    {
        TIniFile Ini(Path());
        // Written as it is, this text would add a section Boese and a key zwei. Each line break,
        // with CR LF counted as one, turns into a single blank, so the value stays on its own
        // line.
        Ini.WriteString("T", "a", "eins\r\n[Boese]\nzwei=3");
        ASSERT_TRUE(Ini.UpdateFile());
    }
    TIniFile Ini(Path());
    EXPECT_EQ(Ini.ReadSections(), QStringList({"T"}));
    EXPECT_EQ(Ini.ReadSection("T"), QStringList({"a"}));
    EXPECT_EQ(Ini.ReadString("T", "a", ""), "eins [Boese] zwei=3");
}

TEST_F(IniFile, EncodingsAndLineEnds)
{
    // The literals are split before the letter e because a hex escape takes every hex digit that
    // follows: \x9Fe would be one escape, not a byte and a letter.
    struct Case {
        QByteArray Bytes;
        const char *Expected;   // UTF-8
    } Cases[] = {
        {"\xEF\xBB\xBF[S]\r\nName=Gr\xC3\xB6\xC3\x9F" "e\r\n", "Größe"},
        {"[S]\nName=Gr\xF6\xDF" "e \x80\n", "Größe €"},   // not UTF-8: Windows-1252
        {"[S]\r\nName=plain\r\n", "plain"},
        {"[S]\nName=a\nName=b\n", "b"},               // duplicate key: the last value
        {"[S]\nName=a\n[T]\nx=1\n[s]\nOther=2\n", "a"}, // duplicate section: merged
    };
    for (const auto &C : Cases) {
        // Section and key are asked for in lower case for every file. In the first one the header
        // directly follows the byte-order mark, which must not become part of the section's line.
        TIniFile Ini(Write(C.Bytes));
        EXPECT_EQ(Ini.ReadString("s", "name", "?"), QString::fromUtf8(C.Expected)) << C.Bytes.constData();
    }
    // Saved as UTF-8, whatever it was read as.
    TIniFile Ansi(Write("[S]\nName=Gr\xF6\xDF" "e\n"));
    // The change concerns another key, yet Name is expected in UTF-8 as well: the whole file is
    // converted on saving, not just the lines that were touched.
    Ansi.WriteString("S", "x", "1");
    ASSERT_TRUE(Ansi.UpdateFile());
    EXPECT_TRUE(Read().contains("Name=Gr\xC3\xB6\xC3\x9F" "e"));
}

TEST_F(IniFile, GarbageNeverCrashesAndKeepsWhatItCanRead)
{
    // The seed is fixed, so each run produces the same 50 files and a failure can be repeated.
    std::mt19937 Random(7);
    for (int Round = 0; Round < 50; ++Round) {
        QByteArray Bytes(int(Random() % 2000), '\0');
        for (char &B : Bytes)
            B = char(Random() % 256);
        // Odd rounds put a readable section in front of the noise. After loading, changing and
        // saving, its value must still be there.
        if (Round % 2)
            Bytes.prepend("[Ok]\nWert=1\n");
        TIniFile Ini(Write(Bytes));
        // The results are not looked at; the loops only drive every listed name through lookup and
        // number parsing.
        for (const QString &S : Ini.ReadSections())
            for (const QString &K : Ini.ReadSection(S))
                Ini.ReadFloat(S, K, 0);
        Ini.WriteString("Neu", "x", "y");
        ASSERT_TRUE(Ini.UpdateFile());
        TIniFile Again(Path());
        EXPECT_EQ(Again.ReadString("Neu", "x", ""), "y");
        if (Round % 2) {
            EXPECT_EQ(Again.ReadInteger("Ok", "Wert", 0), 1) << Round;
        }
    }
    // A NUL byte does not end the file early.
    TIniFile Nul(Write(QByteArray("[A]\nx=1\0\n[B]\ny=2\n", 18)));
    // The byte count is passed to QByteArray explicitly, since without it the array would end at
    // the NUL and section B would not reach the file.
    EXPECT_EQ(Nul.ReadString("B", "y", ""), "2");
}

TEST_F(IniFile, FailedSavesReportAndLoseNothing)
{
    // The folder does not exist. Saving must fail with a message that names the full path, and
    // must not create the folder.
    TIniFile NoFolder(Dir.path() + "/fehlt/test.ini");
    NoFolder.WriteString("A", "b", "c");
    EXPECT_FALSE(NoFolder.UpdateFile());
    EXPECT_EQ(NoFolder.LastError(),
              "Fehler beim Schreiben von " + Dir.path() + "/fehlt/test.ini: Ordner oder Datei nicht vorhanden");
    EXPECT_FALSE(QFile::exists(Dir.path() + "/fehlt"));

    // A file that exists but cannot be read is not replaced by the few values written.
    ASSERT_TRUE(QDir().mkdir(Path("ordner.ini")));
    // A directory with the name of the ini file gives a path that exists but cannot be read as a
    // file. Reading finds no sections, and saving must leave the directory as it is.
    TIniFile Unreadable(Path("ordner.ini"));
    EXPECT_TRUE(Unreadable.ReadSections().isEmpty());
    Unreadable.WriteString("A", "b", "c");
    EXPECT_FALSE(Unreadable.UpdateFile());
    EXPECT_EQ(Unreadable.LastError(), "Fehler beim Schreiben von " + Path("ordner.ini") + ": Ist ein Ordner");
    EXPECT_TRUE(QFileInfo(Path("ordner.ini")).isDir());

    TIniFile Good(Path());
    Good.WriteString("A", "b", "c");
    // The counterpart to the two failures: a file that does not exist yet, in a folder that does,
    // is created, and LastError stays empty.
    EXPECT_TRUE(Good.UpdateFile());
    EXPECT_TRUE(Good.LastError().isEmpty());
    EXPECT_EQ(Good.FileName(), Path());
    // No temporary file stays behind.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList({"test.ini"}));
}

} // namespace

namespace {

// Files that once changed under repeated saves, and a key each must keep.
struct TFixedPointCase
{
    const char *Name;
    // A QByteArray and not a C string, so that a case can hold NUL bytes; such a case passes its
    // length.
    QByteArray Bytes;
    const char *Section, *Key, *Value; // Value nullptr: the key is absent
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const TFixedPointCase &C, std::ostream *Out)
{
    *Out << C.Name;
}

class IniFixedPoint : public ::testing::TestWithParam<TFixedPointCase>
{
protected:
    QTemporaryDir Dir;
};

// A name as text; a byte-order mark at its start stays (QString would drop it).
QString Name(const char *Utf8)
{
    const QByteArray B(Utf8);
    // The mark is three bytes in UTF-8. They are cut off and put back as the one character U+FEFF,
    // so the bytes EF BB BF 6B give a name of two characters.
    if (B.startsWith("\xEF\xBB\xBF"))
        return QChar(0xFEFF) + QString::fromUtf8(B.mid(3));
    return QString::fromUtf8(B);
}

// Every section, key and value as the reader sees them.
QStringList Everything(const TIniFile &Ini)
{
    // The list follows the order of the file, so comparing two lists also detects sections or keys
    // that moved. A listed key that cannot be looked up shows as \x01.
    QStringList All;
    for (const QString &S : Ini.ReadSections())
        for (const QString &K : Ini.ReadSection(S))
            All << "[" + S + "]" + K + "=" + Ini.ReadString(S, K, "\x01");
    return All;
}

TEST_P(IniFixedPoint, EverySaveAfterTheFirstWritesTheSameBytesAndKeepsEveryKey)
{
    const TFixedPointCase &C = GetParam();
    const QString Path = Dir.path() + "/fix.ini";
    {
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(C.Bytes);
    }
    QStringList Read;
    QByteArray Saved;
    // Round 0 reads the original bytes and sets both references: the content before the save and
    // the bytes after it. Rounds 1 to 3 each load the previous save with a new object and must
    // match them.
    for (int Round = 0; Round < 4; ++Round) {
        TIniFile Ini(Path);
        // The default \x01 is not the value of any case, so an absent key cannot be confused with
        // an empty one.
        const QString Value = Ini.ReadString(C.Section, Name(C.Key), "\x01");
        EXPECT_EQ(Value, C.Value ? QString::fromUtf8(C.Value) : QString("\x01")) << "round " << Round;
        if (Round == 0) {
            Read = Everything(Ini);
        } else {
            EXPECT_EQ(Everything(Ini), Read) << "round " << Round;
        }
        ASSERT_TRUE(Ini.UpdateFile());
        if (Round == 0) {
            Saved = ReadFile(Path);
        } else {
            EXPECT_EQ(ReadFile(Path), Saved) << "round " << Round;
        }
    }
    // A file without keys does not grow (a last line end at most).
    if (!C.Bytes.contains('=')) {
        // Guards against blank lines or headers being added at each save; the one extra byte
        // allows for a missing final line end.
        EXPECT_LE(Saved.size(), C.Bytes.size() + 1);
    }
}

std::string FixedPointName(const ::testing::TestParamInfo<TFixedPointCase> &Info)
{
    // gtest accepts only letters, digits and underscores here and needs each name once, which the
    // Name fields of the cases have to respect.
    return Info.param.Name;
}

// A lone CR ends a line, and a header without its bracket opens no section: in
// UnclosedHeaderBeforeKeys x=2 therefore still belongs to Global and replaces nothing. Of two
// byte-order marks the first belongs to the file and the second to the key's name. gtest expands
// the cases at start-up, so the TEST_P further down runs on them too.
INSTANTIATE_TEST_SUITE_P(
    Files, IniFixedPoint,
    ::testing::Values(
        TFixedPointCase{"CommentsOnly", "; nur Kommentare\n\n# noch einer\n", "A", "x", nullptr},
        TFixedPointCase{"CommentsAfterTheLastKey", "[A]\nx=1\n; Schluss\n\n; wirklich\n", "A", "x", "1"},
        TFixedPointCase{"UnclosedHeaderAndCr", "[G\r", "G", "x", nullptr},
        TFixedPointCase{"UnclosedHeaderBeforeKeys", "[Global]\nCount=1\n[G\rx=2\n", "Global", "x", "2"},
        TFixedPointCase{"KeyAfterBomAndEmptySection", "\xEF\xBB\xBFk=1\n[]\nx=2\n[A]\ny=3\n", "", "x", "2"},
        TFixedPointCase{"EmptySectionAfterBom", "\xEF\xBB\xBF[]\nk=1\n", "", "k", "1"},
        TFixedPointCase{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBFk=1\n", "", "\xEF\xBB\xBFk", "1"},
        TFixedPointCase{"BlanksBeforeAMarkInAName", QByteArray("\0\0\0\xEF\xBB\xBFk=0\nx=\x12\n", 13), "",
                        "\xEF\xBB\xBFk", "0"},
        TFixedPointCase{"BlankLines", "\n\n[A]\n\n\nx=1\n\n\n[B]\n\n\n", "A", "x", "1"},
        TFixedPointCase{"MixedLineEnds", "[A]\r\nx=1\ry=2\n\r\n\rz=3", "A", "z", "3"},
        TFixedPointCase{"DuplicateSectionsAndKeys", "[S]\nk=a\n[T]\n[s]\nk=b\nk=c\n", "S", "k", "c"},
        TFixedPointCase{"TabInAName", "[A]\nk\tx = 1\n", "A", "k\tx", "1"}),
    FixedPointName);

// Writing into such files reads back, and the next save changes nothing.
TEST_P(IniFixedPoint, WrittenKeysReadBackAndTheNextSaveIsTheSame)
{
    const TFixedPointCase &C = GetParam();
    const QString Path = Dir.path() + "/fix.ini";
    {
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(C.Bytes);
    }
    {
        TIniFile Ini(Path);
        // The outer blanks make the writer protect the value. For cases whose key is absent this
        // line adds the key, and the section if needed, instead of replacing a value.
        Ini.WriteString(C.Section, Name(C.Key), " neu ");
        Ini.WriteString(C.Section, "Zusatz", "1");
        Ini.WriteString("Neu", "k", "v");
        ASSERT_TRUE(Ini.UpdateFile());
    }
    const QByteArray Saved = ReadFile(Path);
    TIniFile Ini(Path);
    EXPECT_EQ(Ini.ReadString(C.Section, Name(C.Key), ""), " neu ");
    EXPECT_EQ(Ini.ReadString(C.Section, "Zusatz", ""), "1");
    EXPECT_EQ(Ini.ReadString("Neu", "k", ""), "v");
    // Saves the reloaded file without a change; the result must equal the first save byte for
    // byte, so the layout given to added keys is already final.
    ASSERT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(ReadFile(Path), Saved);
}

// Every spelling of a value reads the same through the keys of a section as
// through the file, and as the number it spells or the default.
struct TValueCase
{
    const char *Name;
    const char *Value;
    // The defaults -7 and -0.5 are not spelled by any case, so these numbers in the table always
    // mean that the text was refused.
    int Integer;   // ReadInteger with default -7
    double Float;  // ReadFloat with default -0.5
    // Only the value 0 gives false here; a text that is no number falls back to the default true.
    bool Bool;     // ReadBool with default true
};

class IniValues : public ::testing::TestWithParam<TValueCase>
{
};

TEST_P(IniValues, ReadAlikeThroughTheSectionsKeysAndTheFile)
{
    const TValueCase &C = GetParam();
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Path = Dir.path() + "/v.ini";
    {
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        // The value under test stands in a second section s, which merges with S, and repeats the
        // key in another case. The right answer is therefore neither alt, the earlier duplicate,
        // nor 0 from the section between them.
        F.write(QByteArray("[S]\nWert=alt\n[Andere]\nWert=0\n[s]\nwert=") + C.Value + "\n");
    }
    const TIniFile Ini(Path);
    const TIniSectionKeys Keys = Ini.Keys("S");
    EXPECT_EQ(Ini.ReadInteger("S", "Wert", -7), C.Integer);
    EXPECT_EQ(Keys.ReadInteger("Wert", -7), C.Integer);
    // Compared exactly, so parsing must give the nearest double: 9007199254740993 lies halfway
    // between two doubles and becomes 9007199254740992, just like the literal in the table.
    EXPECT_EQ(Ini.ReadFloat("S", "Wert", -0.5), C.Float);
    EXPECT_EQ(Keys.ReadFloat("WERT", -0.5), C.Float);
    EXPECT_EQ(Ini.ReadBool("S", "Wert", true), C.Bool);
    EXPECT_EQ(Keys.ReadBool("wert", true), C.Bool);
    // The table holds no expected text, so the two ways of reading are held against each other.
    EXPECT_EQ(Keys.ReadString("Wert", "d"), Ini.ReadString("S", "Wert", "d"));
    EXPECT_EQ(Keys.ReadString("Fehlt", "d"), "d");
    EXPECT_EQ(Keys.ReadInteger("Fehlt", -7), -7);
}

// Integer and float are judged separately: 99999999999 is too large for an int and gives -7, but
// is a valid double. In QuotedWithBlanks the quotes go first and the blanks inside them do not
// prevent the number from being read.
INSTANTIATE_TEST_SUITE_P(
    IniFile, IniValues,
    ::testing::Values(TValueCase{"Integer", "42", 42, 42.0, true},
                      TValueCase{"Negative", "-3", -3, -3.0, true},
                      TValueCase{"Zero", "0", 0, 0.0, false},
                      TValueCase{"PlusSign", "+5", 5, 5.0, true},
                      TValueCase{"LeadingZeros", "007", 7, 7.0, true},
                      TValueCase{"Quoted", "\"12\"", 12, 12.0, true},
                      TValueCase{"QuotedWithBlanks", "\" 12 \"", 12, 12.0, true},
                      TValueCase{"BeyondInt", "99999999999", -7, 99999999999.0, true},
                      TValueCase{"BeyondLongLong", "99999999999999999999", -7, 1e20, true},
                      TValueCase{"Point", "2.75", -7, 2.75, true},
                      TValueCase{"Comma", "2,75", -7, 2.75, true},
                      TValueCase{"Exponent", "1,5E-3", -7, 0.0015, true},
                      TValueCase{"SignedExponent", "-2.5e+2", -7, -250.0, true},
                      TValueCase{"NoIntegerPart", ".5", -7, 0.5, true},
                      TValueCase{"NoFraction", "5.", -7, 5.0, true},
                      // The nearest double, as the compiler reads the literal.
                      TValueCase{"Tenth", "0.1", -7, 0.1, true},
                      TValueCase{"NotQuiteHalfway", "2.675", -7, 2.675, true},
                      TValueCase{"FifteenDigits", "123456789.012345", -7, 123456789.012345, true},
                      TValueCase{"FifteenDigitsComma", "-98765,4321", -7, -98765.4321, true},
                      TValueCase{"SixteenDigits", "0.1234567890123456", -7, 0.1234567890123456, true},
                      TValueCase{"SixteenDigitsWhole", "9007199254740993", -7, 9007199254740993.0, true},
                      TValueCase{"TwoPoints", "1.2.3", -7, -0.5, true},
                      TValueCase{"MinusAlone", "-", -7, -0.5, true},
                      TValueCase{"ExponentAlone", "1e", -7, -0.5, true},
                      TValueCase{"Trailing", "12x", -7, -0.5, true},
                      TValueCase{"Empty", "", -7, -0.5, true},
                      TValueCase{"Words", "drei", -7, -0.5, true},
                      TValueCase{"Hex", "0x10", -7, -0.5, true}),
    [](const ::testing::TestParamInfo<TValueCase> &I) { return std::string(I.param.Name); });

} // namespace
