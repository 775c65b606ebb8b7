#pragma once
// The plot engine: plot units (cm or inch, y upwards) turned into integer logical units
// of 1/100 plot unit, drawn through a window-to-viewport mapping on a TPlotCanvas.

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QPageLayout>
#include <QPicture>
#include <QString>

#include "plot/PlotCanvas.h"
#include "plot/PlotColors.h"
#include "plot/PlotTypes.h"
#include "util/FloatPoint.h"

enum TUnits { unMetric, unEnglish };

enum TShowMargin { shNoMargin, shMargin };

// Scale types are set members; stLin and stHor only name the defaults.
enum TScaleType : unsigned { stLin = 1, stLog = 2, stHor = 4, stVert = 8 };
using TScaleTypes = unsigned;

struct TUserScale
{
    bool lin = true;     // false: decimal logarithm
    bool hor = true;     // false: vertical
    double scanf = 10.0; // data value at the start
    double scend = 0.0;  // data value at the end
    double scfak = 1.0;  // plot units per data unit (per decade when logarithmic)
    double scoff = 0.0;  // plot coordinate of value 0 (of value 1 when logarithmic)
};

struct TAxis
{
    int Digits = -999; // -999: automatic
    double Abst = 0.0; // distance of the labels from the axis
    double XG = 0.0;   // half-length of a major tick
    double XF = 0.0;   // half-length of a minor tick
    double TSz = 0.0;  // label height
    double LnTh = 0.0; // line width
};

enum TAxisStyle : unsigned {
    asGrid = 1 << 0,
    asNoText = 1 << 1,
    asPrefix = 1 << 2,
    asFixed = 1 << 3,
    asLeft = 1 << 4,
    asTop = 1 << 5,
    asRight = 1 << 6,
    asBottom = 1 << 7,
    asRotate = 1 << 8,
    asNoZero = 1 << 9,
    asWeekday = 1 << 10,
};
using TAxisStyles = unsigned;

enum TLineStyle { lsNone, lsSolid, lsDashed, lsDotted };

// Days since 30 Dec 1899 with the time of day as fraction.
using TDateTime = double;

class TPlot
{
public:
    // Create: a plot on the canvas (not owned). The canvas font's face becomes "Arial".
    explicit TPlot(TPlotCanvas *NewCanvas);
    // Create1: a plot without a canvas. Nothing is drawn and no mapping installed; the
    // computations, the text settings and the text measurement work.
    TPlot();
    virtual ~TPlot();
    TPlot(const TPlot &) = delete;
    TPlot &operator=(const TPlot &) = delete;

    TPlotCanvas *PlotCanvas = nullptr;
    TFRect PlotField;
    TFRect UserField;
    TRect PaperField;
    TRect WindRand;
    TRect WindField;
    TAxis AxisProperties;
    double Ratio = 0.0;
    double SymbolHeight = 0.0;

    // Properties.
    TColor PenColor() const;
    void WritePenColor(TColor Value);
    TColor BackColor() const { return ActBgColor; }
    void WriteBackColor(TColor Value);
    TUnits Units() const { return PlotUnits; }
    void SetUnits(TUnits Value);
    bool OEMConvert() const { return POEMConvert; }
    void SetOEMConvert(bool Value) { POEMConvert = Value; }

    // Read access to the state the origin-relative operations use.
    TFPoint GetUserOrigin() const { return UserOrigin; }
    TFPoint GetPosit() const { return Posit; }
    int GetPenStat() const { return PenStat; }
    double GetTextAngle() const { return TextAngle; }
    TFontStyles GetTextStyle() const { return TextStyle; }
    bool GetRotReverse() const { return RotReverse; }
    bool GetTransparent() const { return TextBackMode; }
    QString GetTextFont() const;
    const TUserScale &GetUserScaleDef(int varNr) const; // scale 1..8; others: the time scale
    const TUserScale &GetTimeScaleDef() const { return Tsc; }

