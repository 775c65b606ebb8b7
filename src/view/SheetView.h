#pragma once
#include "sheet/TileLayout.h"
// The paint area of the main window: shows the sheet through the plot engine, lets the
// user pick and move boxes with the pointer, zooms and scrolls.
//
// The plot engine draws on an image that this widget owns, in the backing store's
// format; paintEvent only copies the image to the screen. The image is painted again by
// GrafikFeldPaint when the sheet or the view has changed (Invalidate), from three kept
// layers: the paper, rulers, grid and pictures; the boxes' frames, labels and texts;
// the selection. Each is painted anew only when what it is drawn from has changed. The
// move frame is drawn into it in xor mode, so that a pointer move only touches the few
// pixels of the old and the new frame.

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <QLine>
#include <memory>
#include <set>
#include <vector>

#include "plot/Viviroz.h"
#include "preview/PictureWatcher.h"
#include "preview/PreviewService.h"
#include "sheet/BoxSelection.h"
#include "sheet/CornerDrag.h"
#include "sheet/SnapGuides.h"
#include "sheet/Sheet.h"
#include "view/BoxPictures.h"

class QScrollBar;

class TSheetView : public QWidget
{
    Q_OBJECT
public:
    // The scroll bars belong to the window (range 0..100); the view shows, hides and
    // reads them. Either may be null.
    TSheetView(TSheet &Sheet, QScrollBar *HorzScrollBar, QScrollBar *VertScrollBar,
               QWidget *parent = nullptr);
    ~TSheetView() override;

    // Painting. The image is painted again before the next blit once it is out of date.
    void Invalidate();
    // Paints the whole sheet into the image now.
    void GrafikFeldPaint();
    // The image as the next blit shows it (painted first when out of date).
    const QImage &Image();

    // Setting up. The plot field from paper size, orientation and margins; also fits the view.
    void InitPlotField();
    // Fitting factors from the size of the view area (scroll bars included).
    void FormResize();
    // Back to a new window's state: no move, no box with an open menu, the whole field
    // shown, the plot field to be set up again before the next fit.
    void Reset();
    // The sheet's boxes were replaced (new, loaded, undone): no box is moved or has its
    // menu open. A move in progress is cancelled before, with Esc.
    void ForgetBoxes();

    // Mapping between pixels of this widget, logical units of the plot field and sheet
    // centimetres (from the paper's lower-left corner).
    void ScreenToSheet(QPoint Pt, double &x, double &y);
    void SheetToScreen(QPoint &Pt, double x, double y);
    TPoint PixelToLogical(QPoint Pixel);
    TFPoint LogicalToSheet(TPoint Logical) const;
    // Paper edges in logical units.
    int PaperLeft() const;
    int PaperRight() const;
    int PaperBottom() const;
    int PaperTop() const;

    // Zoom: the divisor of the whole field (64 shows it all, 1 is the closest view).
    double Zoom() const { return ScaleFak; }
    // How the field is fitted into the view area, per direction (1 = fills it).
    TFPoint FieldFit() const { return GScale; }
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    // Zooms to NewScaleFak with the sheet point under Pixel kept under it, or (KeepCentre)
    // brought to the centre of the view as the bars come and go.
    void ZoomAt(double NewScaleFak, QPoint Pixel, bool KeepCentre);

    // The grid: whether the pointer snaps to it, and its width in logical units.
    bool SnapsToGrid() const { return Usegrid; }
    void SetSnapToGrid(bool On) { Usegrid = On; }
    // Whether a moved box snaps to other boxes' edges and centres and to the paper's
    // centre lines (within SnapPixels), shown by guide lines.
    bool SnapsToObjects() const { return FSnapObjects; }
    void SetSnapToObjects(bool On) { FSnapObjects = On; }
    static constexpr int SnapPixels = 4;
    int GridStep() const { return MRaster; }
    // After a new grid width in the sheet: the grid step follows and is painted anew.
    void RasterChanged();

    // Pictures on or off; without them every EPS box is its frame alone.
    void SetPictures(bool On);
    // The service that makes the pictures, the watcher of their files, and what the
    // view shows of them (where each lies, the message of a failed one).
    TPreviewService &PictureService() { return Previews; }
    TPictureWatcher &PictureWatcher() { return Watcher; }
    const TBoxPictures &BoxPictures() const { return Pictures; }
    // Tiles of smaller paper chosen for printing: their edges shown as thin lines.
    void SetTileGrid(const TTileOptions &Tiles);

