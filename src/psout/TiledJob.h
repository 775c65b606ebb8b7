#pragma once
// A sheet larger than the printer's paper as tiles of that paper, one page each,
// in one job: the sheet's content is in the job once, as a form that every page
// runs clipped to its tile's printable area, with cut marks and a label.
#include "psout/PsJob.h"
#include "sheet/TileLayout.h"

class TSheet;
class TWriteFileStream;

// The tiles of options for the sheet as shown; empty text, or why they cannot be.
QString TileLayoutFor(const TSheet &sheet, const TTileOptions &options, TTileLayout &layout);

// The portrait paper the job asks for, in points: the tile paper when the sheet
// prints as tiles, else the sheet's own.
void JobPaperPoints(const TSheet &sheet, const TJobSettings &settings, long long &width, long long &height);

// "Reihe R, Spalte C von ROWS × COLS — NAME" (Row and Col from 1); a tile that
// shows nothing of the sheet's boxes says so.
QString TileLabel(int Row, int Col, const TTileLayout &layout, const QString &name, bool empty);

// Up to this many bytes of content repeated on every page cost less than keeping
// the content in the printer's memory for the whole job.
constexpr qint64 TileRepeatLimit = 64 * 1024;

TJobResult WriteTiledSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                              const TTileLayout &layout, const TJobReporter &report);
