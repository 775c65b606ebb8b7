#include "psout/EpsWrapper.h"

QByteArray EpsWrapperProcedure()
{
    // The file is read through two SubFileDecode filters of its length: one
    // that the file may close or flush as its currentfile, and the outer one
    // that is flushed afterwards, so that the job always goes on right after
    // the file's bytes. Filters and the globaldict snapshot are made before
    // the save, so that its restore leaves them. The box's matrix is set
    // before the save: grestore and grestoreall beyond the file's own gsaves
    // land in the box, not at the page's corner.
    return QByteArrayLiteral(
        "/qmEpsRuns false def\r\n"
        "/QmEPSF {dup 3 1 roll () /SubFileDecode filter dup 3 -1 roll () /SubFileDecode filter\r\n"
        "  //QmDict /qmEpsFile 3 -1 roll put //QmDict /qmEpsOuter 3 -1 roll put\r\n"
        "  //QmDict /qmEpsClip 3 -1 roll put gsave exec\r\n"
        "  matrix currentmatrix //QmDict /qmEpsMatrix 3 -1 roll put //QmDict /qmEpsName 3 -1 roll put\r\n"
        "  globaldict dup length dict copy //QmDict /qmEpsGlobal 3 -1 roll put\r\n"
        "  count //QmDict /qmEpsOps 3 -1 roll put countdictstack //QmDict /qmEpsDicts 3 -1 roll put\r\n"
        "  save //QmDict /qmEpsSave 3 -1 roll put //QmDict /qmEpsRuns true put //QmDict /qmEpsQuit false put\r\n"
        "  userdict begin\r\n"
        "  /showpage {} def /copypage {} def /erasepage {} def /setpagedevice {pop} def\r\n"
        "  /quit {//QmDict /qmEpsQuit true put stop} def /startjob {pop pop false} def /exitserver {pop} def\r\n"
        "  /serverdict where {pop /serverdict serverdict dup length 1 add dict copy dup /exitserver {pop} put def} if\r\n"
        "  /initmatrix {//QmDict /qmEpsMatrix get setmatrix} def\r\n"
        "  /initgraphics {//QmDict /qmEpsMatrix get setmatrix initclip newpath 0 setgray\r\n"
        "    1 setlinewidth 0 setlinecap 0 setlinejoin 10 setmiterlimit [] 0 setdash} def\r\n"
        "  /clippath //QmDict /qmEpsClip get def\r\n"
        "  0 setgray 0 setlinecap 1 setlinewidth 0 setlinejoin 10 setmiterlimit [] 0 setdash newpath\r\n"
        "  /languagelevel where {pop languagelevel 1 ne {false setstrokeadjust false setoverprint} if} if\r\n"
        "  //QmDict /qmEpsFile get cvx stopped\r\n"
        "  {//QmDict /qmEpsQuit get not {(%%[ Fehler in EPS-Datei ) print //QmDict /qmEpsName get print (: ) print\r\n"
        "      $error /newerror get {$error /errorname get 64 string cvs} {(stop)} ifelse print ( ]%%) = flush} if\r\n"
        "    $error /newerror false put} if\r\n"
        "  count //QmDict /qmEpsOps get sub dup 0 gt {{pop} repeat} {pop} ifelse\r\n"
        "  {countdictstack //QmDict /qmEpsDicts get le {exit} if end} loop\r\n"
        "  currentdict //QmDict ne {countdictstack //QmDict /qmEpsDicts get ge {end} if //QmDict begin} if\r\n"
        "  //QmDict /qmEpsFile get closefile //QmDict /qmEpsOuter get dup flushfile closefile\r\n"
        "  //QmDict /qmEpsSave get restore grestore false setglobal\r\n"
        "  [globaldict {pop dup //QmDict /qmEpsGlobal get exch known {pop} if} forall] {globaldict exch undef} forall\r\n"
        "  //QmDict /qmEpsGlobal get {globaldict 2 index known\r\n"
        "    {globaldict 2 index get 1 index ne {globaldict 3 1 roll put} {pop pop} ifelse} {pop pop} ifelse} forall\r\n"
        "} bind def");
}

QByteArray EpsPageProcedures()
{
    // The last page's EndPage (reason 2, the device going away) transmits nothing, as the default does.
    return QByteArrayLiteral("/EndPage {exch pop 2 eq {false} {//QmDict /qmEpsRuns get not} ifelse} bind\r\n"
                             "  /BeginPage {pop //QmDict /qmEpsRuns get {//QmDict /qmEpsMatrix get setmatrix} if} bind");
}
