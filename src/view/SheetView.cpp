#include "view/SheetView.h"

#include <cstring>

#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>
#include <QWheelEvent>

#include "util/NumberUtils.h"
#include "util/PathUtils.h"
#include "util/TextMarkup.h"
#include "sheet/PSFont.h"
#include "sheet/BoxGeometry.h"
#include "sheet/TextSize.h"
#include "sheet/PaperFit.h"
#include "sheet/RubberBand.h"
#include "view/BoxHitTest.h"
#include "view/SelectionHandles.h"
#include "view/MoveFrame.h"
#include "view/MoveRule.h"
#include "view/PositionText.h"
#include "view/SheetGrid.h"
#include "view/ViewMapping.h"

namespace {

int RoundLogical(double v) { return int(RoundHalfEven(v * 100.0)); }

// Scroll position in per cent of the bar's range; a finer range than 0..100 gives
// fractions of a per cent.
double ScrollPercent(const QScrollBar *Bar)
{
    if (!Bar)
        return 0.0;
    const int span = Bar->maximum() - Bar->minimum();
    if (span <= 0)
        return 0.0;
    return 100.0 * (Bar->value() - Bar->minimum()) / span;
}

void SetScrollPercent(QScrollBar *Bar, double Percent)
{
    if (!Bar)
        return;
    const int span = Bar->maximum() - Bar->minimum();
    Bar->setValue(Bar->minimum() + int(std::lround(Percent / 100.0 * span)));
}

// Width or height a bar takes from the view area while it is shown.
int BarExtent(const QScrollBar *Bar, bool Vertical)
{
    if (!Bar || Bar->isHidden())
        return 0;
    return Vertical ? Bar->width() : Bar->height();
}

} // namespace