    // Printer queries. APrinter: the printer's page layout, or none when no printer is listed.
    void GetPaperSize(const QPageLayout *APrinter, double &Width, double &Height) const;
    void GetDefMargins(QPageLayout::Orientation Orientation, TFRect &Margin) const;

    // Plot field and mappings.
    void SetPlotField(const TFPoint &ASize, const TFRect &ARand);
    void SetPrintWindow(TShowMargin ShowRand);
    void SetClipWindow(const TRect &Rect);
    void SetScreenWindow(TShowMargin ShowRand, TPoint Size);
    void SetScreenWindowEx(TPoint WinSize, TPoint Origin, const TFPoint &Zoom);
    // The same with the scroll position in fractions of a per cent, for finer scroll bars.
    void SetScreenWindowEx(TPoint WinSize, const TFPoint &Origin, const TFPoint &Zoom);
    void GetActWindow(std::uint16_t &x, std::uint16_t &y) const;
    void ViewToWindow(TPoint &Pt) const;
    void WindowToView(TPoint &Pt) const;

    // Conversions.
    void RawScale(double x, double y, int &gx, int &gy) const;
    void Scale(double x, double y, int &gx, int &gy) const;
    void InvScale(int gx, int gy, double &x, double &y) const;
    void CScale(double X, double Y, int &IX, int &IY) const;
    void InvCScale(int ix, int iy, double &x, double &y) const;

    // User field and scales.
    void DefUserField(int Mode, double XL, double XR, double YU, double YO);
    void DefUserScale(int varNr, TScaleTypes ScalTyp, double XLL, double XUR);
    double UserScale(int varNr, double Val) const;
    double RelUserScale(int varNr, double Val) const;
    double InvUserScale(int varNr, double Val) const;
    bool InUserRange(int varNr, double &Val) const;
    double GetUserMinValue(int varNr) const;
    double GetUserMaxValue(int varNr) const;

    // Starting a drawing, colours, lines.
    void InitPlot(bool Clear, TColor Col);
    void StartPlot(bool Clear, std::uint16_t BakCol);
    void EndPlot() {}
    void SetColor(std::uint16_t TPFarbe);
    std::uint16_t SetBackColor(std::uint16_t TPFarbe);
    std::uint16_t GetBackColor() const { return ActBgTPFarbe; }
    void SetLineStyle(std::uint16_t Typ);
    std::uint16_t GetLineWidth() const;
    void SetLineWidth(std::uint16_t Width);
    void SetSymbolSize(double Size) { SymbolHeight = Size; }

    // Primitives.
    void MoveA(double X, double Y);
    void DrawA(double X, double Y);
    void CPlot(double XIN, double YIN, int PenMode, int Mark);
    void PlotLine(double x, double y, TColor ACol, TLineStyle AStyle, TPenMode AMd);
    void PlotDot(double x, double y, TColor Col);
    void PlotRect(double x1, double y1, double x2, double y2, TColor Col);
    void ClrBox(double x1, double y1, double x2, double y2, std::uint16_t Bak);
    void PlotPoly(const std::vector<TFPoint> &FPoints, TColor Col);
    void PlotBitmap(double x, double y, double w, double h, const QImage &Bitmap);
    void PlotBitmap(double x, double y, double w, double h, TColor BCol, TColor RCol,
                    const QImage &Bitmap);
    void PlotPicture(double x, double y, double w, double h, const QPicture &Picture);
    void PlotFrame(const TRect &Border, TColor FCol, TPenStyle FStyle, TPenMode FMode);
    void PlotCrosshair(TPoint Center, TColor FCol, TPenStyle FStyle, TPenMode FMode);

