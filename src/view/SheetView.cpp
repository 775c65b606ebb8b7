#include "view/SheetView.h"

#include <cstring>

#include <cmath>
#include <cstdlib>

#include <QApplication>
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
#include "view/BoxHitTest.h"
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
        FormKeyDown(key->key(), key->modifiers());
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
    k = qHashMulti(k, Previews.Generation(), Previews.Enabled(), MNr, Sheet.EPSList.Count());
    for (int i = 0; i < Sheet.EPSList.Count(); ++i) {
        const TEPSBox &b = *Sheet.EPSList.Boxes(i);
        k = qHashMulti(k, int(b.BoxTyp));
        if (b.BoxTyp == btBoundingBox)
            k = qHashMulti(k, b.PSBoxName, b.Orig.X, b.Orig.Y, b.Size.X, b.Size.Y, b.Offs.X, b.Offs.Y, b.Page);
    }
    return k;
}

size_t TSheetView::MarksKey(size_t StaticPart) const
{
    // Everything drawn over the pictures: frames, labels, texts, the footnote.
    size_t k = qHashMulti(StaticPart, ScaleFak, pn, Sheet.PrintFoot);
    k = qHashMulti(k, FTiles.On, FTiles.Paper, int(FTiles.Orientation), FTiles.Overlap);
    auto box = [&k](const TEPSBox &b) {
        const TPSFont &f = b.BFont;
        k = qHashMulti(k, int(b.BoxTyp), b.PSBoxName, b.Orig.X, b.Orig.Y, b.Size.X, b.Size.Y, f.PSFontTyp, f.PSSize,
                       f.PSAngle, f.PSStyle, f.PSColor);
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

void TSheetView::GrafikFeldPaint()
{
    FDirty = false;
    if (FImage.size() != size())
        FImage = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    SetViewMapping();

    // Paper, rulers, grid and pictures are kept from the last paint while nothing
    // they are drawn from has changed; boxes' frames, labels and texts go over them.
    // When neither has changed (and no frame is moving) the image is what it was.
    const size_t key = StaticKey();
    const bool moving = MNr >= 0 && MNr < Sheet.EPSList.Count();
    if (!moving && !FFrameDrawn && FImageKey != 0 && key == FStaticKey && FStatic.size() == FImage.size()
        && MarksKey(key) == FImageKey)
        return;
    FImageKey = 0;
    const bool reuse = key == FStaticKey && FStatic.size() == FImage.size() && FStatic.format() == FImage.format();
    // Beside a field that is narrower than the area the window's colour shows, as it
    // does inside the margins.
    const QColor face = palette().color(QPalette::Button);
    // Copied into the image's own buffer: a new buffer each paint would cost the
    // system a page fault for every page of it.
    if (reuse)
        std::memcpy(FImage.bits(), FStatic.constBits(), size_t(FImage.sizeInBytes()));
    else
        FImage.fill(face);
    Canvas.BeginPaint();
    GrPlot.InitPlot(!reuse, FromQColor(face));
    const TFRect uf = GrPlot.UserField;
    if (!reuse)
        GrPlot.PlotRect(uf.Left, uf.Bottom, uf.Right, uf.Top, clWhite);
    GrPlot.CPlot(uf.Left, uf.Bottom, -3, 0);
    GrPlot.DefUserScale(1, stLin | stHor, 0.0, GrPlot.UserField.Right - GrPlot.UserField.Left);
    GrPlot.DefUserScale(5, stLin | stVert, 0.0, GrPlot.UserField.Top - GrPlot.UserField.Bottom);

    if (!reuse) {
        const TLineal &l = Sheet.Lineal;
        const double step = Sheet.GridWidth();
        GrPlot.SetAxisProp(0, l.Schrift, 0.02, l.Abstand, l.Grob, l.Fein);
        GrPlot.Axis(1, 0.0, step, 10, asBottom, 0);
        GrPlot.Axis(5, 0.0, step, 10, asLeft, 0);
    }
    GrPlot.WriteBackColor(clWhite);
    GrPlot.SetTransparent(true);
    Canvas.PenWidth = 1;
    Canvas.EndPaint();

    const int count = Sheet.EPSList.Count();
    if (!reuse) {
        // Single pixels go straight into the image, without a painter.
        DrawGridDots();
        Canvas.BeginPaint();
        const TPoint paperA = Canvas.LPtoDP(TPoint{PaperLeft(), PaperTop()});
        const TPoint paperB = Canvas.LPtoDP(TPoint{PaperRight(), PaperBottom()});
        Pictures.BeginPaint(FImage.rect(), QRect(QPoint(paperA.X, paperA.Y), QPoint(paperB.X, paperB.Y)).normalized());
        FPending.assign(size_t(count), false);
        for (int i = 0; i < count; ++i) {
            const TEPSBox *box = Sheet.EPSList.Boxes(i);
            if (i != MNr && box->BoxTyp == btBoundingBox)
                FPending[size_t(i)] = DrawBoxPicture(*box) == TPreviewService::psPending;
        }
        Pictures.EndPaint();
        Canvas.EndPaint();
        if (FStatic.size() == FImage.size() && FStatic.format() == FImage.format())
            std::memcpy(FStatic.bits(), FImage.constBits(), size_t(FImage.sizeInBytes()));
        else
            FStatic = FImage.copy();
        FStaticKey = key;
    }

    Canvas.BeginPaint();
    QStringList files;
    for (int i = 0; i < count; ++i)
        if (Sheet.EPSList.Boxes(i)->BoxTyp != btText)
            files << Sheet.EPSList.Boxes(i)->PSBoxName;
    Watcher.Watch(files);
    DrawTileGrid();
    for (int i = 0; i < count; ++i) {
        if (i == MNr)
            continue;
        const TEPSBox *box = Sheet.EPSList.Boxes(i);
        DrawBoxMarks(*box, (pn >= 0 && i == pn) ? -2 : MarkedOutside(box) ? 2 : -4, FPending[size_t(i)]);
    }
    if (Sheet.PrintFoot)
        DrawBox(Sheet.FootBox, 0);
    if (moving)
        DrawMoveFrame(FramePos, pmXor);
    FFrameDrawn = moving;
    Canvas.EndPaint();
    FImageKey = moving ? 0 : MarksKey(key);

    const Qt::CursorShape shape = moving ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void TSheetView::SetTileGrid(const TTileOptions &Tiles)
{
    FTiles = Tiles;
    Invalidate();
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
    if (FImage.isNull())
        return;
    const TPoint d0 = Canvas.LPtoDP(TPoint{0, 0});
    const TPoint d1 = Canvas.LPtoDP(TPoint{MRaster, 0});
    const int n = GridDotStep(MRaster, std::abs(d1.X - d0.X));

    const int L = PaperLeft(), R = PaperRight(), B = PaperBottom(), T = PaperTop();
    // Only the dots that fall into the image: the rest would be clipped anyway, and at
    // a high zoom there are millions of them.
    const TPoint a = Canvas.DPtoLP(TPoint{-1, FImage.height()});
    const TPoint b = Canvas.DPtoLP(TPoint{FImage.width(), -1});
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

    // Labels at one size on the screen, whatever the zoom.
    const TLineal &l = Sheet.Lineal;
    const double k = LabelScale(ScaleFak);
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
    emit positionText(PositionText(x, y));
}

void TSheetView::GrafikFeldMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    MPos = TPoint{X, Y};
    SetViewMapping();
    GrPlot.ViewToWindow(MPos);
    // The frame travels as far as the pointer since the pick, in whole grid steps.
    TPoint travel{MPos.X - FPickAt.X, MPos.Y - FPickAt.Y};
    if (Usegrid) {
        MPos = SnapToGrid(MPos, PRand, MRaster);
        travel = GridTravel(travel, MRaster);
    }
    const TPoint corner{FFrameStart.X + travel.X, FFrameStart.Y + travel.Y};
    if (MNr < 0 || MNr >= Sheet.EPSList.Count()) {
        ShowPosition(MPos.X, MPos.Y);
        return;
    }
    FFrameWanted = corner;
    if (FDirty || FImage.size() != size()) {
        // The whole sheet is painted before the next blit, the frame with it.
        FramePos.Left = corner.X;
        FramePos.Bottom = corner.Y;
        ClampFrame(FramePos, TPaperEdges{PaperLeft(), PaperRight(), PaperBottom(), PaperTop()});
    } else {
        // A move started after the last paint (a copied text) has no frame to remove yet.
        QRegion region = FFrameDrawn ? FrameRegion(FramePos) : QRegion();
        FImageKey = 0;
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

void TSheetView::BeginTravel(QPoint Pixel, const TFPoint &Base)
{
    SetViewMapping();
    FPickAt = TPoint{Pixel.x(), Pixel.y()};
    GrPlot.ViewToWindow(FPickAt);
    FFrameStart = TPoint{FramePos.Left, FramePos.Bottom};
    FFrameWanted = FFrameStart;
    FMoveBase = Base;
}

TFPoint TSheetView::MovedBoxOrigin()
{
    // Picked up and put down without a travel: where it was, even off the paper.
    if (FFrameWanted == FFrameStart)
        return FMoveBase;
    SetViewMapping();
    FramePos.Left = FFrameWanted.X;
    FramePos.Bottom = FFrameWanted.Y;
    ClampFrame(FramePos, TPaperEdges{PaperLeft(), PaperRight(), PaperBottom(), PaperTop()});
    TFPoint place;
    GrPlot.InvCScale(FramePos.Left, FramePos.Bottom, place.X, place.Y);
    int perCmX = 0, perCmY = 0;
    GrPlot.RawScale(1.0, 1.0, perCmX, perCmY);
    return TFPoint{MovedCoordinate(FMoveBase.X, FramePos.Left - FFrameStart.X, perCmX,
                                   FramePos.Left != FFrameWanted.X, place.X),
                   MovedCoordinate(FMoveBase.Y, FramePos.Bottom - FFrameStart.Y, perCmY,
                                   FramePos.Bottom != FFrameWanted.Y, place.Y)};
}

void TSheetView::EndMove()
{
    // Whether the sheet changed is for the window to judge: a box put down where it
    // was changes nothing.
    MNr = -1;
    FPressPicked = false;
    // A placed copy is a box like any other: a later cancelled move must not remove it.
    NewBox = false;
    TextCopy = false;
    FrameOn = false;
    Invalidate();
    emit moveEnded();
    emit sheetChanged();
}

void TSheetView::GrafikFeldMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (MNr >= Sheet.EPSList.Count())
        MNr = -1;
    if (MNr >= 0) {
        TEPSBox *box = Sheet.EPSList.Boxes(MNr);
        if (Button == Qt::LeftButton) {
            FOutside.erase(box);
            box->Orig = MovedBoxOrigin();
        } else if (TextCopy || NewBox) {
            Sheet.EPSList.Delete(MNr);
            TextCopy = false;
        } else {
            box->Orig = OldOrg;
        }
        EndMove();
        return;
    }

    double x = 0.0, y = 0.0;
    ScreenToSheet(QPoint(X, Y), x, y);
    WPos = mapToGlobal(QPoint(X, Y));
    const int i = HitBox(Sheet.EPSList, x, y);
    if (i >= 0) {
        const TEPSBox &box = *Sheet.EPSList.Boxes(i);
        const TFPoint low = FrameLow(box), size = FrameSize(box);
        GrPlot.CScale(low.X, low.Y, FramePos.Left, FramePos.Bottom);
        GrPlot.RawScale(size.X, size.Y, FramePos.Right, FramePos.Top);
        if (Button == Qt::LeftButton) {
            // The pointer jumps to the box's corner only where the user can see it;
            // else the box hangs on the pointer where it was grabbed.
            QPoint p;
            SheetToScreen(p, box.Orig.X, box.Orig.Y);
            if (rect().contains(p))
                QCursor::setPos(mapToGlobal(p));
            else
                p = QPoint(X, Y);
            FPressPos = p;
            BeginTravel(p, box.Orig);
            FPressPicked = true;
            FDragged = false;
            MNr = i;
            OldOrg = box.Orig;
            emit moveStarted();
        } else if (Button == Qt::RightButton) {
            // Shown green at once, while the context menu is open.
            EnsurePainted();
            FImageKey = 0; // drawn over: the next paint paints it all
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

bool TSheetView::FormKeyDown(int Key, Qt::KeyboardModifiers)
{
    if (MNr < 0 || MNr >= Sheet.EPSList.Count())
        return false;
    TEPSBox *box = Sheet.EPSList.Boxes(MNr);
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        FOutside.erase(box);
        double x = 0.0, y = 0.0;
        GrPlot.InvCScale(MPos.X, MPos.Y, x, y);
        const TFPoint size = FrameSize(*box);
        MoveFrameTo(*box, TFPoint{x - size.X / 2.0, y - size.Y / 2.0});
    } else if (Key == Qt::Key_Escape) {
        if (TextCopy || NewBox) {
            Sheet.EPSList.Delete(MNr);
            TextCopy = false;
        } else {
            box->Orig = OldOrg;
        }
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
    GrPlot.CScale(Start.X, Start.Y, FramePos.Left, FramePos.Bottom);
    GrPlot.RawScale(size.X, size.Y, FramePos.Right, FramePos.Top);
    MPos = TPoint{FramePos.Left, FramePos.Bottom};
    OldOrg = box.Orig;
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
    BeginTravel(p, Start);
    Invalidate();
    emit sheetChanged();
}

void TSheetView::PickUpCopy(int Index)
{
    if (Index < 0 || Index >= Sheet.EPSList.Count())
        return;
    MNr = Index;
    OldOrg = Sheet.EPSList.Boxes(Index)->Orig;
    TextCopy = true;
    NewBox = false;
}

void TSheetView::paintEvent(QPaintEvent *event)
{
    EnsurePainted();
    QPainter p(this);
    for (const QRect &r : event->region())
        p.drawImage(r, FImage, r);
}

void TSheetView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!size().isEmpty())
        FImage = QImage(size(), QImage::Format_RGB32);
    FImageKey = 0;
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
    emit pictureMessage(text);
}