TSheetView::TSheetView(TSheet &ASheet, QScrollBar *AHorzScrollBar, QScrollBar *AVertScrollBar,
                       QWidget *parent)
    : QWidget(parent), Sheet(ASheet), Canvas(nullptr), GrPlot(&Canvas),
      HorzScrollBar(AHorzScrollBar), VertScrollBar(AVertScrollBar)
{
    setObjectName(QStringLiteral("GrafikFeld"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Canvas.SetImage(&FImage);
    for (QScrollBar *bar : {HorzScrollBar, VertScrollBar})
        if (bar) {
            connect(bar, &QScrollBar::valueChanged, this, [this] { Invalidate(); });
            bar->installEventFilter(this);
        }
    connect(&Previews, &TPreviewService::pictureReady, this, &TSheetView::PictureArrived);
    connect(&Watcher, &TPictureWatcher::pictureChanged, this, [this] { Invalidate(); });
    InitPlotField();
}

TSheetView::~TSheetView() { Canvas.SetImage(nullptr); }

int TSheetView::PaperLeft() const { return GrPlot.WindField.Left + PRand.Left; }
int TSheetView::PaperRight() const { return GrPlot.WindField.Right - PRand.Right; }
int TSheetView::PaperBottom() const { return GrPlot.WindField.Bottom + PRand.Bottom; }
int TSheetView::PaperTop() const { return GrPlot.WindField.Top - PRand.Top; }

void TSheetView::Invalidate()
{
    FDirty = true;
    update();
}

void TSheetView::Reset()
{
    SizeSet = false;
    ScaleFak = FitScaleFak;
    MNr = -1;
    FrameOn = false;
    ForgetBoxes();
}

void TSheetView::ForgetBoxes()
{
    MNr = -1;
    pn = -1;
    NewBox = false;
    TextCopy = false;
    ClearSelection();
}

TPoint TSheetView::PixelToLogical(QPoint Pixel)
{
    SetViewMapping();
    TPoint p{Pixel.x(), Pixel.y()};
    GrPlot.ViewToWindow(p);
    return p;
}

TFPoint TSheetView::LogicalToSheet(TPoint Logical) const
{
    TFPoint p;
    GrPlot.InvCScale(Logical.X, Logical.Y, p.X, p.Y);
    return p;
}

void TSheetView::RasterChanged()
{
    MRaster = GridLogical(Sheet.GridWidth());
    Invalidate();
}

void TSheetView::InitPlotField()
{
    const TFPoint shown = Sheet.ShownSize();
    const TFRect &r = Sheet.URand;
    const double w = shown.X + r.Left + r.Right;
    const double h = shown.Y + r.Bottom + r.Top;
    XYRatio = h > 0.0 ? w / h : 1.0;
    SizeSet = true;
    GrPlot.SetPlotField(TFPoint{w, h}, TFRect{0.0, 0.0, 0.0, 0.0});
    MRaster = GridLogical(Sheet.GridWidth());
    GrPlot.DefUserField(2, r.Left, r.Right, r.Bottom, r.Top);
    PRand = TRect{RoundLogical(r.Left), RoundLogical(r.Top), RoundLogical(r.Right),
                  RoundLogical(r.Bottom)};
    SetSheetOrigin();
    FormResize();
}

void TSheetView::SetSheetOrigin()
{
    // InitPlot without clearing draws nothing; it only puts the user field back into
    // absolute coordinates before the origin moves to the paper's corner.
    GrPlot.InitPlot(false, GrPlot.BackColor());
    const TFRect uf = GrPlot.UserField;
    GrPlot.CPlot(uf.Left, uf.Bottom, -3, 0);
    GrPlot.DefUserScale(1, stLin | stHor, 0.0, GrPlot.UserField.Right - GrPlot.UserField.Left);
    GrPlot.DefUserScale(5, stLin | stVert, 0.0, GrPlot.UserField.Top - GrPlot.UserField.Bottom);
}

void TSheetView::FormResize()
{
    if (!SizeSet)
        return;
    // The area includes the shown scroll bars, so that showing or hiding one does not
    // change the fitting (its small change of aspect goes into the mapping).
    const int w = width() + BarExtent(VertScrollBar, true);
    const int h = height() + BarExtent(HorzScrollBar, false);
    GrSize = TPoint{qMax(w, MinViewSize), qMax(h, MinViewSize)};
    GScale = FitFactors(w, h, XYRatio);
    UpdateScrollBars(ViewZoom(GScale, ScaleFak));
    Invalidate();
}

void TSheetView::UpdateScrollBars(const TFPoint &Zoom)
{
    if (HorzScrollBar) {
        const bool show = ScrollBarNeeded(Zoom.X);
        if (show == HorzScrollBar->isHidden())
            HorzScrollBar->setVisible(show);
    }
    if (VertScrollBar) {
        const bool show = ScrollBarNeeded(Zoom.Y);
        if (show == VertScrollBar->isHidden())
            VertScrollBar->setVisible(show);
        // Arrow and page keys scroll the sheet, also after a click on it.
        if (show && !VertScrollBar->hasFocus())
            VertScrollBar->setFocus();
    }
}

bool TSheetView::eventFilter(QObject *watched, QEvent *event)
{
    // Keys that a focused scroll bar uses itself end a move as well; the bar still
    // gets them.
    if (event->type() == QEvent::KeyPress && (watched == HorzScrollBar || watched == VertScrollBar)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool moving = MNr >= 0 || FCornerBox >= 0;
        FKeyRepeat = key->isAutoRepeat();
        // Arrows and Esc that work on the selection are not the bar's.
        if (FormKeyDown(key->key(), key->modifiers()) && !moving)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSheetView::SetViewMapping()
{
    const TFPoint zoom = ViewZoom(GScale, ScaleFak);
    UpdateScrollBars(zoom);
    GrSize = TPoint{width(), height()};
    GrPlot.SetScreenWindowEx(GrSize, TFPoint{ScrollPercent(HorzScrollBar), ScrollPercent(VertScrollBar)},
                             zoom);
}

void TSheetView::ZoomIn()
{
    ZoomAt(ZoomInScaleFak(ScaleFak), rect().center(), true);
}

void TSheetView::ZoomOut()
{
    ZoomAt(ZoomOutScaleFak(ScaleFak), rect().center(), true);
}

void TSheetView::ZoomToFit()
{
    ScaleFak = FitScaleFak;
    UpdateScrollBars(ViewZoom(GScale, ScaleFak));
    Invalidate();
    emit zoomChanged();
}

void TSheetView::ZoomAt(double NewScaleFak, QPoint Pixel, bool KeepCentre)
{
    if (NewScaleFak == ScaleFak)
        return;
    SetViewMapping();
    TPoint l{Pixel.x(), Pixel.y()};
    GrPlot.ViewToWindow(l);
    ScaleFak = NewScaleFak;
    const TFPoint zoom = ViewZoom(GScale, ScaleFak);
    UpdateScrollBars(zoom);
    // A scroll bar that comes or goes changes the area now, not after the next layout.
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
    const QPoint target = KeepCentre ? rect().center() : Pixel;
    const TFPoint pos = ScrollToShow(GrPlot.WindField, TPoint{width(), height()}, zoom, l,
                                     TPoint{target.x(), target.y()},
                                     TFPoint{ScrollPercent(HorzScrollBar), ScrollPercent(VertScrollBar)});
    {
        // One repaint for both bars.
        const QSignalBlocker h(HorzScrollBar), v(VertScrollBar);
        SetScrollPercent(HorzScrollBar, pos.X);
        SetScrollPercent(VertScrollBar, pos.Y);
    }
    Invalidate();
    emit zoomChanged();
}

TFPoint TSheetView::DropPlace(QPoint Pixel, const TFPoint &Size, int K)
{
    SetViewMapping();
    TPoint at{Pixel.x(), Pixel.y()};
    GrPlot.ViewToWindow(at);
    if (Usegrid)
        at = SnapToGrid(at, PRand, MRaster);
    TRect frame{at.X + K * MRaster, 0, 0, at.Y - K * MRaster};
    GrPlot.RawScale(Size.X, Size.Y, frame.Right, frame.Top);
    ClampFrame(frame, TPaperEdges{PaperLeft(), PaperRight(), PaperBottom(), PaperTop()});
    TFPoint place;
    GrPlot.InvCScale(frame.Left, frame.Bottom, place.X, place.Y);
    return place;
}

int TSheetView::MarkBoxesOutside()
{
    FOutside.clear();
    const TFPoint shown = Sheet.ShownSize();
    for (int i = 0; i < Sheet.EPSList.Count(); ++i)
        if (LiesOutsidePaper(*Sheet.EPSList.Boxes(i), shown))
            FOutside.insert(Sheet.EPSList.Boxes(i));
    Invalidate();
    return int(FOutside.size());
}

bool TSheetView::MarkedOutside(const TEPSBox *Box) const
{
    // The mark of a box that has gone could meet a new box at the same address: only a
    // box that still lies outside shows it.
    return FOutside.count(Box) && LiesOutsidePaper(*Box, Sheet.ShownSize());
}

int TSheetView::OutsideCount() const
{
    int n = 0;
    for (int i = 0; i < Sheet.EPSList.Count(); ++i)
        n += MarkedOutside(Sheet.EPSList.Boxes(i)) ? 1 : 0;
    return n;
}

void TSheetView::ClearOutsideMarks()
{
    FOutside.clear();
    Invalidate();
}

size_t TSheetView::StaticKey() const
{
    // Everything the paper, rulers, grid and pictures are drawn from.
    size_t k = qHashMulti(0, FImage.width(), FImage.height(), int(FImage.format()),
                          palette().color(QPalette::Button).rgb());
    const TPoint d0 = Canvas.LPtoDP(TPoint{0, 0}), d1 = Canvas.LPtoDP(TPoint{100000, 100000});
    k = qHashMulti(k, d0.X, d0.Y, d1.X, d1.Y);
    const TFRect &uf = GrPlot.UserField;
    k = qHashMulti(k, uf.Left, uf.Right, uf.Top, uf.Bottom);
    const TRect &wf = GrPlot.WindField;
    k = qHashMulti(k, wf.Left, wf.Right, wf.Top, wf.Bottom, PRand.Left, PRand.Right, PRand.Top, PRand.Bottom);
    const TLineal &l = Sheet.Lineal;
    k = qHashMulti(k, l.Schrift, l.Abstand, l.Grob, l.Fein, Sheet.GridWidth(), MRaster);
    k = qHashMulti(k, Previews.Generation(), Previews.Enabled());
    // Without pictures the boxes are all marks: moving them leaves this layer as it is.
    if (!Previews.Enabled())
        return k;
    k = qHashMulti(k, MNr, Sheet.EPSList.Count());
    k = qHashRange(FMoved.begin(), FMoved.end(), k);
    for (int i = 0; i < Sheet.EPSList.Count(); ++i) {
        const TEPSBox &b = *Sheet.EPSList.Boxes(i);
        k = qHashMulti(k, int(b.BoxTyp));
        if (b.BoxTyp == btBoundingBox)
            k = qHashMulti(k, b.PSBoxName, b.Orig.X, b.Orig.Y, b.Size.X, b.Size.Y, b.Offs.X, b.Offs.Y, b.Page,
                           b.XScale, b.YScale, b.Rotation);
    }
    return k;
}

size_t TSheetView::MarksKey(size_t StaticPart) const
{
    // Everything drawn over the pictures: frames, labels, texts, the footnote.
    size_t k = qHashMulti(StaticPart, ScaleFak, pn, Sheet.PrintFoot, MNr);
    k = qHashRange(FMoved.begin(), FMoved.end(), k);
    k = qHashMulti(k, FTiles.On, FTiles.Paper, int(FTiles.Orientation), FTiles.Overlap);
    auto box = [&k](const TEPSBox &b) {
        const TPSFont &f = b.BFont;
        k = qHashMulti(k, int(b.BoxTyp), b.PSBoxName, b.Orig.X, b.Orig.Y, b.Size.X, b.Size.Y, f.PSFontTyp, f.PSSize,
                       f.PSAngle, f.PSStyle, f.PSColor);
        k = qHashMulti(k, b.XScale, b.YScale, b.Rotation);
    };
    for (int i = 0; i < Sheet.EPSList.Count(); ++i) {
        const TEPSBox *b = Sheet.EPSList.Boxes(i);
        box(*b);
        k = qHashMulti(k, MarkedOutside(b), i < int(FPending.size()) && FPending[size_t(i)]);
    }
    if (Sheet.PrintFoot)
        box(Sheet.FootBox);
    return k;
}

size_t TSheetView::OverlayKey(size_t MarksPart) const
{
    // The selection's frames and handles go over the marks.
    return qHashRange(FSelection.Indices().begin(), FSelection.Indices().end(), MarksPart);
}

QImage::Format TSheetView::ScreenFormat() const
{
    // The backing store's own format, so that the blit is a plain copy of rows (the
    // X11 one holds premultiplied ARGB on a 24-bit screen, others RGB32).
    if (QBackingStore *store = backingStore())
        if (const QPaintDevice *device = store->paintDevice(); device && device->devType() == QInternal::Image) {
            const QImage::Format f = static_cast<const QImage *>(device)->format();
            if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied)
                return f;
        }
    return QImage::Format_RGB32;
}

void TSheetView::ImageDrawnOver()
{
    FImageKey = 0;
    FImageMarksKey = 0;
}

void TSheetView::PaintStatic(size_t Key, const QColor &Face)
{
    // Drawn into its own image; the marks then start from a copy of it.
    if (FStatic.size() != FImage.size() || FStatic.format() != FImage.format())
        FStatic = QImage(FImage.size(), FImage.format());
    // The plot's state set back without its fill of the whole field: the window's
    // colour goes only around the paper (inside the margins and beside a field that
    // is narrower than the view), the paper is filled white, every pixel once.
    Canvas.SetImage(nullptr);
    GrPlot.InitPlot(true, FromQColor(Face));
    Canvas.SetImage(&FStatic);
    const TPoint pa = Canvas.LPtoDP(TPoint{PaperLeft(), PaperTop()});
    const TPoint pb = Canvas.LPtoDP(TPoint{PaperRight(), PaperBottom()});
    // A little inside the paper's edge: the bands overlap the white fill, no pixel
    // between them is left as it was.
    const QRect paper = QRect(QPoint(pa.X, pa.Y), QPoint(pb.X, pb.Y)).normalized().adjusted(2, 2, -2, -2) & FStatic.rect();
    if (paper.isEmpty()) {
        FStatic.fill(Face);
    } else {
        QPainter p(&FStatic);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect all = FStatic.rect();
        p.fillRect(QRect(all.left(), all.top(), all.width(), paper.top() - all.top()), Face);
        p.fillRect(QRect(QPoint(all.left(), paper.bottom() + 1), all.bottomRight()), Face);
        p.fillRect(QRect(QPoint(all.left(), paper.top()), QPoint(paper.left() - 1, paper.bottom())), Face);
        p.fillRect(QRect(QPoint(paper.right() + 1, paper.top()), QPoint(all.right(), paper.bottom())), Face);
    }
    Canvas.BeginPaint();
    const TFRect uf = GrPlot.UserField;
    GrPlot.PlotRect(uf.Left, uf.Bottom, uf.Right, uf.Top, clWhite);
    SetPaintOrigin();
    const TLineal &l = Sheet.Lineal;
    const double step = Sheet.GridWidth();
    GrPlot.SetAxisProp(0, l.Schrift, 0.02, l.Abstand, l.Grob, l.Fein);
    GrPlot.Axis(1, 0.0, step, 10, asBottom, 0);
    GrPlot.Axis(5, 0.0, step, 10, asLeft, 0);
    SetMarksPens();
    Canvas.EndPaint();

    const int count = Sheet.EPSList.Count();
    // Single pixels go straight into the image, without a painter.
    DrawGridDots();
    Canvas.BeginPaint();
    const TPoint paperA = Canvas.LPtoDP(TPoint{PaperLeft(), PaperTop()});
    const TPoint paperB = Canvas.LPtoDP(TPoint{PaperRight(), PaperBottom()});
    Pictures.BeginPaint(FStatic.rect(), QRect(QPoint(paperA.X, paperA.Y), QPoint(paperB.X, paperB.Y)).normalized());
    FPending.assign(size_t(count), false);
    for (int i = 0; i < count; ++i) {
        const TEPSBox *box = Sheet.EPSList.Boxes(i);
        if (!IsMoved(i) && box->BoxTyp == btBoundingBox)
            FPending[size_t(i)] = DrawBoxPicture(*box) == TPreviewService::psPending;
    }
    Pictures.EndPaint();
    Canvas.EndPaint();
    Canvas.SetImage(&FImage);
    FStaticKey = Key;
}

void TSheetView::SetPaintOrigin()
{
    const TFRect uf = GrPlot.UserField;
    GrPlot.CPlot(uf.Left, uf.Bottom, -3, 0);
    GrPlot.DefUserScale(1, stLin | stHor, 0.0, GrPlot.UserField.Right - GrPlot.UserField.Left);
    GrPlot.DefUserScale(5, stLin | stVert, 0.0, GrPlot.UserField.Top - GrPlot.UserField.Bottom);
}

void TSheetView::SetMarksPens()
{
    GrPlot.WriteBackColor(clWhite);
    GrPlot.SetTransparent(true);
    Canvas.PenWidth = 1;
}

void TSheetView::PaintMarks(size_t Key)
{
    // Frames, labels and texts over a copy of the paper, rulers, grid and pictures,
    // copied into the image's own buffer: a new buffer each paint would cost the
    // system a page fault for every page of it.
    std::memcpy(FImage.bits(), FStatic.constBits(), size_t(FImage.sizeInBytes()));
    const int count = Sheet.EPSList.Count();
    Canvas.BeginPaint();
    // Asked for only when the files are others than at the last paint: a large
    // sheet would build its whole list every paint.
    size_t files = 0;
    for (int i = 0; i < count; ++i)
        if (Sheet.EPSList.Boxes(i)->BoxTyp != btText)
            files = qHashMulti(files, Sheet.EPSList.Boxes(i)->PSBoxName);
    if (files != FWatchedKey || FWatchedCount != count) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            if (Sheet.EPSList.Boxes(i)->BoxTyp != btText)
                names << Sheet.EPSList.Boxes(i)->PSBoxName;
        Watcher.Watch(names);
        FWatchedKey = files;
        FWatchedCount = count;
    }
    DrawTileGrid();
    FMarksClip = FImage.rect();
    {
        const QPoint o = SheetPixel(0.0, 0.0), x = SheetPixel(100.0, 0.0), y = SheetPixel(0.0, 100.0);
        FCullOrigin = QPointF(o);
        FCullPerCm = QPointF((x.x() - o.x()) / 100.0, (y.y() - o.y()) / 100.0);
    }
    for (int i = 0; i < count; ++i) {
        if (IsMoved(i))
            continue;
        const TEPSBox *box = Sheet.EPSList.Boxes(i);
        DrawBoxMarks(*box, (pn >= 0 && i == pn) ? -2 : MarkedOutside(box) ? 2 : -4,
                     i < int(FPending.size()) && FPending[size_t(i)]);
    }
    FMarksClip = QRect();
    if (Sheet.PrintFoot)
        DrawBox(Sheet.FootBox, 0);
    Canvas.EndPaint();
    FImageMarksKey = Key;
}

void TSheetView::GrafikFeldPaint()
{
    FDirty = false;
    const QSize want = size().expandedTo(QSize(1, 1));
    const QImage::Format format = ScreenFormat();
    if (FImage.size() != want || FImage.format() != format) {
        FImage = QImage(want, format);
        ImageDrawnOver();
    }
    SetViewMapping();

    // Three layers, each kept while nothing it is drawn from has changed: the paper,
    // rulers, grid and pictures; the boxes' frames, labels and texts over them; the
    // selection and the move frame over those. When none has changed (and no frame
    // is moving) the image is what it was.
    const size_t key = StaticKey();
    const size_t marks = MarksKey(key);
    const size_t whole = OverlayKey(marks);
    const bool moving = MNr >= 0 && MNr < Sheet.EPSList.Count();
    if (!moving && !FFrameDrawn && FImageKey != 0 && whole == FImageKey)
        return;
    FImageKey = 0;
    const QColor face = palette().color(QPalette::Button);
    if (key != FStaticKey || FStatic.size() != FImage.size() || FStatic.format() != FImage.format()) {
        PaintStatic(key, face);
        FImageMarksKey = 0;
        FMarksKey = 0;
    }
    // The plot's mapping and pens as the static paint leaves them.
    Canvas.BeginPaint();
    GrPlot.InitPlot(false, FromQColor(face));
    SetPaintOrigin();
    SetMarksPens();
    Canvas.EndPaint();

    if (FImageMarksKey != marks) {
        if (FMarksKey == marks && FMarks.size() == FImage.size() && FMarks.format() == FImage.format()) {
            std::memcpy(FImage.bits(), FMarks.constBits(), size_t(FImage.sizeInBytes()));
            FImageMarksKey = marks;
        } else {
            PaintMarks(marks);
        }
    }
    const bool over = !FSelection.Empty() || moving;
    if (over) {
        // The marks are kept apart before the selection goes over them, for the next
        // paint that changes only the selection.
        if (FMarksKey != marks || FMarks.size() != FImage.size() || FMarks.format() != FImage.format()) {
            if (FMarks.size() != FImage.size() || FMarks.format() != FImage.format())
                FMarks = QImage(FImage.size(), FImage.format());
            std::memcpy(FMarks.bits(), FImage.constBits(), size_t(FImage.sizeInBytes()));
            FMarksKey = marks;
        }
        FImageMarksKey = 0;
        DrawSelection();
        Canvas.BeginPaint();
        if (moving)
            DrawMoveFrame(FramePos, pmXor);
        Canvas.EndPaint();
    }
    FFrameDrawn = moving;
    FImageKey = moving ? 0 : whole;

    const Qt::CursorShape shape = moving ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void TSheetView::SetTileGrid(const TTileOptions &Tiles)
{
    FTiles = Tiles;
    Invalidate();
}

QPoint TSheetView::SheetPixel(double x, double y) const
{
    // As the boxes' corners: at the point wherever it lies, not stopped at the field.
    const TFPoint origin = GrPlot.GetUserOrigin();
    TPoint l;
    GrPlot.RawScale(GrPlot.UserScale(1, x) + origin.X, GrPlot.UserScale(5, y) + origin.Y, l.X, l.Y);
    const TPoint d = Canvas.LPtoDP(l);
    return QPoint(d.X, d.Y);
}

QRect TSheetView::FramePixels(const TFRect &Frame) const
{
    return QRect(SheetPixel(Frame.Left, Frame.Top), SheetPixel(Frame.Right, Frame.Bottom)).normalized();
}

QRect TSheetView::CullPixels(const TFRect &Frame) const
{
    const auto px = [this](double x) { return FCullOrigin.x() + x * FCullPerCm.x(); };
    const auto py = [this](double y) { return FCullOrigin.y() + y * FCullPerCm.y(); };
    const auto pixel = [](double v) { return int(qBound(-1e8, std::floor(v), 1e8)); };
    return QRect(QPoint(pixel(px(Frame.Left)), pixel(py(Frame.Top))),
                 QPoint(pixel(px(Frame.Right)), pixel(py(Frame.Bottom))))
        .normalized();
}

double TSheetView::PixelsPerCm() const
{
    const QPoint a = SheetPixel(0.0, 0.0), b = SheetPixel(100.0, 0.0);
    return std::abs(b.x() - a.x()) / 100.0;
}

void TSheetView::DrawSelection()
{
    if (FSelection.Empty() || FImage.isNull())
        return;
    // Frames in one call and handles only for a selection a user can look at: a
    // selected sheet of ten thousand boxes stays quick.
    QVector<QRect> frames, handles;
    const int count = Sheet.EPSList.Count();
    const bool few = FSelection.Count() <= 200;
    for (int i : FSelection.Indices()) {
        if (i >= count || IsMoved(i))
            continue;
        const QRect r = FramePixels(BoxFrame(*Sheet.EPSList.Boxes(i)));
        if (!r.intersects(FImage.rect().adjusted(-HandlePixels, -HandlePixels, HandlePixels, HandlePixels)))
            continue;
        frames << r;
        if (few)
            for (const QRect &h : HandleRects(r))
                handles << h;
    }
    // Each frame two pixels wide as four filled bars: a wide pen's stroker would take
    // most of the paint of a large selection.
    QVector<QRect> bars;
    bars.reserve(frames.size() * 4);
    for (const QRect &r : std::as_const(frames)) {
        bars << QRect(r.left() - 1, r.top() - 1, r.width() + 2, 2) << QRect(r.left() - 1, r.bottom(), r.width() + 2, 2);
        if (r.height() > 2)
            bars << QRect(r.left() - 1, r.top() + 1, 2, r.height() - 2) << QRect(r.right(), r.top() + 1, 2, r.height() - 2);
    }
    QPainter p(&FImage);
    const QColor mark(0, 120, 215);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawRects(bars);
    p.setPen(QPen(mark, 1));
    // The one selected picture's handles can be dragged: filled.
    const int single = FSelection.Count() == 1 ? FSelection.First() : -1;
    const bool draggable = single >= 0 && single < count && IsPictureBox(*Sheet.EPSList.Boxes(single));
    p.setBrush(draggable ? QBrush(mark) : QBrush(Qt::white));
    p.drawRects(handles);
}

void TSheetView::SelectAll()
{
    std::vector<int> all(size_t(Sheet.EPSList.Count()));
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    SetSelection(all);
}

TFRect TSheetView::CornerDragFrame() const
{
    return FCornerNow ? BoxFrame(*FCornerNow) : TFRect{};
}

int TSheetView::HandleUnder(QPoint Pixel) const
{
    if (FSelection.Count() != 1 || MNr >= 0)
        return -1;
    const int i = FSelection.First();
    if (i >= Sheet.EPSList.Count() || !IsPictureBox(*Sheet.EPSList.Boxes(i)))
        return -1;
    return HandleAt(FramePixels(BoxFrame(*Sheet.EPSList.Boxes(i))), Pixel);
}

void TSheetView::CornerDragTo(QPoint Pixel, Qt::KeyboardModifiers Modifiers)
{
    if (FCornerBox < 0 || !FCornerStart)
        return;
    double x = 0.0, y = 0.0;
    ScreenToSheet(Pixel, x, y);
    const bool noSnap = Modifiers & Qt::ControlModifier;
    const double grid = Usegrid && !noSnap ? Sheet.GridWidth() / 10.0 : 0.0;
    FCornerNow = std::make_unique<TEPSBox>(
        CornerDraggedBox(*FCornerStart, FCorner, TFPoint{x, y}, Modifiers & Qt::ShiftModifier, grid));
    const QRect before = FCornerPixels;
    FCornerPixels = FramePixels(BoxFrame(*FCornerNow));
    QRegion region(before.adjusted(-2, -2, 2, 2));
    region += FCornerPixels.adjusted(-2, -2, 2, 2);
    update(region);
    emit dragSizeChanged(DragSizeText(PlacedSize(*FCornerNow)));
}

void TSheetView::EndCornerDrag(bool Apply)
{
    const int index = FCornerBox;
    std::unique_ptr<TEPSBox> now = std::move(FCornerNow);
    FCornerBox = -1;
    FCornerStart.reset();
    update(FCornerPixels.adjusted(-2, -2, 2, 2));
    FCornerPixels = QRect();
    emit dragSizeChanged(QString());
    if (Apply && now && index < Sheet.EPSList.Count()) {
        const TEPSBox &box = *Sheet.EPSList.Boxes(index);
        if (now->XScale != box.XScale || now->YScale != box.YScale || now->Orig != box.Orig)
            emit cornerDragged(index, now->XScale, now->YScale, now->Orig);
    }
}

QRect TSheetView::BandRectPixels() const
{
    return QRect(FBandStart, FBandEnd).normalized();
}

void TSheetView::EndBand()
{
    const bool banding = FBanding;
    const QRect band = BandRectPixels();
    FBandPressed = false;
    FBanding = false;
    update(band.adjusted(-2, -2, 2, 2));
    const bool shift = FBandModifiers & Qt::ShiftModifier, ctrl = FBandModifiers & Qt::ControlModifier;
    if (!banding) {
        // A click on empty paper.
        if (!shift)
            ClearSelection();
        return;
    }
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ScreenToSheet(FBandStart, x0, y0);
    ScreenToSheet(FBandEnd, x1, y1);
    std::vector<int> found = BoxesInBand(Sheet.EPSList, BandRect(TFPoint{x0, y0}, TFPoint{x1, y1}), shift && ctrl);
    if (shift && !ctrl) {
        // Shift adds what the band touches to what was selected.
        std::vector<int> all = FSelection.Indices();
        all.insert(all.end(), found.begin(), found.end());
        found = all;
    }
    SetSelection(found);
}

void TSheetView::SetMoved(const std::vector<int> &Indices, const std::vector<TFPoint> &Bases, const TFRect &Bounds)
{
    FMoved = Indices;
    FMovedBase = Bases;
    FMovedFrom.clear();
    FMovedMask.assign(size_t(Sheet.EPSList.Count()), false);
    std::vector<TFRect> others;
    others.reserve(size_t(Sheet.EPSList.Count()));
    for (int i : FMoved) {
        FMovedFrom.push_back(Sheet.EPSList.Boxes(i)->Orig);
        FMovedMask[size_t(i)] = true;
    }
    for (int i = 0; i < Sheet.EPSList.Count(); ++i)
        if (!FMovedMask[size_t(i)])
            others.push_back(BoxFrame(*Sheet.EPSList.Boxes(i)));
    FSnapTargets = std::make_unique<TSnapTargets>(others, Sheet.ShownSize());
    if (FMoved.size() > 1) {
        // Each box of a selection snaps, not only their common frame.
        std::vector<TFRect> moving;
        moving.reserve(FMoved.size());
        for (int i : FMoved)
            moving.push_back(BoxFrame(*Sheet.EPSList.Boxes(i)));
        FSnapTargets->SetMoving(moving);
    }
    FSnapX = FSnapY = false;
    FMoveBounds = Bounds;
    GrPlot.CScale(Bounds.Left, Bounds.Bottom, FramePos.Left, FramePos.Bottom);
    GrPlot.RawScale(Bounds.Right - Bounds.Left, Bounds.Top - Bounds.Bottom, FramePos.Right, FramePos.Top);
}

void TSheetView::ClearMoved()
{
    FMoved.clear();
    FMovedFrom.clear();
    FMovedBase.clear();
    FMovedMask.clear();
    FSnapTargets.reset();
    FSnapX = FSnapY = false;
    SetGuides({});
}

void TSheetView::SetGuides(const std::vector<TSnapGuide> &Guides)
{
    QRegion region = GuideRegion();
    FGuideLines.clear();
    for (const TSnapGuide &g : Guides)
        FGuideLines.push_back(g.Vertical ? QLine(SheetPixel(g.At, g.Low), SheetPixel(g.At, g.High))
                                         : QLine(SheetPixel(g.Low, g.At), SheetPixel(g.High, g.At)));
    region += GuideRegion();
    if (!region.isEmpty())
        update(region);
}

QRegion TSheetView::GuideRegion() const
{
    QRegion region;
    for (const QLine &l : FGuideLines)
        region += QRect(l.p1(), l.p2()).normalized().adjusted(-1, -1, 1, 1);
    return region & rect();
}

void TSheetView::SetSelection(const std::vector<int> &Indices)
{
    TBoxSelection next;
    next.Set(Indices);
    next.ClampTo(Sheet.EPSList.Count());
    if (next == FSelection)
        return;
    FSelection = next;
    Invalidate();
    emit selectionChanged();
}

// The printable area of each tile, where the job cuts the sheet; nothing when the
// sheet fits one tile and prints as one page.
void TSheetView::DrawTileGrid()
{
    TTilePaper paper;
    if (!FTiles.On || !ParseTilePaper(FTiles.Paper, paper).isEmpty() || !TileOverlapProblem(paper, FTiles.Overlap).isEmpty())
        return;
    const TFPoint shown = Sheet.ShownSize();
    const TTileLayout l = LayoutTiles(shown.X, shown.Y, paper, FTiles.Orientation, FTiles.Overlap);
    if (FitsOneTile(shown.X, shown.Y, l))
        return;
    const TFPoint origin = GrPlot.GetUserOrigin();
    auto at = [&](double x, double y) {
        TPoint p;
        GrPlot.RawScale(GrPlot.UserScale(1, x) + origin.X, GrPlot.UserScale(5, y) + origin.Y, p.X, p.Y);
        return p;
    };
    auto line = [&](double x0, double y0, double x1, double y1) {
        const TPoint a = at(x0, y0), b = at(x1, y1);
        Canvas.MoveTo(a.X, a.Y);
        Canvas.LineTo(b.X, b.Y);
    };
    const TColor pen = Canvas.PenColor;
    Canvas.PenColor = MakeColor(0, 120, 215);
    for (int c = 0; c < l.Cols; ++c)
        for (const double x : {c * l.StepX, c * l.StepX + l.AreaWidth()})
            if (x > 0 && x < shown.X)
                line(x, 0, x, shown.Y);
    for (int r = 0; r < l.Rows; ++r)
        for (const double y : {shown.Y - r * l.StepY, shown.Y - r * l.StepY - l.AreaHeight()})
            if (y > 0 && y < shown.Y)
                line(0, y, shown.X, y);
    Canvas.PenColor = pen;
}

void TSheetView::DrawGridDots()
{
    const QImage *image = Canvas.Image();
    if (!image || image->isNull())
        return;
    const TPoint d0 = Canvas.LPtoDP(TPoint{0, 0});
    const TPoint d1 = Canvas.LPtoDP(TPoint{MRaster, 0});
    const int n = GridDotStep(MRaster, std::abs(d1.X - d0.X));

    const int L = PaperLeft(), R = PaperRight(), B = PaperBottom(), T = PaperTop();
    // Only the dots that fall into the image: the rest would be clipped anyway, and at
    // a high zoom there are millions of them.
    const TPoint a = Canvas.DPtoLP(TPoint{-1, image->height()});
    const TPoint b = Canvas.DPtoLP(TPoint{image->width(), -1});
    auto firstFrom = [n](int edge, int lo) {
        int v = edge + n;
        if (v < lo)
            v += (lo - v + n - 1) / n * n;
        return v;
    };
    const int x0 = firstFrom(L, qMin(a.X, b.X)), xEnd = qMin(R, qMax(a.X, b.X) + 1);
    const int y0 = firstFrom(B, qMin(a.Y, b.Y)), yEnd = qMin(T, qMax(a.Y, b.Y) + 1);
    for (int y = y0; y < yEnd; y += n)
        for (int x = x0; x < xEnd; x += n)
            Canvas.SetPixel(x, y, clBlack);
}

void TSheetView::DrawBox(const TEPSBox &Box, int Index)
{
    const bool pending = Box.BoxTyp == btBoundingBox && DrawBoxPicture(Box) == TPreviewService::psPending;
    DrawBoxMarks(Box, Index, pending);
}

void TSheetView::BoxCorners(const TEPSBox &Box, TPoint &TopLeft, TPoint &BottomRight) const
{
    // The box at its size wherever it reaches: the plot's scaling would stop its
    // corners at the field's edge and squeeze it.
    // The frame is the box the picture fills, scaled and turned.
    const TFRect frame = BoxFrame(Box);
    const double x1 = GrPlot.UserScale(1, frame.Left), y1 = GrPlot.UserScale(5, frame.Bottom);
    const double x2 = GrPlot.UserScale(1, frame.Right);
    const double y2 = GrPlot.UserScale(5, frame.Top);
    const TFPoint origin = GrPlot.GetUserOrigin();
    GrPlot.RawScale(x1 + origin.X, y2 + origin.Y, TopLeft.X, TopLeft.Y);
    GrPlot.RawScale(x2 + origin.X, y1 + origin.Y, BottomRight.X, BottomRight.Y);
}

TPreviewService::TState TSheetView::DrawBoxPicture(const TEPSBox &Box)
{
    TPoint topLeft, bottomRight;
    BoxCorners(Box, topLeft, bottomRight);
    return Pictures.Draw(Canvas, Box, topLeft, bottomRight);
}

void TSheetView::DrawBoxMarks(const TEPSBox &Box, int Index, bool Pending)
{
    const double x1 = GrPlot.UserScale(1, Box.Orig.X);
    const double y1 = GrPlot.UserScale(5, Box.Orig.Y);
    // Boxes out of sight are left out: zoomed in on a large sheet they are nearly all.
    // A text reaches as far as it was measured; one not measured yet is drawn.
    const bool measured = Box.BoxTyp == btBoundingBox || (Box.Size.X > 0.0 && Box.Size.Y > 0.0);
    if (!FMarksClip.isNull() && measured) {
        // The affine map decides the boxes far in or far out of sight; those near the
        // edge are asked of the exact corners, so the same boxes are drawn.
        const TFRect boxFrame = BoxFrame(Box);
        const bool mapped = qMax(qMax(std::abs(boxFrame.Left), std::abs(boxFrame.Right)),
                                 qMax(std::abs(boxFrame.Top), std::abs(boxFrame.Bottom)))
            <= CullReachCm;
        const QRect near = mapped ? CullPixels(boxFrame) : QRect();
        const int nearMargin = 4 + (Box.BoxTyp == btBoundingBox ? 0 : qMax(near.width(), near.height()));
        const int out = nearMargin + 4 * CullError, in = nearMargin - 4 * CullError;
        if (mapped && !near.adjusted(-out, -out, out, out).intersects(FMarksClip))
            return;
        if (!mapped || in < 0 || !near.adjusted(-in, -in, in, in).intersects(FMarksClip)) {
            const QRect frame = FramePixels(boxFrame);
            const int margin = 4 + (Box.BoxTyp == btBoundingBox ? 0 : qMax(frame.width(), frame.height()));
            if (!frame.adjusted(-margin, -margin, margin, margin).intersects(FMarksClip))
                return;
        }
    }
    if (Box.BoxTyp != btBoundingBox) {
        GrPlot.SetTextHeight(TextPointSize(Box.BFont) / PointsPerCm);
        GrPlot.SetTextStyle(Box.BFont.PSStyle);
        GrPlot.SetTextDir(Box.BFont.PSAngle);
        const TColor colour = Index < 0 ? TColor(Box.BFont.PSColor) : PlotColor(std::uint16_t(Index));
        // The baseline on the box's origin, where the job's moveto puts it, whatever
        // the screen font's ascent: the anchor is the top of a cell of 0.9 em.
        GrPlot.SetTextFont(ScreenFontName(Box.BFont));
        const double lift = GrPlot.GetTextAscent() - MarkupCellFactor * GrPlot.GetTextHeight();
        const double rad = Box.BFont.PSAngle * M_PI / 180.0;
        GrPlot.PlotFontStr(x1 - lift * std::sin(rad), y1 + lift * std::cos(rad), Box.PSBoxName,
                           Box.BoxTyp == btText, 1, colour, ScreenFontName(Box.BFont));
        return;
    }

    // Frame and labels go over the picture and stay readable on it.
    TPoint topLeft, bottomRight;
    BoxCorners(Box, topLeft, bottomRight);
    const std::uint16_t nr = std::uint16_t(std::abs(Index));
    Canvas.PenColor = PlotColor(nr);
    Canvas.PenStyle = psDash;
    Canvas.PenMode = pmCopy;
    Canvas.MoveTo(topLeft.X, topLeft.Y);
    Canvas.LineTo(bottomRight.X, topLeft.Y);
    Canvas.LineTo(bottomRight.X, bottomRight.Y);
    Canvas.LineTo(topLeft.X, bottomRight.Y);
    Canvas.LineTo(topLeft.X, topLeft.Y);

    // Labels at one size on the screen, whatever the zoom; a box too low for its two
    // labels shows none: they would lie over its neighbours and over each other,
    // unreadable, and a sheet of thousands of small boxes would spend its paint on them.
    const TLineal &l = Sheet.Lineal;
    const double k = LabelScale(ScaleFak);
    const int boxPixels = std::abs(Canvas.LPtoDP(bottomRight).Y - Canvas.LPtoDP(topLeft).Y);
    if (boxPixels < 2.0 * (l.Schrift + l.Fein) * k * PixelsPerCm())
        return;
    GrPlot.SetTextHeight(l.Schrift * k);
    GrPlot.SetTextFont(QStringLiteral("Arial"));
    GrPlot.SetTextStyle(0);
    // A rotated text drawn before must not turn the labels.
    GrPlot.SetTextDir(0.0);
    // A quiet mark while the picture is on its way.
    const QString name = ShortenPath(Box.PSBoxName, 20) + (Pending ? QStringLiteral(" \u2026") : QString());
    const TFRect frame = BoxFrame(Box);
    GrPlot.PlotStr(frame.Left + l.Grob * k, frame.Top - l.Fein * k, name, false, 3, nr);
    GrPlot.PlotStr(frame.Left + l.Grob * k, frame.Bottom + l.Fein * k, BoxSizeText(PlacedSize(Box)), false, 1, nr);
}

void TSheetView::DrawMoveFrame(TRect &Rect, TPenMode Mode)
{
    ClampFrame(Rect, TPaperEdges{PaperLeft(), PaperRight(), PaperBottom(), PaperTop()});
    // One pixel wide at every zoom, and the same pixels each time, so that xor removes it.
    const int width = Canvas.PenWidth;
    Canvas.PenWidth = 0;
    GrPlot.PlotFrame(FrameCorners(Rect), clYellow, psSolid, Mode);
    Canvas.PenWidth = width;
}

QRegion TSheetView::FrameRegion(const TRect &Frame) const
{
    const TRect c = FrameCorners(Frame);
    const TPoint a = Canvas.LPtoDP(TPoint{c.Left, c.Top});
    const TPoint b = Canvas.LPtoDP(TPoint{c.Right, c.Bottom});
    const int l = qMin(a.X, b.X) - 2, r = qMax(a.X, b.X) + 2;
    const int t = qMin(a.Y, b.Y) - 2, bo = qMax(a.Y, b.Y) + 2;
    QRegion region;
    region += QRect(QPoint(l, t), QPoint(r, t + 4));
    region += QRect(QPoint(l, bo - 4), QPoint(r, bo));
    region += QRect(QPoint(l, t), QPoint(l + 4, bo));
    region += QRect(QPoint(r - 4, t), QPoint(r, bo));
    return region & rect();
}

const QImage &TSheetView::Image()
{
    EnsurePainted();
    return FImage;
}

void TSheetView::EnsurePainted()
{
    if (FDirty || FImage.size() != size())
        GrafikFeldPaint();
}

void TSheetView::ScreenToSheet(QPoint Pt, double &x, double &y)
{
    SetViewMapping();
    TPoint p{Pt.x(), Pt.y()};
    GrPlot.ViewToWindow(p);
    GrPlot.InvCScale(p.X, p.Y, x, y);
}

void TSheetView::SheetToScreen(QPoint &Pt, double x, double y)
{
    TPoint p;
    GrPlot.CScale(x, y, p.X, p.Y);
    SetViewMapping();
    GrPlot.WindowToView(p);
    Pt = QPoint(p.X, p.Y);
}

void TSheetView::ShowPosition(int ix, int iy)
{
    double x = 0.0, y = 0.0;
    GrPlot.InvCScale(ix, iy, x, y);
    const TFRect &uf = GrPlot.UserField;
    x = qBound(uf.Left, x, uf.Right);
    y = qBound(uf.Bottom, y, uf.Top);
    emit positionChanged(PositionText(x, y));
}

void TSheetView::GrafikFeldMouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    MPos = TPoint{X, Y};
    SetViewMapping();
    GrPlot.ViewToWindow(MPos);
    // The frame travels as far as the pointer since the pick, in whole grid steps;
    // Ctrl held lets it go freely.
    const TPoint raw{MPos.X - FPickAt.X, MPos.Y - FPickAt.Y};
    TPoint travel = raw;
    const bool free = Shift & Qt::ControlModifier;
    if (Usegrid && !free) {
        MPos = SnapToGrid(MPos, PRand, MRaster);
        travel = GridTravel(travel, MRaster);
    }
    if (MNr < 0 || MNr >= Sheet.EPSList.Count()) {
        ShowPosition(MPos.X, MPos.Y);
        return;
    }
    // Edges and centres near another box's or the paper's centre lines land on them;
    // there the place is absolute, not a travel on the grid.
    FSnapX = FSnapY = false;
    std::vector<TSnapGuide> guides;
    if (FSnapObjects && !free && FSnapTargets) {
        int perCmX = 0, perCmY = 0;
        GrPlot.RawScale(1.0, 1.0, perCmX, perCmY);
        const double ppc = PixelsPerCm();
        if (perCmX > 0 && perCmY > 0 && ppc > 0.0) {
            const double dx = double(raw.X) / perCmX, dy = double(raw.Y) / perCmY;
            const TFRect wanted{FMoveBounds.Left + dx, FMoveBounds.Top + dy, FMoveBounds.Right + dx, FMoveBounds.Bottom + dy};
            const TSnapResult snap = FSnapTargets->Snap(wanted, SnapPixels / ppc);
            if (snap.SnappedX) {
                FSnapX = true;
                FSnapLow.X = wanted.Left + snap.Offset.X;
                travel.X = int(std::lround((FSnapLow.X - FMoveBounds.Left) * perCmX));
            }
            if (snap.SnappedY) {
                FSnapY = true;
                FSnapLow.Y = wanted.Bottom + snap.Offset.Y;
                travel.Y = int(std::lround((FSnapLow.Y - FMoveBounds.Bottom) * perCmY));
            }
            guides = snap.Guides;
        }
    }
    SetGuides(guides);
    const TPoint corner{FFrameStart.X + travel.X, FFrameStart.Y + travel.Y};
    FFrameWanted = corner;
    if (FDirty || FImage.size() != size()) {
        // The whole sheet is painted before the next blit, the frame with it.
        FramePos.Left = corner.X;
        FramePos.Bottom = corner.Y;
        ClampFrame(FramePos, TPaperEdges{PaperLeft(), PaperRight(), PaperBottom(), PaperTop()});
    } else {
        // A move started after the last paint (a copied text) has no frame to remove yet.
        QRegion region = FFrameDrawn ? FrameRegion(FramePos) : QRegion();
        ImageDrawnOver();
        Canvas.BeginPaint();
        if (FFrameDrawn)
            DrawMoveFrame(FramePos, pmXor);
        FramePos.Left = corner.X;
        FramePos.Bottom = corner.Y;
        DrawMoveFrame(FramePos, pmXor);
        FFrameDrawn = true;
        Canvas.EndPaint();
        region += FrameRegion(FramePos);
        update(region);
    }
    ShowPosition(FramePos.Left, FramePos.Bottom);
    FrameOn = true;
}

void TSheetView::BeginTravel(QPoint Pixel)
{
    SetViewMapping();
    FPickAt = TPoint{Pixel.x(), Pixel.y()};
    GrPlot.ViewToWindow(FPickAt);
    FFrameStart = TPoint{FramePos.Left, FramePos.Bottom};
    FFrameWanted = FFrameStart;
}

void TSheetView::PutDownMoved()
{
    const int count = Sheet.EPSList.Count();
    // Picked up and put down without a travel: where they were, even off the paper.
    if (FFrameWanted == FFrameStart && !FSnapX && !FSnapY) {
        for (size_t k = 0; k < FMoved.size(); ++k)
            if (FMoved[k] < count)
                Sheet.EPSList.Boxes(FMoved[k])->Orig = FMovedBase[k];
        return;
    }
    SetViewMapping();
    FramePos.Left = FFrameWanted.X;
    FramePos.Bottom = FFrameWanted.Y;
    ClampFrame(FramePos, TPaperEdges{PaperLeft(), PaperRight(), PaperBottom(), PaperTop()});
    TFPoint place;
    GrPlot.InvCScale(FramePos.Left, FramePos.Bottom, place.X, place.Y);
    int perCmX = 0, perCmY = 0;
    GrPlot.RawScale(1.0, 1.0, perCmX, perCmY);
    // Where the paper's edge stopped the frame, or a guide caught it, the common frame's
    // corner lies at a place of its own; else the boxes go by the travel.
    const bool stopX = FramePos.Left != FFrameWanted.X, stopY = FramePos.Bottom != FFrameWanted.Y;
    const bool absX = stopX || FSnapX, absY = stopY || FSnapY;
    const TFPoint low{stopX ? place.X : FSnapLow.X, stopY ? place.Y : FSnapLow.Y};
    for (size_t k = 0; k < FMoved.size(); ++k) {
        if (FMoved[k] >= count)
            continue;
        TEPSBox *box = Sheet.EPSList.Boxes(FMoved[k]);
        FOutside.erase(box);
        const TFPoint base = FMovedBase[k];
        box->Orig = TFPoint{absX ? low.X + (base.X - FMoveBounds.Left)
                                 : MovedCoordinate(base.X, FramePos.Left - FFrameStart.X, perCmX, false, 0.0),
                            absY ? low.Y + (base.Y - FMoveBounds.Bottom)
                                 : MovedCoordinate(base.Y, FramePos.Bottom - FFrameStart.Y, perCmY, false, 0.0)};
    }
}

void TSheetView::PutBackMoved()
{
    const int count = Sheet.EPSList.Count();
    if (TextCopy || NewBox) {
        if (MNr >= 0 && MNr < count)
            Sheet.EPSList.Delete(MNr);
        TextCopy = false;
        FSelection.ClampTo(Sheet.EPSList.Count());
        return;
    }
    for (size_t k = 0; k < FMoved.size(); ++k)
        if (FMoved[k] < count)
            Sheet.EPSList.Boxes(FMoved[k])->Orig = FMovedFrom[k];
}

void TSheetView::EndMove()
{
    // Whether the sheet changed is for the window to judge: a box put down where it
    // was changes nothing.
    MNr = -1;
    ClearMoved();
    FPressPicked = false;
    // A placed copy is a box like any other: a later cancelled move must not remove it.
    NewBox = false;
    TextCopy = false;
    FrameOn = false;
    Invalidate();
    emit moveEnded();
    emit sheetChanged();
}

void TSheetView::GrafikFeldMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (MNr >= Sheet.EPSList.Count())
        MNr = -1;
    if (MNr >= 0) {
        if (Button == Qt::LeftButton)
            PutDownMoved();
        else
            PutBackMoved();
        EndMove();
        return;
    }
    if (FCornerBox >= 0) {
        EndCornerDrag(Button == Qt::LeftButton);
        return;
    }

    double x = 0.0, y = 0.0;
    ScreenToSheet(QPoint(X, Y), x, y);
    WPos = mapToGlobal(QPoint(X, Y));
    if (Button == Qt::LeftButton) {
        const int corner = HandleUnder(QPoint(X, Y));
        if (corner >= 0) {
            FCornerBox = FSelection.First();
            FCorner = TBoxCorner(corner);
            const TEPSBox &box = *Sheet.EPSList.Boxes(FCornerBox);
            FCornerStart = std::make_unique<TEPSBox>(box.Size);
            FCornerStart->Assign(box);
            return;
        }
    }
    const int i = HitBox(Sheet.EPSList, x, y);
    if (Button == Qt::LeftButton && (Shift & Qt::ShiftModifier) && i >= 0) {
        // Shift and a click add a box to the selection or take it out.
        std::vector<int> next = FSelection.Indices();
        TBoxSelection s;
        s.Set(next);
        s.Toggle(i);
        SetSelection(s.Indices());
        return;
    }
    if (Button == Qt::LeftButton && i < 0) {
        // On empty paper a press starts a rubber band; let go without a drag, it clears.
        FBandPressed = true;
        FBanding = false;
        FBandStart = FBandEnd = QPoint(X, Y);
        FBandModifiers = Shift;
        return;
    }
    if (i >= 0) {
        const TEPSBox &box = *Sheet.EPSList.Boxes(i);
        if (Button == Qt::LeftButton) {
            // A box of the selection takes the selection with it; any other box is
            // selected alone and moves alone.
            if (!FSelection.Contains(i))
                SetSelection({i});
            const std::vector<int> moved = FSelection.InListOrder();
            std::vector<TFPoint> bases;
            for (int m : moved)
                bases.push_back(Sheet.EPSList.Boxes(m)->Orig);
            SetMoved(moved, bases, SelectionFrame(Sheet.EPSList, moved));
            // The pointer jumps to the box's corner only where the user can see it;
            // else the box hangs on the pointer where it was grabbed.
            QPoint p;
            SheetToScreen(p, box.Orig.X, box.Orig.Y);
            if (rect().contains(p))
                QCursor::setPos(mapToGlobal(p));
            else
                p = QPoint(X, Y);
            FPressPos = p;
            BeginTravel(p);
            FPressPicked = true;
            FDragged = false;
            MNr = i;
            emit moveStarted();
        } else if (Button == Qt::RightButton) {
            const TFPoint low = FrameLow(box), size = FrameSize(box);
            GrPlot.CScale(low.X, low.Y, FramePos.Left, FramePos.Bottom);
            GrPlot.RawScale(size.X, size.Y, FramePos.Right, FramePos.Top);
            // Shown green at once, while the context menu is open.
            EnsurePainted();
            ImageDrawnOver(); // the next paint paints it all
            Canvas.BeginPaint();
            DrawBox(box, 2);
            Canvas.EndPaint();
            repaint();
            pn = i;
            emit contextMenuRequested(i, WPos);
        }
    }
    Invalidate();
}

bool TSheetView::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (FCornerBox >= 0) {
        // Any key ends the drag; Esc leaves the picture as it was.
        EndCornerDrag(Key != Qt::Key_Escape);
        return true;
    }
    if (MNr < 0 || MNr >= Sheet.EPSList.Count()) {
        if (Key == Qt::Key_Escape && !FSelection.Empty()) {
            ClearSelection();
            return true;
        }
        int dx = 0, dy = 0;
        if (Key == Qt::Key_Left)
            dx = -1;
        else if (Key == Qt::Key_Right)
            dx = 1;
        else if (Key == Qt::Key_Up)
            dy = 1;
        else if (Key == Qt::Key_Down)
            dy = -1;
        if ((dx || dy) && !FSelection.Empty()) {
            emit nudgeRequested(dx, dy, Shift, FKeyRepeat);
            return true;
        }
        return false;
    }
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // The moved boxes' common frame centred on the pointer.
        double x = 0.0, y = 0.0;
        GrPlot.InvCScale(MPos.X, MPos.Y, x, y);
        const TFRect now = SelectionFrame(Sheet.EPSList, FMoved);
        const TFPoint target{x - (now.Right - now.Left) / 2.0, y - (now.Top - now.Bottom) / 2.0};
        for (int m : FMoved) {
            TEPSBox *box = Sheet.EPSList.Boxes(m);
            FOutside.erase(box);
            const TFPoint low = FrameLow(*box);
            MoveFrameTo(*box, TFPoint{target.X + (low.X - now.Left), target.Y + (low.Y - now.Bottom)});
        }
    } else if (Key == Qt::Key_Escape) {
        PutBackMoved();
    }
    EndMove();
    return true;
}

