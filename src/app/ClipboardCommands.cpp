#include "app/ClipboardCommands.h"
#include "app/SheetCommands.h"
#include "measure/SheetTextMeasure.h"
#include "plot/Viviroz.h"
#include "settings/MosaSettings.h"
#include "sheet/Arrange.h"
#include "sheet/SheetFragment.h"
#include "sheet/SheetSnapshot.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

const QString TClipboardCommands::MimeType = QStringLiteral("application/x-kartavo-boxes");

namespace {

// Plain text is taken for a fragment only when it looks like one: a section first.
bool LooksLikeFragment(const QString &Text) { return Text.trimmed().startsWith(QLatin1Char('[')); }

QStringList LocalFiles(const QMimeData &Data)
{
    QStringList files;
    for (const QUrl &url : Data.urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace

TClipboardCommands::TClipboardCommands(TSheet &Sheet, const TMosaSettings &Cfg, TSheetUndo &Undo)
    : FSheet(Sheet), FCfg(Cfg), FUndo(Undo)
{
}

double TClipboardCommands::GridStep() const { return FSheet.GridWidth() / 10.0; }

QMimeData *TClipboardCommands::BoxesData(const std::vector<TEPSBox> &Boxes)
{
    const QByteArray fragment = SheetFragment(Boxes);
    auto *data = new QMimeData;
    data->setData(MimeType, fragment);
    data->setText(QString::fromUtf8(fragment));
    return data;
}

std::vector<TEPSBox> TClipboardCommands::SelectedBoxes(const std::vector<int> &Selection) const
{
    std::vector<int> indices;
    for (int index : Selection)
        if (index >= 0 && index < FSheet.EPSList.Count())
            indices.push_back(index);
    // In list order, so that the copies lie over each other as the originals do.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<TEPSBox> boxes;
    for (int index : indices)
        boxes.push_back(*FSheet.EPSList.Boxes(index));
    return boxes;
}

void TClipboardCommands::Copy(const std::vector<int> &Selection)
{
    const std::vector<TEPSBox> boxes = SelectedBoxes(Selection);
    if (boxes.empty())
        return;
    QGuiApplication::clipboard()->setMimeData(BoxesData(boxes));
    FLastPasted.clear();
    FPasteCount = 0;
}

void TClipboardCommands::Cut(const std::vector<int> &Selection)
{
    if (SelectedBoxes(Selection).empty())
        return;
    Copy(Selection);
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    DeleteBoxes(FSheet.EPSList, Selection);
    FUndo.Record(tr("Ausschneiden"), before);
    if (Selected)
        Selected({});
}

bool TClipboardCommands::CanPaste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    return data->hasFormat(MimeType) || !LocalFiles(*data).isEmpty()
        || (data->hasText() && LooksLikeFragment(data->text()));
}

bool TClipboardCommands::ReadData(const QMimeData &Data, std::vector<TEPSBox> &Boxes, QByteArray &Fragment) const
{
    Fragment = Data.hasFormat(MimeType) ? Data.data(MimeType) : Data.text().toUtf8();
    const TSheetFileContext context{QString(), FCfg.TextFont, QString()};
    TPlot plot; // text sizes independent of the zoom
    const QString problem = ReadSheetFragment(Fragment, Boxes, context, PlotTextMeasure(plot), FSheet.BoxSize);
    if (problem.isEmpty())
        return true;
    if (Report)
        Report(problem);
    return false;
}

void TClipboardCommands::Paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    if (!data->hasFormat(MimeType)) {
        const QStringList files = LocalFiles(*data);
        if (!files.isEmpty()) {
            if (FilesPasted)
                FilesPasted(files);
            return;
        }
        if (!data->hasText() || !LooksLikeFragment(data->text()))
            return;
    }
    std::vector<TEPSBox> boxes;
    QByteArray fragment;
    if (!ReadData(*data, boxes, fragment))
        return;
    std::vector<int> all(boxes.size());
    TEPSList group;
    for (size_t i = 0; i < boxes.size(); ++i) {
        all[i] = static_cast<int>(i);
        group.Add(QString(), std::make_unique<TEPSBox>(boxes[i]));
    }
    const TFRect frame = BoxesFrame(group, all);
    TFPoint low;
    TFPoint shift;
    if (PointerPlace && PointerPlace(TFPoint{frame.Right - frame.Left, frame.Top - frame.Bottom}, low)) {
        shift = TFPoint{low.X - frame.Left, low.Y - frame.Bottom};
    } else {
        FPasteCount = fragment == FLastPasted ? FPasteCount + 1 : 1;
        FLastPasted = fragment;
        const double step = GridStep() * FPasteCount;
        shift = TFPoint{step, -step};
    }
    Add(std::move(boxes), shift, tr("Einfügen"));
}

void TClipboardCommands::Duplicate(const std::vector<int> &Selection)
{
    std::vector<TEPSBox> boxes = SelectedBoxes(Selection);
    if (boxes.empty())
        return;
    Add(std::move(boxes), TFPoint{GridStep(), -GridStep()}, tr("Duplizieren"));
}

void TClipboardCommands::Add(std::vector<TEPSBox> Boxes, const TFPoint &Shift, const QString &Text)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    std::vector<int> added;
    for (TEPSBox &box : Boxes) {
        box.Orig.X = SheetValueOr(box.Orig.X + Shift.X, box.Orig.X);
        box.Orig.Y = SheetValueOr(box.Orig.Y + Shift.Y, box.Orig.Y);
        const QString key = box.PSBoxName;
        added.push_back(FSheet.EPSList.Add(key, std::make_unique<TEPSBox>(box)));
    }
    FUndo.Record(Text, before);
    if (Selected)
        Selected(added);
}
