#pragma once
// A sheet printed as tiles of smaller paper: which paper, how the tiles lie and
// which part of the sheet each one shows. Lengths in centimetres as the sheet has
// them; the job turns them into points.
#include <QString>

enum TTileOrientation { toAuto, toPortrait, toLandscape };

struct TTileOptions
{
    bool On = false;
    QString Paper = QStringLiteral("A4"); // "A4", "A3", "Letter" or "WxH" in cm
    TTileOrientation Orientation = toAuto;
    double Overlap = 1.0; // cm
};

// What most printers cannot reach: no part of the sheet is put there.
constexpr double TileMargin = 0.5; // cm

struct TTilePaper
{
    double Width = 0, Height = 0; // portrait, cm
    QString Name;                 // as the user wrote it, for messages
};

// "A4", "A3", "Letter" (any case) or "WxH" with W and H in cm ("42x59.4", a comma
// also taken as the decimal sign). Empty text when the paper is known, else why not.
QString ParseTilePaper(const QString &Text, TTilePaper &Paper);

struct TTileLayout
{
    double PageWidth = 0, PageHeight = 0; // the tile paper as it is printed, cm
    bool Landscape = false;
    int Rows = 1, Cols = 1;
    double StepX = 0, StepY = 0; // how far the next tile's part of the sheet lies, cm
    int Count() const { return Rows * Cols; }
    // The printable area of a tile, the part of the sheet it shows.
    double AreaWidth() const { return PageWidth - 2 * TileMargin; }
    double AreaHeight() const { return PageHeight - 2 * TileMargin; }
};

// Empty when the overlap is usable on this paper (finite, not negative, less than
// half of the printable width and height), else the message for the user.
QString TileOverlapProblem(const TTilePaper &Paper, double Overlap);

// The tiles for a sheet of SheetWidth × SheetHeight (as printed, portrait page).
// Automatic orientation takes the one with fewer tiles, portrait on a tie.
TTileLayout LayoutTiles(double SheetWidth, double SheetHeight, const TTilePaper &Paper,
                        TTileOrientation Orientation, double Overlap);

// Whether the sheet fits the printable area of one tile: then it prints as one page.
bool FitsOneTile(double SheetWidth, double SheetHeight, const TTileLayout &Layout);

// The lower left corner, on the sheet, of the part that tile (Row, Col) shows;
// rows count from the top, columns from the left, both from 0.
void TileOrigin(const TTileLayout &Layout, double SheetHeight, int Row, int Col, double &X, double &Y);