void TSheetView::StartMove(int Index, const TFPoint &Start, bool ANewBox, bool ATextCopy)
{
    if (Index < 0 || Index >= Sheet.EPSList.Count())
        return;
    const TEPSBox &box = *Sheet.EPSList.Boxes(Index);
    MNr = Index;
    const TFPoint size = FrameSize(box);
    SetMoved({Index}, {Start}, TFRect{Start.X, Start.Y + size.Y, Start.X + size.X, Start.Y});
    MPos = TPoint{FramePos.Left, FramePos.Bottom};
    NewBox = ANewBox;
    TextCopy = ATextCopy;
    FPressPicked = false;
    emit moveStarted();
    QPoint p;
    SheetToScreen(p, Start.X, Start.Y);
    if (rect().contains(p))
        QCursor::setPos(mapToGlobal(p));
    else
        // The start point lies in the hidden part of a zoomed sheet: the frame hangs
        // on the pointer from where it is.
        p = mapFromGlobal(QCursor::pos());
    BeginTravel(p);
    Invalidate();
    emit sheetChanged();
}

void TSheetView::PickUpCopy(int Index)
{
    if (Index < 0 || Index >= Sheet.EPSList.Count())
        return;
    MNr = Index;
    const TEPSBox &box = *Sheet.EPSList.Boxes(Index);
    SetMoved({Index}, {box.Orig}, BoxFrame(box));
    TextCopy = true;
    NewBox = false;
}

