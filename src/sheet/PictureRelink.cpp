/*
 * Finds replacements for pictures whose files are gone. MissingPictures lists the lost names of a
 * sheet; RelinkByFolder walks the chosen folder once for all the names it is given and ranks the
 * hits for each. Walk and choice meet in the key: hits are stored under the case-folded file name,
 * and the lookup folds the missing name the same way. The sheet itself is not changed here.
 */
#include "sheet/PictureRelink.h"
#include "sheet/Sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

QStringList Parts(const QString &Name)
{
    // Empty parts are dropped, so a leading or doubled separator adds no folder, and names are
    // compared by their parts whichever slash they use.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return Name.split(separators, Qt::SkipEmptyParts);
}

QString NameKey(const QString &Name) { return PictureFileName(Name).toCaseFolded(); }

// Folders both names end in, from the file upwards.
int CommonTrailingFolders(const QStringList &a, const QStringList &b)
{
    // Starting at size - 2 leaves out the file name. figures/new/plot.eps and
    // /home/figures/new/plot.eps have 2 in common; the first difference ends the count.
    int n = 0;
    for (int i = a.size() - 2, j = b.size() - 2; i >= 0 && j >= 0; --i, --j, ++n)
        if (a.at(i).compare(b.at(j), Qt::CaseInsensitive) != 0)
            break;
    return n;
}

} // namespace

QStringList MissingPictures(const TSheet &Sheet)
{
    QStringList missing;
    for (int i = 0; i < Sheet.EPSList.Count(); ++i) {
        const TEPSBox &box = *Sheet.EPSList.Boxes(i);
        if (box.BoxTyp == btText || box.PSBoxName.isEmpty() || missing.contains(box.PSBoxName))
            continue;
        // isFile follows links, so a link whose target is gone counts as missing, as does a folder
        // of that name.
        if (!QFileInfo(box.PSBoxName).isFile())
            missing << box.PSBoxName;
    }
    return missing;
}

QString PictureFileName(const QString &Name)
{
    const QStringList parts = Parts(Name);
    return parts.isEmpty() ? QString() : parts.constLast();
}

// Of Candidates, files below Folder of the same name as Missing (its case may
// differ), the one in Missing's place: the name as written before one with another
// case, then the most trailing folders in common with Missing's (figures/plot.eps
// finds .../figures/plot.eps), then the fewest folders below Folder. A tie on all
// three takes none.
static TRelinkChoice ChooseRelinkTarget(const QString &Missing, const QStringList &Candidates, const QString &Folder)
{
    TRelinkChoice choice;
    const QString name = PictureFileName(Missing);
    const QStringList missingParts = Parts(Missing);
    const int folderDepth = Parts(QDir::cleanPath(Folder)).size();
    // Larger is better: the name's case, folders in common, then shallower.
    using TRank = std::tuple<int, int, int>;
    std::vector<std::pair<TRank, QString>> ranked;
    for (const QString &candidate : Candidates) {
        const QStringList parts = Parts(QDir::cleanPath(candidate));
        if (parts.isEmpty() || parts.constLast().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The depth is negated so that shallower ranks higher. Below /home/pics, a/plot.eps has 4
        // parts against 2 and gets -2, while plot.eps gets -1.
        ranked.push_back({{parts.constLast() == name ? 1 : 0, CommonTrailingFolders(missingParts, parts),
                           -(int(parts.size()) - folderDepth)},
                          candidate});
    }
    choice.Found = int(ranked.size());
    if (ranked.empty())
        return choice;
    // Tuples compare from left to right, so a later criterion matters just where the earlier ones
    // are equal. After sorting, a tie for the best place shows in the first two entries.
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    if (ranked.size() > 1 && ranked.at(0).first == ranked.at(1).first) {
        choice.Ambiguous = true;
        return choice;
    }
    choice.File = ranked.front().second;
    return choice;
}

TRelinkSearch FindPictureFiles(const QString &Folder, const QStringList &Names)
{
    TRelinkSearch search;
    if (!QDir::isAbsolutePath(Folder) || !QFileInfo(Folder).isDir())
        return search;
    QSet<QString> wanted;
    for (const QString &name : Names)
        wanted.insert(NameKey(name));
    // A name without a file part gives an empty key, which must not keep the search going.
    wanted.remove(QString());
    if (wanted.isEmpty())
        return search;

    int entries = 0;
    std::vector<std::pair<QString, int>> folders{{QDir::cleanPath(Folder), 0}};
    while (!folders.empty()) {
        // A copy, not a reference: the entry is removed before path and depth are used.
        const auto [path, depth] = folders.back();
        folders.pop_back();
        const QFileInfoList list = QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &info : list) {
            if (++entries > MaxRelinkEntries) {
                search.Stopped = true;
                break;
            }
            // Has to come before isDir and isFile, which both look at a link's target.
            if (info.isSymLink())
                continue;
            if (info.isDir()) {
                // Folder itself has depth 0, so folders at MaxRelinkDepth are still listed but
                // those inside them are not entered.
                if (depth < MaxRelinkDepth)
                    folders.emplace_back(info.absoluteFilePath(), depth + 1);
            } else if (info.isFile()) {
                const QString key = info.fileName().toCaseFolded();
                if (wanted.contains(key))
                    search.Found[key] << info.absoluteFilePath();
            }
        }
        // The inner break leaves just the current folder's list; this one ends the walk. Files
        // found so far are kept.
        if (search.Stopped)
            break;
    }
    // The stack visits the folders in no useful order, so the hits are sorted to make the result
    // repeatable.
    for (QStringList &files : search.Found)
        files.sort();
    return search;
}

QHash<QString, TRelinkChoice> RelinkByFolder(const QStringList &Missing, const QString &Folder, bool &Stopped)
{
    const TRelinkSearch search = FindPictureFiles(Folder, Missing);
    Stopped = search.Stopped;
    QHash<QString, TRelinkChoice> choices;
    // A name without hits gets an empty list and so a choice with Found 0; each missing name has
    // an entry in the result.
    for (const QString &missing : Missing)
        choices.insert(missing, ChooseRelinkTarget(missing, search.Found.value(NameKey(missing)), Folder));
    return choices;
}
