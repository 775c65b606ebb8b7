#pragma once
#include <QString>
#include <QVector>

// The "^"/"_" markup of texts: "^" raises the characters after it by one step, "_"
// lowers them by one; steps add up, so "_" after "^" returns to the baseline. The
// screen (plot engine) and the job take their pieces and measures from here, so that
// both set a text alike.

// One step is MarkupStep of the text cell, whose height is MarkupCellFactor times the
// text height: 0.36 of the font size.
constexpr double MarkupCellFactor = 0.9;
constexpr double MarkupStep = 0.4;
// Extra advance after every piece, in plot units (centimetres on the sheet).
constexpr double MarkupGap = 0.02;

struct TMarkupPiece
{
    QString Text;  // without markers; may be empty
    int Level = 0; // steps above (negative: below) the baseline
};

// The text without its markers, as it is measured.
QString WithoutMarkers(const QString &Text);

// True when Text holds a marker: only then is it set in pieces.
bool HasMarkers(const QString &Text);

// The pieces in order, each after its own leading marker. Empty pieces are kept
// (each one still advances by MarkupGap). A text without markers is one piece.
QVector<TMarkupPiece> SplitMarkup(const QString &Text);
