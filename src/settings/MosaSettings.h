#pragma once
#include "sheet/PSFont.h"
#include "sheet/TileLayout.h"
#include <QRect>
#include <QString>

class TIniFile;
class TSheet;

// The program settings that live in the settings file, apart from those of the
// sheet (orientation, paper, footnote), which are read into the sheet itself.
struct TMosaSettings
{
    QString ArbPfad;      // EPS folder
    QString Suffix;
    QString EpsFilter;
    QString PsIgnore;     // "IgnoreCommands": kept and written back untouched
    bool ToolbarLeft = true;
    int PrtNr = 3;
    int PrintMode = 0;    // 0 printer, 1 file, 2 viewer
    bool PdfOutput = false; // file jobs as PDF ("Mosaik", "PdfOutput")
    bool Usegrid = true;
    QRect FormPos{0, 0, 667, 503}; // left, top, client width, client height
    bool FormPosStored = false;    // the settings hold the window's size (else a first start)
    int FormState = 0;    // 0 normal, 1 minimised, 2 maximised
    TPSFont TextFont;
    bool Previews = true; // EPS pictures in the view ("Mosaik", "Previews")
    bool SnapObjects = true; // moved boxes snap to other boxes ("Mosaik", "SnapToObjects")
    TTileOptions Tiles;   // large sheets in tiles of smaller paper ("Mosaik", "Tiles" ...)
    QString Language;     // "de", "en", or empty: the locale's ("Mosaik", "Language"; read at start)
};

extern const char *const StandardEpsFilter;

// Reads every key with its default; nothing read can fail. DocumentsFolder is
// the default of the EPS folder.
void LoadMosaSettings(const TIniFile &ini, const QString &DocumentsFolder, TMosaSettings &cfg, TSheet &sheet);

// The stored language ("de", "en", or empty for the locale's), read alone by a
// program that chooses its language before the rest of its settings.
QString StoredLanguage(const TIniFile &ini);

// Writes the sections "Config", "Form", "Font" and "Mosaik" (the histories are written by
// their lists). The caller saves the file.
void SaveMosaSettings(TIniFile &ini, const TMosaSettings &cfg, const TSheet &sheet);

// "FootPosition": two centimetre values joined by "|"; a missing or bad field
// keeps its default (2.0 and 0.5).
void ParseFootPosition(const QString &text, double &FootPosX, double &FootPosY);