    // The pointer: the box under it while it is over the view, else -1; its last place
    // over the view (pixels) and, as the last move snapped it, in logical units.
    int PointerBox();
    bool HasPointer() const { return FPointerInside; }
    QPoint LastPointer() const { return FPointer; }
    TPoint SnappedPointer() const { return MPos; }
    // What a press and a move of the pointer do (the mouse events call them); X, Y in
    // pixels of this widget.
    void GrafikFeldMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void GrafikFeldMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

    // The box whose context menu is open (drawn highlighted), -1 when none, and the
    // screen point where its menu and dialogs open (the press that opened it).
    int ContextBox() const { return pn; }
    QPoint ContextPos() const { return WPos; }
    void SetContextBox(int Index) { pn = Index; }
    void SetContextBox(int Index, QPoint ScreenPos)
    {
        pn = Index;
        WPos = ScreenPos;
    }

    // Moving: the box that hangs on the pointer (-1 when idle), whether it was just
    // inserted or made by copying a text (Esc then takes it away), and its frame
    // (Left/Bottom its corner, Right/Top its width/height, logical units).
    int MovingBox() const { return MNr; }
    bool MovingNewBox() const { return NewBox; }
    bool MovingTextCopy() const { return TextCopy; }
    TRect MoveFrame() const { return FramePos; }
    // The boxes that move with it, in list order.
    const std::vector<int> &MovedBoxes() const { return FMoved; }
    // Puts box Index (already in the list) into the moving state with the frame at Start
    // (sheet cm) and the pointer moved there: for inserted and copied boxes.
    void StartMove(int Index, const TFPoint &Start, bool ANewBox = true, bool ATextCopy = false);
    // A copied text (box Index) lies on its original and moves with the pointer's next
    // move; Esc takes it away again.
    void PickUpCopy(int Index);
    // Ends a move (Enter centres the box on the pointer, Esc cancels, any other key
    // leaves it). Returns false when no move was in progress and the key is not used.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

    // Where the K-th of several boxes dropped at Pixel goes (cm): the pointer snapped as
    // a move snaps it, shifted K grid steps to the right and down, kept on the paper as
    // a frame put down by a click.
    TFPoint DropPlace(QPoint Pixel, const TFPoint &Size, int K);

    // Marks the boxes that do not lie wholly on the paper (after a change of paper);
    // they are drawn in the highlight colour until they are moved. Returns how many.
    int MarkBoxesOutside();
    // How many boxes still carry the mark.
    int OutsideCount() const;
    void ClearOutsideMarks();

