#pragma once
// Zoom, fitting and scroll-bar rules of the sheet view, without a widget.

#include "plot/PlotTypes.h"
#include "sheet/SheetTypes.h"
#include <QString>

// ScaleFak divides the zoom: 64 fits the whole plot field, 1 shows it 64 times larger,
// 4096 at 1/64. Each zoom command multiplies or divides by the square root of two.
constexpr double FitScaleFak = 64.0;
constexpr double MinScaleFak = 1.0;
constexpr double MaxScaleFak = 4096.0;

// Paint areas smaller than this are treated as this size when fitting.
constexpr int MinViewSize = 50;

// Fitting factors (each at most 1) of a plot field with width/height XYRatio in an area
// of W x H pixels.
TFPoint FitFactors(int W, int H, double XYRatio);

// The zoom handed to the screen mapping per direction.
TFPoint ViewZoom(const TFPoint &GScale, double ScaleFak);

// One step in or out; the value is returned unchanged at the limit. Results land on
// 64 * sqrt(2)^k exactly, so that the limits are reached after twelve steps.
double ZoomInScaleFak(double ScaleFak);
double ZoomOutScaleFak(double ScaleFak);

// A scroll bar is shown when the zoomed field is larger than the area in its direction.
inline bool ScrollBarNeeded(double Zoom) { return Zoom > 1.0; }

// The scroll position (per cent of the hidden length, 0..100 per direction) that puts the
// logical point L at the pixel P of a WinSize area, for a field of WindField (logical, Top
// above Bottom) at Zoom. A direction without anything hidden keeps Current.
TFPoint ScrollToShow(const TRect &WindField, TPoint WinSize, const TFPoint &Zoom, TPoint L, TPoint P,
                     const TFPoint &Current);

// The factor on the sizes (cm) of the boxes' labels that keeps them at the size
// they have in the fitting view, the rulers' size, at every zoom: labels that grew
// with the zoom would cover the pictures.
double LabelScale(double ScaleFak);

// The zoom for the status bar, in per cent of the fitting view: "Zoom 141 %".
QString ZoomText(double ScaleFak);