void TSheetView::paintEvent(QPaintEvent *event)
{
    EnsurePainted();
    QPainter p(this);
    // A plain copy of rows: the image is in the backing store's format.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : event->region())
        p.drawImage(r, FImage, r);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // What follows the pointer is drawn over the blit, not into the image.
    const QColor mark(0, 120, 215);
    if (!FGuideLines.empty()) {
        p.setPen(QPen(QColor(230, 0, 170), 1));
        for (const QLine &l : FGuideLines)
            p.drawLine(l);
    }
    if (FBanding) {
        p.setPen(QPen(mark, 1, Qt::DashLine));
        p.setBrush(QColor(0, 120, 215, 40));
        p.drawRect(BandRectPixels());
    }
    if (FCornerBox >= 0 && !FCornerPixels.isNull()) {
        p.setPen(QPen(mark, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(FCornerPixels);
    }
}

void TSheetView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!size().isEmpty())
        FImage = QImage(size(), ScreenFormat());
    ImageDrawnOver();
    FormResize();
    Invalidate();
}

void TSheetView::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    FPointer = p;
    FPointerInside = rect().contains(p);
    GrafikFeldMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TSheetView::mouseReleaseEvent(QMouseEvent *event)
{
    // Press, drag and release moves a box as well as click, move and click: a box
    // picked by this press and dragged far enough goes down where it is let go.
    if (event->button() == Qt::LeftButton && FBandPressed) {
        FBandEnd = event->position().toPoint();
        EndBand();
        return;
    }
    if (event->button() == Qt::LeftButton && FCornerBox >= 0) {
        CornerDragTo(event->position().toPoint(), event->modifiers());
        EndCornerDrag(true);
        return;
    }
    const bool drop = event->button() == Qt::LeftButton && FPressPicked && FDragged && MNr >= 0;
    if (event->button() == Qt::LeftButton)
        FPressPicked = false;
    if (drop) {
        const QPoint p = event->position().toPoint();
        GrafikFeldMouseDown(Qt::LeftButton, event->modifiers(), p.x(), p.y());
    }
}