    // The selected boxes, indices into the sheet's list (never the footnote).
    const TBoxSelection &Selection() const { return FSelection; }
    // Selects these boxes in this order; indices not in the list are left out.
    void SetSelection(const std::vector<int> &Indices);
    void ClearSelection() { SetSelection({}); }
    void SelectAll();
    // The guides shown while a box moves, in pixels of this widget.
    const std::vector<QLine> &GuideLines() const { return FGuideLines; }
    // A corner of the one selected picture is being dragged: the frame it would get (cm).
    bool CornerDragging() const { return FCornerBox >= 0; }
    TFRect CornerDragFrame() const;
    // A rubber band is being drawn (pixels of this widget).
    bool Banding() const { return FBanding; }

signals:
    // The message of a box whose picture failed, when the pointer comes onto it; empty
    // when it leaves.
    void pictureMessageChanged(const QString &Text);
    void positionChanged(const QString &Text);
    void contextMenuRequested(int Index, QPoint WPos);
    void sheetChanged();
    // A box is picked up (also an inserted or copied one), or put down or back.
    void moveStarted();
    void moveEnded();
    void zoomChanged();
    // An arrow key with a selection and no move: the selection is to move by one step
    // of Dx, Dy (each -1, 0 or 1; y upwards), with the key's modifiers; Repeat when the
    // key is held down.
    void nudgeRequested(int Dx, int Dy, Qt::KeyboardModifiers Modifiers, bool Repeat);
    // A corner drag ended: the picture Index takes these factors and this origin.
    void cornerDragged(int Index, double XScale, double YScale, TFPoint Orig);
    // While a corner is dragged: the picture's size as it would be; empty at the end.
    void dragSizeChanged(const QString &Text);
    // The selection has other boxes (or another order) than before.
    void selectionChanged();
    // Local files dropped from a file manager, at the pixel of the drop.
    void filesDropped(const QStringList &Files, QPoint Pixel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The wheel scrolls the zoomed sheet through the shown scroll bars.
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TSheet &Sheet;
    TPlotCanvas Canvas;
    TPlot GrPlot;
    // The EPS pictures drawn inside the boxes.
    TPreviewService Previews;
    TBoxPictures Pictures{Previews};
    // Pictures changed on disk are made anew and shown.
    TPictureWatcher Watcher{Previews};

    bool Usegrid = true;       // snap the pointer to the grid
    double ScaleFak = 64.0;    // zoom divisor: 64 = whole field
    TFPoint GScale{1.0, 1.0};  // fitting factors per direction
    TPoint GrSize;             // paint area in pixels
    double XYRatio = 1.0;      // width / height of the plot field
    bool SizeSet = false;      // the plot field has been set up
    int MRaster = 20;          // grid width, logical units
    TRect PRand;               // view margins, logical units
    int MNr = -1;              // box being moved; -1 when idle
    int pn = -1;               // box drawn highlighted (context menu); -1 when none
    TRect FramePos;            // move frame: Left/Bottom position, Right/Top width/height
    bool FrameOn = false;      // the frame has been drawn by a pointer move
    TPoint MPos;               // last pointer position, logical units (snapped)
    QPoint WPos;               // screen position of the last button press
    bool NewBox = false;       // the moved box was just inserted
    bool TextCopy = false;     // the moved box was just made by copying a text

    // Zoom, scroll bar visibility and the screen mapping of the engine.
    void SetViewMapping();
    // Index: -2 highlighted, -4 normal (own text colour), >= 0 that colour number.
    void DrawBox(const TEPSBox &Box, int Index);
    // The picture of an EPS box alone, and what is drawn over it (frame and labels,
    // Pending: its picture is on the way) or a text box's text.
    TPreviewService::TState DrawBoxPicture(const TEPSBox &Box);
    void DrawBoxMarks(const TEPSBox &Box, int Index, bool Pending);
    // Clamps Rect into the paper (written back) and draws it in yellow.
    void DrawMoveFrame(TRect &Rect, TPenMode Mode);
    void ShowPosition(int ix, int iy);
    void PictureArrived(const QString &FileName);
    void ShowPictureMessage(QPoint At);
    QString FPictureMessage;
    void UpdateScrollBars(const TFPoint &Zoom);
    // Puts the user origin on the paper's corner and the identity scales 1 and 5, as the
    // paint leaves them, so that conversions work before the first paint.
    void SetSheetOrigin();
    void DrawGridDots();
    void EndMove();
    // Device pixels that the move frame at Frame covers.
    QRegion FrameRegion(const TRect &Frame) const;
    void EnsurePainted();

    QScrollBar *HorzScrollBar = nullptr;
    QScrollBar *VertScrollBar = nullptr;
    QImage FImage;
    bool FDirty = true;
    // The paper, rulers, grid and pictures as last painted, and what they were
    // painted from; which boxes' pictures were still on their way.
    QImage FStatic;
    size_t FStaticKey = 0;
    std::vector<bool> FPending;
    size_t StaticKey() const;
    // What the whole image was painted from (0: unknown), with the marks over the
    // pictures and the selection over them.
    size_t FImageKey = 0;
    size_t MarksKey(size_t StaticPart) const;
    size_t OverlayKey(size_t MarksPart) const;
    // The frames, labels and texts over the static layer, kept apart while a selection
    // goes over them; the marks the image holds with nothing over them (0: none).
    QImage FMarks;
    size_t FMarksKey = 0;
    size_t FImageMarksKey = 0;
    // While the marks are painted: the image's pixels, for leaving out boxes out of sight.
    QRect FMarksClip;
    // Meanwhile the sheet's mapping as one affine map for that test, without the
    // plot's scaling of every corner: pixel = origin + cm * per cm.
    QPointF FCullOrigin, FCullPerCm;
    // The pixels a frame covers by that map: each corner within CullError pixels of
    // FramePixels' (the slope read off 100 cm: up to 4 pixels off at CullReachCm; the
    // corners rounded twice) for a frame within CullReachCm of the sheet's origin.
    QRect CullPixels(const TFRect &Frame) const;
    static constexpr int CullError = 6;
    static constexpr double CullReachCm = 200.0;
    // The picture files as last handed to the watcher.
    size_t FWatchedKey = 0;
    int FWatchedCount = -1;
    void PaintStatic(size_t Key, const QColor &Face);
    void PaintMarks(size_t Key);
    void SetPaintOrigin();
    void SetMarksPens();
    // Something was drawn into the image outside a paint: the next paint starts anew.
    void ImageDrawnOver();
    // The format the window's backing store holds (RGB32 before it has one).
    QImage::Format ScreenFormat() const;
    void BoxCorners(const TEPSBox &Box, TPoint &TopLeft, TPoint &BottomRight) const;
    // The image holds the move frame at FramePos (xor drawn, to be removed by xor).
    bool FFrameDrawn = false;
    TTileOptions FTiles;
    void DrawTileGrid();
    QPoint FPointer;            // last pointer position over the view, pixels
    bool FPointerInside = false;
    // A move: the pointer where the box was picked up, the frame's corner then;
    // the frame's corner as the pointer wants it,
    // before the paper's edges stop it (logical units).
    TPoint FPickAt{0, 0};
    TPoint FFrameStart{0, 0};
    TPoint FFrameWanted{0, 0};
    // Starts the travel of a move from the pointer at Pixel, the frame at FramePos.
    void BeginTravel(QPoint Pixel);
    // The moved boxes put down by the travel of the frame, as the grid rule and the
    // guides have it; or put back where they were (a new box or copy taken away).
    void PutDownMoved();
    void PutBackMoved();
    QPoint FPressPos;           // where the press that picked the box was (after the jump)
    bool FPressPicked = false;  // the left button is still down on the box it picked
    bool FDragged = false;      // ... and has been dragged
    int FWheelRest = 0;         // wheel turn not yet used for a zoom step
    std::set<const TEPSBox *> FOutside;
    TBoxSelection FSelection;
    // A move of several boxes (or of one): the boxes that travel with the one picked
    // (MNr among them), their origins then (put back on Esc), what the travel is added
    // to, and by index whether a box travels (left out of the painting).
    std::vector<int> FMoved;
    std::vector<TFPoint> FMovedFrom;
    std::vector<TFPoint> FMovedBase;
    std::vector<bool> FMovedMask;
    bool IsMoved(int Index) const { return Index >= 0 && size_t(Index) < FMovedMask.size() && FMovedMask[size_t(Index)]; }
    // Where the travelled frames lay together (cm), at the travel's start.
    TFRect FMoveBounds;
    // Sets the moving boxes; the frame FramePos becomes their common frame.
    void SetMoved(const std::vector<int> &Indices, const std::vector<TFPoint> &Bases, const TFRect &Bounds);
    void ClearMoved();
    // Snapping to objects: the lines of the boxes that stay, gathered when a move
    // starts; per direction whether the last pointer move snapped, and where the
    // common frame's lower left corner then lies (cm).
    bool FSnapObjects = true;
    std::unique_ptr<TSnapTargets> FSnapTargets;
    bool FSnapX = false;
    bool FSnapY = false;
    TFPoint FSnapLow;
    std::vector<QLine> FGuideLines;
    void SetGuides(const std::vector<TSnapGuide> &Guides);
    QRegion GuideRegion() const;
    // Pixel of a sheet point (cm) with the mapping as set.
    QPoint SheetPixel(double x, double y) const;
    QRect FramePixels(const TFRect &Frame) const;
    // Pixels per centimetre on the screen at the present zoom.
    double PixelsPerCm() const;
    // The rubber band: pressed on empty paper, from FBandStart to FBandEnd (pixels).
    bool FBandPressed = false;
    bool FBanding = false;
    QPoint FBandStart, FBandEnd;
    Qt::KeyboardModifiers FBandModifiers;
    QRect BandRectPixels() const;
    void EndBand();
    // The corner drag: the picture (-1 none), its corner, the box as it was.
    int FCornerBox = -1;
    TBoxCorner FCorner = bcTopRight;
    std::unique_ptr<TEPSBox> FCornerStart;
    std::unique_ptr<TEPSBox> FCornerNow;
    QRect FCornerPixels;
    // The corner handle of the one selected picture under Pixel, else -1.
    int HandleUnder(QPoint Pixel) const;
    void CornerDragTo(QPoint Pixel, Qt::KeyboardModifiers Modifiers);
    void EndCornerDrag(bool Apply);
    // Selected frames and their handles, over the marks.
    void DrawSelection();
    bool FKeyRepeat = false;
    bool MarkedOutside(const TEPSBox *Box) const;
};