    // Text.
    virtual double GetTextHeight() const;
    virtual double GetTextWidth(const QString &s) const;
    // Height of the current font's ascent (baseline to the top of its cell) in
    // the units of GetTextHeight.
    double GetTextAscent() const;
    void SetTextFont(const QString &FName);
    virtual void SetTextHeight(double ASize);
    virtual void SetTextSize(double ASize);
    virtual void SetTextStyle(std::uint16_t Style);
    virtual void SetTextDir(double Angle);
    void SetReverseDir(bool Reverse) { RotReverse = Reverse; }
    void SetTransparent(bool ATrans) { TextBackMode = ATrans; }
    virtual void PlotColStr(double X, double Y, const QString &S, bool Format, std::uint16_t Align,
                            TColor Farbe);
    virtual void PlotStr(double X, double Y, const QString &S, bool Format, std::uint16_t Align,
                         std::uint16_t TPFarbe);
    void PlotFontStr(double X, double Y, const QString &S, bool Format, std::uint16_t Align,
                     TColor Farbe, const QString &FName);
    QString StrTrunc(const QString &s, double x) const;
    static QString ANumb(double F, int N);
    static QString ZNumb(double x, int n);
    static QString FloatToPlotStr(double Value, int n);

    // Axes.
    void SetAxisProp(int ADec, double ASize, double AThick, double ADist, double ACoLen,
                     double AFiLen);
    void PlotColAxis(int varNr, double Pos, double Grob, int Teil, TAxisStyles AxStyle, TColor Farbe);
    void Axis(int varNr, double Pos, double Grob, int Teil, TAxisStyles AxStyle, std::uint16_t TPFarbe);
    double GetGrid(int varNr) const;
    int GetFGrid(int varNr, double Grob) const;

    // Time scale.
    void DefTimeScale(TDateTime TAnf, TDateTime TEnd);
    double TimeScale(double Val) const;
    double InvTimeScale(double Val) const;
    static bool TimeGrid(TDateTime Anf, TDateTime Ende, TDateTime &AGrob, TDateTime &Zwg,
                         TDateTime &AFein, TDateTime &Zwf, int &IFein);
    bool PlotTime(double X, double Y, TDateTime DT, TDateTime Zwg, std::uint16_t Align, TColor Farbe);
    void PlotDate(double X, double Y, TDateTime DT, bool Wd, std::uint16_t Align, TColor Farbe);
    void TimeAxis(double Pos, TAxisStyles AxStyle, TColor Farbe);

    // Opens one painter for a whole paint (optional; every call works without).
    void BeginPaint();
    void EndPaint();

protected:
    bool POEMConvert = false;
    TUnits PlotUnits = unMetric;
    double scx0 = 100.0;
    double scy0 = 100.0;
    int PenStat = 0;
    TColor ActPenColor = 0;
    TColor ActBgColor = 0;
    std::uint16_t ActBgTPFarbe = 0;
    TFPoint Posit;
    TFPoint UserOrigin;
    TFPoint Offset;
    TFPoint Fac;
    TUserScale Xsc[8];
    TUserScale Tsc;
    TFontStyles TextStyle = 0;
    float TextHgt = 0.5f;
    float TextAngle = 0.0f;
    bool TextBackMode = false;
    bool RotReverse = false;
    bool FontChange = true;

private:
    void InitDefaults();
    void LoadAxisDefaults();
    bool HasCanvas() const { return PlotCanvas != nullptr; }
    const TUserScale *ScaleOf(int varNr) const;
    // Face, character height and style of the text font as PlotColStr builds it.
    TCanvasFont BuildTextFont() const;
    QString AxisLabel(double v, int d, TAxisStyles AxStyle) const;
    void LinearTicks(int k, double Pos, double Grob, int Teil, TAxisStyles AxStyle, bool Labels,
                     bool Vertical, TColor Farbe);
    void LogTicks(int k, double Pos, TAxisStyles AxStyle, bool Labels, bool Vertical, TColor Farbe);
    void AxisTick(bool Vertical, double Pos, double p, double HalfLen);
    void AxisGridLine(bool Vertical, double p);
    void AxisLabelAt(bool Vertical, double Pos, double p, TAxisStyles AxStyle, const QString &Text,
                     TColor Farbe);

    // The font face when there is no canvas.
    QString FFontName = QStringLiteral("Arial");
    int FFontHeight = 0;
};
