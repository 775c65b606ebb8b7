// Every text of the sources has its finished English in i18n/kartavo_en.ts: lupdate
// is run over the sources into a copy of the file, and each entry it leaves new,
// unfinished or vanished is named.
#include "ToolRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Type is the type attribute of the translation element and is empty for a finished text.
struct TEntry
{
    QString Context, Source, Translation, Type;
};

// Failures are recorded without stopping, because the ASSERT macros need a function returning
// void; the caller gets what was read so far.
QList<TEntry> ReadEntries(const QString &TsFile)
{
    QList<TEntry> entries;
    QFile file(TsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << TsFile.toStdString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The name stands once per context, before its messages, so it is kept for the
            // messages that follow.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = TEntry{context, QString(), QString(), QString()};
        } else if (xml.name() == QLatin1String("source")) {
            entry.Source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            // Attributes have to be read first, since readElementText moves the reader on to the
            // end tag. The translation comes after the source in a message, so the entry is
            // complete here and is added.
            entry.Type = xml.attributes().value(QLatin1String("type")).toString();
            entry.Translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries << entry;
        }
    }
    // atEnd is also true after a parse error, so a broken file would otherwise pass as a short
    // one.
    EXPECT_FALSE(xml.hasError()) << TsFile.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

TEST(Translations, EveryTextHasItsFinishedEnglish)
{
    const QString lupdate = QStringLiteral(KARTAVO_LUPDATE);
    ASSERT_TRUE(QFileInfo(lupdate).isExecutable())
        << "lupdate is needed to check the translations and was not found (qt6-l10n-tools; tools/bootstrap.sh "
           "installs it, then configure the build again)";
    const QString source = QStringLiteral(KARTAVO_SOURCE_DIR);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // lupdate rewrites the file it is given, so it works on a copy and the source tree stays as it
    // is.
    const QString copy = dir.filePath(QStringLiteral("kartavo_en.ts"));
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("/i18n/kartavo_en.ts"), copy));
    const TToolRun run = RunTool(lupdate, {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                           QStringLiteral("-no-ui-lines"), QStringLiteral("-source-language"),
                                           QStringLiteral("de"), QStringLiteral("-target-language"), QStringLiteral("en"),
                                           QStringLiteral("-I"), source + QStringLiteral("/src"),
                                           source + QStringLiteral("/src"), QStringLiteral("-ts"), copy});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

    QStringList missing;
    for (const TEntry &e : ReadEntries(copy)) {
        // Vanished entries are sorted out first, as they may still carry a translation. An
        // unfinished entry is told apart by whether it has any English yet, and an empty
        // translation without a type counts as missing too. A finished entry with English leaves
        // why empty and is not listed.
        QString why;
        if (e.Type == QLatin1String("vanished") || e.Type == QLatin1String("obsolete"))
            why = QStringLiteral("no longer in the sources");
        else if (e.Type == QLatin1String("unfinished"))
            why = e.Translation.isEmpty() ? QStringLiteral("new, no English") : QStringLiteral("unfinished");
        else if (e.Translation.isEmpty())
            why = QStringLiteral("no English");
        if (!why.isEmpty())
            missing << QStringLiteral("%1: \"%2\" (%3)").arg(e.Context, e.Source, why);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size()
                                   << " texts lack their finished English; run `make translations`, fill them in "
                                      "i18n/kartavo_en.ts (Qt Linguist or an editor) and drop the type=\"unfinished\":\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
