#pragma once
#include <QIcon>

// The toolbar's pictures, drawn in code so that they scale and need no files.
enum class TGlyph {
    NewSheet, Load, Save, InsertEps, Update, Text, Portrait, Landscape,
    Page, ZoomIn, ZoomOut, Grid, Print, Preview, End
};

// Normal and disabled picture of one button.
QIcon ToolGlyph(TGlyph glyph);