namespace {
QStringList LocalFiles(const QMimeData *Data)
{
    QStringList files;
    if (Data && Data->hasUrls())
        for (const QUrl &url : Data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}
} // namespace

namespace {
// The sheet refers to the files where they are: a drop is never taken as a move,
// after which the file manager would delete them.
bool TakeWithoutMove(QDropEvent *event)
{
    if (LocalFiles(event->mimeData()).isEmpty())
        return false;
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (event->possibleActions() & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}
} // namespace

void TSheetView::dragEnterEvent(QDragEnterEvent *event)
{
    TakeWithoutMove(event);
}

void TSheetView::dragMoveEvent(QDragMoveEvent *event)
{
    TakeWithoutMove(event);
}

void TSheetView::dropEvent(QDropEvent *event)
{
    if (TakeWithoutMove(event))
        emit filesDropped(LocalFiles(event->mimeData()), event->position().toPoint());
}

void TSheetView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    ShowPictureMessage(p);
    FPointer = p;
    FPointerInside = rect().contains(p);
    if (FPressPicked && (p - FPressPos).manhattanLength() >= QApplication::startDragDistance())
        FDragged = true;
    if (FBandPressed) {
        const QRect before = BandRectPixels();
        FBandEnd = p;
        if ((p - FBandStart).manhattanLength() >= QApplication::startDragDistance())
            FBanding = true;
        if (FBanding) {
            QRegion region(before.adjusted(-2, -2, 2, 2));
            region += BandRectPixels().adjusted(-2, -2, 2, 2);
            update(region);
        }
    }
    if (FCornerBox >= 0) {
        CornerDragTo(p, event->modifiers());
        return;
    }
    if (HandleUnder(p) >= 0) {
        const int c = HandleUnder(p);
        const Qt::CursorShape shape = c == bcTopLeft || c == bcBottomRight ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
        if (cursor().shape() != shape)
            setCursor(shape);
    } else if (MNr < 0 && cursor().shape() != Qt::ArrowCursor) {
        setCursor(Qt::ArrowCursor);
    }
    GrafikFeldMouseMove(event->modifiers(), p.x(), p.y());
}

void TSheetView::leaveEvent(QEvent *event)
{
    FPointerInside = false;
    QWidget::leaveEvent(event);
}

int TSheetView::PointerBox()
{
    if (!FPointerInside)
        return -1;
    double x = 0.0, y = 0.0;
    ScreenToSheet(FPointer, x, y);
    return HitBox(Sheet.EPSList, x, y);
}

void TSheetView::keyPressEvent(QKeyEvent *event)
{
    FKeyRepeat = event->isAutoRepeat();
    if (FormKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        event->ignore();
}

void TSheetView::wheelEvent(QWheelEvent *event)
{
    // Ctrl and the wheel zoom around the pointer, one step a notch.
    if (event->modifiers() & Qt::ControlModifier) {
        FWheelRest += event->angleDelta().y();
        const QPoint at = event->position().toPoint();
        for (; FWheelRest >= 120; FWheelRest -= 120)
            ZoomAt(ZoomInScaleFak(ScaleFak), at, false);
        for (; FWheelRest <= -120; FWheelRest += 120)
            ZoomAt(ZoomOutScaleFak(ScaleFak), at, false);
        event->accept();
        return;
    }
    // Shift or a sideways wheel scrolls across, as elsewhere on the desktop.
    const bool across = (event->modifiers() & Qt::ShiftModifier)
        || std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
    QScrollBar *bar = across ? HorzScrollBar : VertScrollBar;
    if (bar && !bar->isHidden()) {
        QApplication::sendEvent(bar, event);
        return;
    }
    event->ignore();
}

void TSheetView::SetPictures(bool On)
{
    if (Previews.Enabled() == On)
        return;
    Previews.SetEnabled(On);
    Invalidate();
}

void TSheetView::PictureArrived(const QString &FileName)
{
    // The image is painted anew before the next blit, which shows only the box.
    const QRegion region = Pictures.RegionOf(FileName) & rect();
    if (region.isEmpty())
        return;
    FDirty = true;
    update(region);
}

void TSheetView::ShowPictureMessage(QPoint At)
{
    const QString text = Pictures.MessageAt(At);
    if (text == FPictureMessage)
        return;
    FPictureMessage = text;
    setToolTip(text);
    emit pictureMessageChanged(text);
}
