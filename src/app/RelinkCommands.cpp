#include "app/RelinkCommands.h"
#include "app/SheetCommands.h"
#include "sheet/PictureProbe.h"
#include "sheet/PictureRelink.h"
#include "sheet/Sheet.h"
#include "sheet/SheetSnapshot.h"
#include <QDir>
#include <QFileInfo>

namespace {

QString Summary(int Relinked, int Total, const QString &Folder)
{
    if (Total == 0)
        return QStringLiteral("Es fehlen keine Bilder.");
    if (Relinked == Total)
        return Total == 1 ? QStringLiteral("Das fehlende Bild wurde gefunden.")
                          : QStringLiteral("Alle %1 fehlenden Bilder wurden gefunden.").arg(Total);
    if (Relinked == 0)
        return (Total == 1 ? QStringLiteral("Das fehlende Bild wurde in %1 nicht gefunden.")
                           : QStringLiteral("Keines der %2 fehlenden Bilder wurde in %1 gefunden."))
            .arg(QDir::toNativeSeparators(Folder))
            .arg(Total);
    const int rest = Total - Relinked;
    return QStringLiteral("%1 von %2 fehlenden Bildern gefunden, %3 %4 noch.")
        .arg(Relinked)
        .arg(Total)
        .arg(rest)
        .arg(rest == 1 ? QStringLiteral("fehlt") : QStringLiteral("fehlen"));
}

} // namespace

TRelinkCommands::TRelinkCommands(TSheet &Sheet, TSheetUndo &Undo) : FSheet(Sheet), FUndo(Undo) {}

QStringList TRelinkCommands::Missing() const { return MissingPictures(FSheet); }

TRelinkOutcome TRelinkCommands::RelinkFolder(const QString &Folder)
{
    return Relink(Missing(), Folder, QString(), QString());
}

TRelinkOutcome TRelinkCommands::RelinkFile(const QString &Name, const QString &File)
{
    return Relink(Missing(), QFileInfo(File).absolutePath(), Name, File);
}

bool TRelinkCommands::Relink(const QString &Name, const QString &File, QString &Problem)
{
    bool placed = false;
    for (int i = 0; i < FSheet.EPSList.Count(); ++i) {
        TEPSBox &box = *FSheet.EPSList.Boxes(i);
        if (box.BoxTyp == btText || box.PSBoxName != Name)
            continue;
        // The file found may differ from the one the sheet knew: it is placed by its
        // own size, from the box's corner and with the box's factors and turn.
        TEPSBox probe = box;
        probe.PSBoxName = File;
        QString message;
        if (!ProbePictureFile(File, probe.Page, probe.BoxTyp, probe.Offs, probe.Size, message)) {
            Problem = message;
            continue;
        }
        box = probe;
        placed = true;
    }
    return placed;
}

TRelinkOutcome TRelinkCommands::Relink(const QStringList &Missing, const QString &Folder, const QString &Name,
                                       const QString &File)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    TRelinkOutcome outcome;
    QStringList notes;
    QStringList rest = Missing;
    if (!Name.isEmpty() && rest.contains(Name) && QFileInfo(File).isFile()) {
        QString problem;
        if (Relink(Name, File, problem)) {
            ++outcome.Relinked;
            rest.removeAll(Name);
        } else if (!problem.isEmpty()) {
            notes << problem;
        }
    }
    bool stopped = false;
    const QHash<QString, TRelinkChoice> choices = rest.isEmpty() ? QHash<QString, TRelinkChoice>()
                                                                 : RelinkByFolder(rest, Folder, stopped);
    for (const QString &missing : rest) {
        const TRelinkChoice choice = choices.value(missing);
        const QString name = PictureFileName(missing);
        if (choice.Ambiguous) {
            notes << QStringLiteral("%1 gibt es %2-mal an gleich passenden Orten, keines wurde genommen.")
                         .arg(name)
                         .arg(choice.Found);
            continue;
        }
        if (choice.File.isEmpty())
            continue;
        QString problem;
        if (!Relink(missing, choice.File, problem)) {
            notes << problem;
            continue;
        }
        ++outcome.Relinked;
        if (choice.Found > 1)
            notes << QStringLiteral("%1 gibt es %2-mal, genommen wurde %3.")
                         .arg(name)
                         .arg(choice.Found)
                         .arg(QDir::toNativeSeparators(QDir(Folder).relativeFilePath(choice.File)));
    }
    if (stopped)
        notes << QStringLiteral("Die Suche endete nach %1 Einträgen; ein engerer Ordner findet vielleicht mehr.")
                     .arg(MaxRelinkEntries);
    outcome.StillMissing = int(Missing.size()) - outcome.Relinked;
    notes.prepend(Summary(outcome.Relinked, int(Missing.size()), Folder));
    outcome.Message = notes.join(QLatin1Char('\n'));
    FUndo.Record(QStringLiteral("Bilder suchen"), before);
    return outcome;
}
