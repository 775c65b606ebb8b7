/*
 * Checks path helpers first as pure string work (extensions, suffixes, shortening) and then
 * against the real system: the running executable's version data, known folders, symbolic links,
 * copying and the trash. Tests that create files do so in a QTemporaryDir of their own, which is
 * deleted with its contents when the test ends. Some tests redirect HOME or the XDG variables,
 * which the whole process shares, so the old values are saved first and put back afterwards for
 * the tests that follow.
 */
#include "util/PathUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(Paths, ExtensionsOfTheLastPathElement)
{
    // Only a dot in the last path element counts, so the one in "eps.dir" is ignored, and of
    // several the last decides. A name that starts with its only dot is all extension, which
    // leaves ".profile" with an empty rest.
    struct Case {
        const char *Name, *Ext, *WithoutExt;
    } Cases[] = {
        {"/daten/eps.dir/bild", "", "/daten/eps.dir/bild"}, {"bild.tar.eps", "eps", "bild.tar"},
        {".profile", "profile", ""},                        {"", "", ""},
        {"/a/b.c/d.ps", "ps", "/a/b.c/d"},                  {"name.", "", "name"},
        {"/a/", "", "/a/"},
    };
    for (const auto &C : Cases) {
        EXPECT_EQ(GetExt(C.Name), QString(C.Ext)) << C.Name;
        EXPECT_EQ(DelExt(C.Name), QString(C.WithoutExt)) << C.Name;
    }
    // One leading dot of the new extension is optional and is taken off, so "..ps" keeps its
    // second dot. An empty name stays empty instead of turning into a bare extension.
    struct NewCase {
        const char *Name, *Ext, *Expected;
    } NewCases[] = {{"", "ps", ""}, {"bild", ".ps", "bild.ps"}, {"bild.eps", "", "bild"},
                    {"/x.d/bild.eps", "ps", "/x.d/bild.ps"}, {"bild.eps", "..ps", "bild..ps"}};
    for (const auto &C : NewCases)
        EXPECT_EQ(NewExt(C.Name, C.Ext), QString(C.Expected)) << C.Name << " " << C.Ext;
}

