#pragma once
// The pieces of a job that the single page and the tiled job share.
#include <QString>
#include <cstdint>

class TSheet;
class TWriteFileStream;
struct TByteKinds;
struct TJobResult;
struct TJobSettings;
class TStreamPictures;

#include "psout/EpsBoxWriter.h"

// The paper a job asks for, as its header states it.
struct TJobMedia
{
    long long Width = 0, Height = 0; // points, portrait
    QString Name;
    bool Landscape = false;
    int Pages = 1;
    int LanguageLevel = 2;
};

// What the job's bytes are, for %%DocumentData; the three words have the same
// length, so a job written into a file can say it once it is known.
const char *DocumentDataWord(bool binary, bool high);

bool HasHighBytes(const QString &text);

// Whether the title, the file names or the footnote need bytes above 127.
bool JobTextsHaveHighBytes(const TSheet &sheet, const TJobSettings &settings);

// The header comments up to %%EndComments. Returns the offset of the
// %%DocumentData value, for a later correction.
int64_t WriteJobHeader(TWriteFileStream &out, const TJobSettings &settings, const TJobMedia &media, const char *data);

// The prolog: the job's dictionary, the text encoding and the EPS wrapper.
void WriteJobProlog(TWriteFileStream &out);

// The boxes in list order and the footnote, in the sheet's own coordinates;
// read, when given, holds EPS files read before the job's header.
void WriteSheetContent(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                       const TJobReporter &report, TByteKinds *kinds, bool rewritable, TJobResult &result,
                       const TStreamPictures *read = nullptr);
