#pragma once
#include <QString>
#include <functional>

class TEPSBox;
class TWriteFileStream;

// Receives each message of a job for the user (an error box, standard error).
using TJobReporter = std::function<void(const QString &message)>;

enum TEpsBoxResult {
    ebWritten,   // the file was copied whole
    ebMissing,   // it could not be opened: nothing written, the job goes on
    ebReadFailed // reading broke off: the copy is incomplete
};

// The name for %%BeginDocument: relative to the EPS folder when the path
// begins with it, else the full path.
QString EpsDocumentName(const QString &fileName, const QString &ArbPfad);

// Embeds the EPS file of box at its natural size, its bounding box moved to
// the box's place, isolated by save and restore. Non-empty lines are copied
// as the line reader delivers them, streamed, never held whole.
TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const QString &ArbPfad,
                          const TJobReporter &report);