TEST(Paths, MakeFileName)
{
    // Dir is put in front of relative names only. A dot in the folder part of Name is enough to
    // keep the default extension off: "ver1.2/Mosa" stays without ".ps".
    struct Case {
        const char *Dir, *Name, *DefExt, *Expected;
    } Cases[] = {
        {"/daten", "Mosa", "ps", "/daten/Mosa.ps"},     {"/daten/", "Mosa.ps", "ps", "/daten/Mosa.ps"},
        {"/daten", "/x/Mosa", "ps", "/x/Mosa.ps"},      {"", "Mosa", "ini", "Mosa.ini"},
        {"/a", "ver1.2/Mosa", "ps", "/a/ver1.2/Mosa"},  {"/a", "Mosa", ".ini", "/a/Mosa.ini"},
        {"/a", "Mosa", "", "/a/Mosa"},                  {"/a", "sub/Mosa", "ps", "/a/sub/Mosa.ps"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(MakeFileName(C.Dir, C.Name, C.DefExt), QString(C.Expected)) << C.Dir << " " << C.Name;
}

TEST(Paths, NameSuffixes)
{
    struct Case {
        const char *Name, *Suffix, *Expected;
    } Cases[] = {{"bild", "_x", "bild_x"}, {"bild.eps", "", "bild.eps"}, {"plakat.ps", "_a4", "plakat_a4.ps"},
                 {"/a.b/c", "_1", "/a.b/c_1"}};
    for (const auto &C : Cases)
        EXPECT_EQ(AddNameSuffix(C.Name, C.Suffix), QString(C.Expected)) << C.Name;
    // Changing the extension first and adding the suffix second puts the suffix before the new
    // extension; JoinNameSuffix below does both in one call.
    EXPECT_EQ(AddNameSuffix(NewExt("plakat.mzb", "ps"), "_a4"), "plakat_a4.ps");
    EXPECT_EQ(JoinNameSuffix("bild.eps", "_b", "ps"), "bild_b.ps");
    EXPECT_EQ(JoinNameSuffix("bild.eps", "_b", ""), "bild_b");
    EXPECT_TRUE(IsRealDirEntry("a"));
    EXPECT_TRUE(IsRealDirEntry("..."));
    EXPECT_FALSE(IsRealDirEntry("."));
    EXPECT_FALSE(IsRealDirEntry(".."));
}

TEST(Paths, ShortenPathKeepsTheLongestLeadingPart)
{
    const QString Name60 = QString(56, 'n') + ".eps";
    // The two paths are 39 and 40 characters long and mark the limit: with MaxLen 40 the first
    // stays whole, while the second, exactly as long as the limit, is already shortened.
    const QString P39 = "/" + QString(33, 'a') + "/b.ps";
    const QString P40 = "/" + QString(34, 'a') + "/b.ps";
    // Leading folders are kept as long as the result fits. In the first row
    // "/home/anna/.../bild-sehr-lang.eps" has 33 characters; "Dokumente/" would make it 43, over
    // the 40 allowed. If the last element alone is too long, its end is kept behind the dots: 3 +
    // 37 = 40.
    struct Case {
        QString Path;
        int MaxLen;
        QString Expected;
    } Cases[] = {
        {"/home/anna/Dokumente/EPS/Projekt/bild-sehr-lang.eps", 40, "/home/anna/.../bild-sehr-lang.eps"},
        {P39, 40, P39},
        {P40, 40, "/.../b.ps"},
        {"/" + Name60, 40, "..." + Name60.right(37)},
        {Name60, 40, "..." + Name60.right(37)},
        {"/home/anna/Dokumente/EPS/Projekt/", 20, "/home/.../Projekt/"},
        {"/home/anna/Dokumente/EPS/Projekt/", 15, "/.../Projekt/"},
        {"/aaaaaaaaaaaaaaaaaaaa/b", 5, ".../b"},
        {"", 0, "..."},
    };
    for (const auto &C : Cases) {
        const QString R = ShortenPath(C.Path, C.MaxLen);
        EXPECT_EQ(R, C.Expected) << C.Path.toStdString() << " " << C.MaxLen;
        // The dots alone take three characters, so a smaller limit, like the 0 in the last row,
        // cannot be met.
        if (C.MaxLen >= 3) {
            EXPECT_LE(R.size(), C.MaxLen);
        }
    }
}

TEST(Paths, VersionCaptionOfTheOwnExecutableAndTheFallback)
{
    EXPECT_EQ(VersionCaption(QCoreApplication::applicationFilePath(), "X", "1.0"), "Kartavo (Vers. 3.3.1)");
    EXPECT_EQ(VersionCaption("/nonexistent/montavo", "Kartavo", "3.3"), "Kartavo (Vers. 3.3)");
    EXPECT_EQ(VersionCaption("", "Kartavo", "3.3"), "Kartavo (Vers. 3.3)");
    TFileVersionInfo Info;
    ASSERT_TRUE(ReadFileVersionInfo(QCoreApplication::applicationFilePath(), Info));
    EXPECT_EQ(Info.Description, "Kartavo");
    EXPECT_EQ(Info.Version, "3.3.1.0");
    // Info still holds the values of the successful call, so the empty version shows that a
    // failure clears them.
    EXPECT_FALSE(ReadFileVersionInfo("/bin/sh", Info));
    EXPECT_TRUE(Info.Version.isEmpty());
}

TEST(Paths, KnownFoldersFollowTheDesktopSettings)
{
    QTemporaryDir Home;
    ASSERT_TRUE(Home.isValid());
    const QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home.path() + "/cfg/"));
    EXPECT_EQ(GetKnownFolder(csidlAppData), Home.path() + "/cfg");
    // A null value means the variable was not set. Writing it back would leave the variable set
    // but empty, which is a different state.
    if (OldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", OldConfig);
    const QString Docs = GetKnownFolder(csidlPersonal);
    EXPECT_FALSE(Docs.isEmpty());
    EXPECT_TRUE(QFileInfo(Docs).isDir()) << Docs.toStdString();
    EXPECT_EQ(GetKnownFolder(csidlProfile), QDir::homePath());
    EXPECT_EQ(GetKnownFolder(12345), "");
}

TEST(Paths, MissingDesktopFolderGivesAnEmptyPath)
{
    QTemporaryDir Home;
    ASSERT_TRUE(Home.isValid());
    const QByteArray OldHome = qgetenv("HOME"), OldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(Home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home.path() + "/.config"));
    // HOME now points to an empty folder, so there is no desktop yet. Once it is made below, the
    // same call finds it, so the earlier empty answer must not be remembered.
    EXPECT_EQ(GetKnownFolder(csidlDesktop), "");
    EXPECT_EQ(GetKnownFolder(csidlMyPictures), "");
    ASSERT_TRUE(QDir(Home.path()).mkdir("Desktop"));
    EXPECT_EQ(GetKnownFolder(csidlDesktop), Home.path() + "/Desktop");
    // The settings folder is given before it exists: the program makes it.
    EXPECT_EQ(GetKnownFolder(csidlAppData), Home.path() + "/.config");
    qputenv("HOME", OldHome);
    if (OldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", OldConfig);
}

TEST(Paths, SymbolicLinksStandInForShellLinks)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Target = Dir.path() + "/ziel";
    ASSERT_TRUE(QDir().mkdir(Target));
    ASSERT_TRUE(QFile::link(Target, Dir.path() + "/verweis"));
    QString T, A, W, D;
    // Starts as true to show that the call really writes false.
    bool RunAs = true;
    EXPECT_TRUE(ReadShellLink(Dir.path() + "/verweis", T, A, W, D, RunAs));
    EXPECT_EQ(T, Target);
    EXPECT_TRUE(A.isEmpty() && W.isEmpty() && D.isEmpty());
    EXPECT_FALSE(RunAs);
    EXPECT_FALSE(ReadShellLink(Target, T));
    // T held the target from the first call; a failed read must empty it.
    EXPECT_TRUE(T.isEmpty());
    EXPECT_FALSE(ReadShellLink(Dir.path() + "/fehlt", T));
}

