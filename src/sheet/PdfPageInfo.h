#pragma once
#include <QByteArray>
#include <QString>

// One page of a PDF file as pdfinfo reports it.
struct TPdfPageInfo
{
    int Pages = 0;
    bool Encrypted = false;
    double CropLlx = 0, CropLly = 0, CropUrx = 0, CropUry = 0; // the CropBox (pdfinfo: else the MediaBox)
    int Rotate = 0;              // 0, 90, 180 or 270
    double WidthPt() const;      // the page as it is shown: turned by Rotate
    double HeightPt() const;
};

// Reads pdfinfo's output for Page ("pdfinfo -box -f Page -l Page"). Where a key
// comes more than once, the last line counts: the document's own texts (its
// title) come first and cannot stand in for the page's lines. False when the
// page's box is missing or unusable.
bool ParsePdfInfo(const QByteArray &Output, int Page, TPdfPageInfo &Info);

// Runs pdfinfo on FileName for Page, confined. Returns an empty text when the
// page can be placed, else why not, in the program's words: damaged, encrypted,
// a page past the last, pdfinfo missing.
QString ReadPdfPageInfo(const QString &FileName, int Page, TPdfPageInfo &Info);
