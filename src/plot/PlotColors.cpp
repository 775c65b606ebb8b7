/*
 * Gives the sixteen numbered colours in two forms, a constant table and a writable copy that
 * PlotColor reads, so changing an entry affects later lookups and leaves the defaults intact.
 */
#include "plot/PlotColors.h"

const TColor PlotColorTable[16] = {
    MakeColor(0, 0, 0),       MakeColor(0, 0, 204),     MakeColor(0, 178, 0),
    MakeColor(0, 128, 128),   MakeColor(255, 0, 0),     MakeColor(196, 0, 196),
    MakeColor(128, 64, 0),    MakeColor(128, 128, 128), MakeColor(192, 192, 192),
    MakeColor(117, 117, 255), MakeColor(0, 255, 0),     MakeColor(0, 255, 255),
    MakeColor(255, 128, 0),   MakeColor(255, 128, 255), MakeColor(255, 255, 0),
    MakeColor(255, 255, 255),
};

// Must stay below the table: objects of one file are initialised in order.
TColor PlotColors[16] = {
    PlotColorTable[0],  PlotColorTable[1],  PlotColorTable[2],  PlotColorTable[3],
    PlotColorTable[4],  PlotColorTable[5],  PlotColorTable[6],  PlotColorTable[7],
    PlotColorTable[8],  PlotColorTable[9],  PlotColorTable[10], PlotColorTable[11],
    PlotColorTable[12], PlotColorTable[13], PlotColorTable[14], PlotColorTable[15],
};
