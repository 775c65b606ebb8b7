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
        return QCoreApplication::translate("TRelinkCommands", "Es fehlen keine Bilder.");
    if (Relinked == Total)
        return Total == 1 ? QCoreApplication::translate("TRelinkCommands", "Das fehlende Bild wurde gefunden.")
                          : QCoreApplication::translate("TRelinkCommands", "Alle %n fehlenden Bilder wurden gefunden.",
                                                        nullptr, Total);
    const QString folder = QDir::toNativeSeparators(Folder);
    if (Relinked == 0)
        return Total == 1 ? QCoreApplication::translate("TRelinkCommands",
                                                        "Das fehlende Bild wurde in %1 nicht gefunden.")
                                .arg(folder)
                          : QCoreApplication::translate("TRelinkCommands",
                                                        "Keines der %n fehlenden Bilder wurde in %1 gefunden.", nullptr,
                                                        Total)
                                .arg(folder);
    const int rest = Total - Relinked;
    return (rest == 1 ? QCoreApplication::translate("TRelinkCommands",
                                                    "%1 von %2 fehlenden Bildern gefunden, 1 fehlt noch.")
                      : QCoreApplication::translate("TRelinkCommands",
                                                    "%1 von %2 fehlenden Bildern gefunden, %n fehlen noch.", nullptr,
                                                    rest))
        .arg(Relinked)
        .arg(Total);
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
            notes << tr("%1 gibt es %n-mal an gleich passenden Orten, keines wurde genommen.", nullptr, choice.Found)
                         .arg(name);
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
            notes << tr("%1 gibt es %n-mal, genommen wurde %2.", nullptr, choice.Found)
                         .arg(name, QDir::toNativeSeparators(QDir(Folder).relativeFilePath(choice.File)));
    }
    if (stopped)
        notes << tr("Die Suche endete nach %n Einträgen; ein engerer Ordner findet vielleicht mehr.", nullptr,
                    MaxRelinkEntries);
    outcome.StillMissing = int(Missing.size()) - outcome.Relinked;
    notes.prepend(Summary(outcome.Relinked, int(Missing.size()), Folder));
    outcome.Message = notes.join(QLatin1Char('\n'));
    FUndo.Record(tr("Bilder suchen"), before);
    return outcome;
}