TEST(Paths, FolderOperations)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString A = Dir.path() + "/a";
    ASSERT_TRUE(QDir().mkpath(A + "/sub"));
    QFile F(A + "/sub/f.txt");
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("x");
    F.close();

    EXPECT_EQ(ShellItemOperation(nullptr, A, Dir.path() + "/b", 0, soCopy), seOK);
    EXPECT_TRUE(QFile::exists(Dir.path() + "/b/sub/f.txt"));
    EXPECT_EQ(ShellItemOperation(nullptr, A, Dir.path() + "/b", 0, soCopy), seFailed);   // target exists
    EXPECT_EQ(ShellItemOperation(nullptr, Dir.path() + "/b", Dir.path() + "/c", 0, soMove), seOK);
    EXPECT_FALSE(QFile::exists(Dir.path() + "/b"));
    // The first flag chooses between deleting for good, as here, and moving to the trash, as in
    // the next test.
    EXPECT_EQ(RecycleFolder(nullptr, Dir.path() + "/c", false, false), seOK);
    EXPECT_FALSE(QFile::exists(Dir.path() + "/c"));
    EXPECT_EQ(RecycleFolder(nullptr, Dir.path() + "/c", false, false), seNotFound);
    // Nothing that would mean the current folder or the root is touched.
    EXPECT_EQ(RecycleFolder(nullptr, "", false, false), seBadArgument);
    EXPECT_EQ(RecycleFolder(nullptr, "/", false, false), seBadArgument);
    EXPECT_EQ(ShellItemOperation(nullptr, "", "", 0, soDelete), seBadArgument);
    // The source was only copied, so it must have outlived the operations above, the refused ones
    // included.
    EXPECT_TRUE(QFile::exists(A + "/sub/f.txt"));
}

TEST(Paths, RecycleFolderMovesToTheTrash)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QByteArray OldData = qgetenv("XDG_DATA_HOME");
    // The data folder does not exist yet: the trash must still end up there.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Dir.path() + "/data"));
    const QString F = Dir.path() + "/weg";
    ASSERT_TRUE(QDir().mkpath(F + "/inhalt"));
    // The result is kept and the variable put back before anything is checked.
    const int Result = RecycleFolder(nullptr, F, true, false);
    if (OldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", OldData);
    EXPECT_EQ(Result, seOK);
    EXPECT_FALSE(QFile::exists(F));
    // The freedesktop layout keeps a trashed item under Trash/files by its own name; the inner
    // folder shows that the whole tree was moved.
    EXPECT_TRUE(QFile::exists(Dir.path() + "/data/Trash/files/weg/inhalt"));
}

} // namespace
