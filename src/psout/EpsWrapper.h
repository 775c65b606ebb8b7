#pragma once
#include <QByteArray>

// The prolog's procedure that runs one embedded EPS file contained:
//   (name) {box matrix} {clippath} file length QmEPSF
// runs the next length bytes of file (currentfile in a job; any file object
// will do) inside stopped, with the box's matrix set before the save, the
// page operators, quit and exitserver made harmless, and everything the file
// leaves behind removed afterwards: operands, dictionaries, its save level
// and the keys it added to globaldict. An error ends only that file; its note
// goes to standard output as "%%[ Fehler in EPS-Datei name: error ]%%".
QByteArray EpsWrapperProcedure();

// The page device's EndPage and BeginPage entries (for the setup's
// setpagedevice): a showpage that an EPS file reaches through systemdict does
// not end the sheet's page, and the file goes on in its box.
QByteArray EpsPageProcedures();

// The start of the note that the wrapper prints for a file that stopped.
inline constexpr const char EpsErrorNoteStart[] = "%%[ Fehler in EPS-Datei ";
