#include "controls/FileDialogWidth.h"
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

namespace {

QString Widest(const QFontMetrics &Metrics, const QStringList &Texts)
{
    QString widest;
    for (const QString &text : Texts)
        if (Metrics.horizontalAdvance(text) > Metrics.horizontalAdvance(widest))
            widest = text;
    return widest;
}

// The file model's texts: sizes by QLocale::formattedDataSize, times in the short format.
QStringList SizeSamples()
{
    const QLocale locale = QLocale::system();
    return {locale.formattedDataSize(1023), locale.formattedDataSize(1023 * 1024 + 1000),
            locale.formattedDataSize(qint64(999) * 1024 * 1024 + 1000 * 1024),
            locale.formattedDataSize(qint64(999) * 1024 * 1024 * 1024)};
}

QStringList DateSamples()
{
    const QLocale locale = QLocale::system();
    QStringList texts;
    for (const QDate date : {QDate(2028, 12, 28), QDate(2028, 9, 30)})
        for (const QTime time : {QTime(23, 58), QTime(10, 58)})
            texts << locale.toString(QDateTime(date, time), QLocale::ShortFormat);
    return texts;
}

// What the type column says of a folder and of the files the filters let through.
QStringList TypeSamples(const QStringList &NameFilters)
{
    QStringList texts{QCoreApplication::translate("QAbstractFileIconProvider", "Folder")};
    const QMimeDatabase mimes;
    // A file the extension does not name is typed by its content: mostly text (as a
    // sheet file without the desktop's sheet type) or data.
    for (const char *name : {"text/plain", "application/octet-stream"})
        texts << mimes.mimeTypeForName(QString::fromLatin1(name)).comment();
    static const QRegularExpression suffix(QStringLiteral("\\*\\.([^ ;)]+)"));
    for (const QString &filter : NameFilters) {
        for (auto it = suffix.globalMatch(filter); it.hasNext();) {
            const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("x.") + it.next().captured(1),
                                                         QMimeDatabase::MatchExtension);
            if (!type.comment().isEmpty())
                texts << type.comment();
        }
    }
    return texts;
}

} // namespace

// The texts the detail view of a file dialog shows at their widest, column by column
// (name, size, type, date), in the system locale as the file model writes them.
static QStringList WidestFileColumnTexts(const QStringList &NameFilters)
{
    const QFontMetrics metrics(QApplication::font("QTreeView"));
    // Names vary most; about 30 characters show most of them whole.
    return {QString(30, QLatin1Char('n')), Widest(metrics, SizeSamples()), Widest(metrics, TypeSamples(NameFilters)),
            Widest(metrics, DateSamples())};
}

namespace {

// The tree gets its place in the dialog only when the dialog is shown: the dialog is
// widened then, before the window appears.
class TWidenOnShow : public QObject
{
public:
    TWidenOnShow(QFileDialog &Dialog, QTreeView &Tree, int Columns)
        : QObject(&Dialog), FDialog(Dialog), FTree(Tree), FColumns(Columns)
    {
        Dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == &FDialog && Event->type() == QEvent::Show) {
            Widen();
            FDialog.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void Widen()
    {
        // What the dialog holds beside the tree's visible part: sidebar, frames, margins.
        const int beside = FDialog.width() - FTree.viewport()->width();
        const int scrollBar = FTree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &FTree);
        int width = beside + FColumns + scrollBar;
        if (QScreen *screen = FDialog.screen()) {
            // On a small screen the name column gives way first, down to 20 characters.
            const int most = screen->availableGeometry().width() * 9 / 10;
            QHeaderView *header = FTree.header();
            const int least = std::max(header->sectionSizeHint(0), 20 * FTree.fontMetrics().averageCharWidth());
            const int spare = std::min(width - most, header->sectionSize(0) - least);
            if (spare > 0) {
                header->resizeSection(0, header->sectionSize(0) - spare);
                width -= spare;
            }
            width = std::min(width, most);
        }
        if (width > FDialog.width())
            FDialog.resize(width, FDialog.height());
    }

    QFileDialog &FDialog;
    QTreeView &FTree;
    int FColumns;
};

} // namespace

void WidenFileDialog(QFileDialog &Dialog)
{
    auto *tree = Dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree)
        return; // a native dialog sizes itself
    QHeaderView *header = tree->header();
    const QStringList texts = WidestFileColumnTexts(Dialog.nameFilters());
    const QFontMetrics metrics = tree->fontMetrics();
    // The item's margins; the name column also holds the icon.
    const int margin = 2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + metrics.height();
    int columns = 0;
    for (int i = 0; i < header->count() && i < texts.size(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        int width = metrics.horizontalAdvance(texts[i]) + margin;
        if (i == 0)
            width += tree->iconSize().isValid() ? tree->iconSize().width() : metrics.height();
        width = std::max({width, header->sectionSizeHint(i), header->sectionSize(i)});
        header->resizeSection(i, width);
        columns += width;
    }
    new TWidenOnShow(Dialog, *tree, columns);
}
