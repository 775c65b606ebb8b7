<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CmykTiff</name>
    <message>
        <source>Fehler beim Packen der Bilddaten</source>
        <translation>Cannot compress the image data</translation>
    </message>
    <message>
        <source>Beschädigte TIFF-Datei</source>
        <translation>Damaged TIFF file</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Option --lang verlangt de oder en.</source>
        <translation>Option --lang needs de or en.</translation>
    </message>
    <message>
        <source>Unbekannte Option: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Aufruf: montavo [OPTION] [DATEI ...]

Stellt ein Blatt Papier aus Bildern (EPS, PDF, SVG, PNG, JPEG, TIFF) und Texten
zusammen und druckt es als einen PostScript-Auftrag.

  DATEI          Ein Blatt (Name auf &quot;.mzb&quot;) wird geladen, jede andere Datei als
                 Bild auf das Blatt gelegt (von einer PDF-Datei die erste Seite),
                 nebeneinander an der Stelle, an der &quot;Bild einfügen&quot; es anbietet.
  --lang de|en   Das Fenster auf Deutsch oder Englisch, gleich, was die
                 Einstellungen (&quot;Sprache&quot;) und die Umgebung wählen.
  -h, --help     Diese Hilfe.
  -v, --version  Die Version.
  --             Was folgt, sind Dateien, auch wenn sie mit &quot;-&quot; beginnen.

Die Einstellungen stehen in ~/.config/montavo.ini. Gedruckt ohne Fenster wird
mit montavo-print.
</source>
        <translation>Usage: montavo [OPTION] [FILE ...]

Composes one sheet of paper from pictures (EPS, PDF, SVG, PNG, JPEG, TIFF) and
texts and prints it as one PostScript job.

  FILE           A sheet (a name ending in &quot;.mzb&quot;) is opened; any other file is
                 placed on the sheet as a picture (the first page of a PDF file),
                 side by side where &quot;Insert picture&quot; would offer it.
  --lang de|en   The window in German or English, whatever the settings
                 (&quot;Language&quot;) and the environment choose.
  -h, --help     This help.
  -v, --version  The version.
  --             What follows are files, even if they begin with &quot;-&quot;.

The settings are kept in ~/.config/montavo.ini. To print without a window, use
montavo-print.
</translation>
    </message>
    <message>
        <source>Aufruf: montavo [OPTION] [DATEI ...] (--help erklärt es)</source>
        <translation>Usage: montavo [OPTION] [FILE ...] (--help explains)</translation>
    </message>
</context>
<context>
    <name>ConfinedProcess</name>
    <message>
        <source>Kein absoluter Dateiname: %1</source>
        <translation>Not an absolute file name: %1</translation>
    </message>
    <message>
        <source>Keine Eingabedatei für %1</source>
        <translation>No input file for %1</translation>
    </message>
    <message>
        <source>%1 (%2) lässt sich nicht starten</source>
        <translation>%1 (%2) cannot be started</translation>
    </message>
    <message>
        <source>Kein temporärer Ordner für %1: %2</source>
        <translation>No temporary folder for %1: %2</translation>
    </message>
    <message>
        <source>%1 lieferte mehr als %2 MB</source>
        <translation>%1 produced more than %2 MB</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>%1 nach %2 s abgebrochen</source>
        <translation>%1 stopped after %2 s</translation>
    </message>
    <message>
        <source>%1 nach %2 s Rechenzeit abgebrochen</source>
        <translation>%1 stopped after %2 s of CPU time</translation>
    </message>
    <message>
        <source>%1 abgestürzt (Signal %2)</source>
        <translation>%1 crashed (signal %2)</translation>
    </message>
</context>
<context>
    <name>ConvertedPicture</name>
    <message>
        <source>pdftops (poppler-utils) nicht gefunden</source>
        <translation>pdftops (poppler-utils) not found</translation>
    </message>
    <message>
        <source>montavo-picture nicht gefunden</source>
        <translation>montavo-picture not found</translation>
    </message>
    <message>
        <source>Umwandlung fehlgeschlagen</source>
        <translation>Conversion failed</translation>
    </message>
    <message>
        <source>Kein Zwischenspeicher für umgewandelte Bilder</source>
        <translation>No cache folder for converted pictures</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>Umgewandeltes Bild im Zwischenspeicher verschwunden</source>
        <translation>The converted picture vanished from the cache</translation>
    </message>
</context>
<context>
    <name>CupsJob</name>
    <message>
        <source>Der Drucker nimmt keinen Auftrag an: %1: %2</source>
        <translation>Printer %1 is not accepting jobs: %2</translation>
    </message>
    <message>
        <source>Fehler beim Senden an %1: %2</source>
        <translation>Cannot send to %1: %2</translation>
    </message>
    <message>
        <source>Fehler beim Freigeben des Auftrags auf %1: %2</source>
        <translation>Cannot release the job on %1: %2</translation>
    </message>
</context>
<context>
    <name>DialogUtils</name>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Bestätigen</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorieren</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>Format-Fehler: %1</source>
        <translation>Format error: %1</translation>
    </message>
</context>
<context>
    <name>DosEpsHeader</name>
    <message>
        <source>Keine EPS-Datei: %1</source>
        <translation>Not an EPS file: %1</translation>
    </message>
    <message>
        <source>Beschädigte DOS-EPS-Datei: %1</source>
        <translation>Damaged DOS EPS file: %1</translation>
    </message>
</context>
<context>
    <name>DosEpsSections</name>
    <message>
        <source>PostScript-Teil nicht lesbar</source>
        <translation>Cannot read the PostScript section</translation>
    </message>
</context>
<context>
    <name>EpsErrorNotes</name>
    <message>
        <source>Fehler in EPS-Datei %1: %2</source>
        <translation>Error in EPS file %1: %2</translation>
    </message>
</context>
<context>
    <name>EpsImageWriter</name>
    <message>
        <source>Fehler beim Öffnen von %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben von %1</source>
        <translation>Error writing %1</translation>
    </message>
</context>
<context>
    <name>EpsProbe</name>
    <message>
        <source>Beschädigte EPS-Datei: 
%1</source>
        <translation>Damaged EPS file:
%1</translation>
    </message>
    <message>
        <source>EPS-Datei: 
%1
 nicht gefunden!</source>
        <translation>EPS file not found:
%1</translation>
    </message>
    <message>
        <source>Kein Postscript in 
%1</source>
        <translation>No PostScript in
%1</translation>
    </message>
    <message>
        <source>Keine Bounding Box in 
%1
Verwende Standardgröße</source>
        <translation>No bounding box in
%1
Using the default size</translation>
    </message>
</context>
<context>
    <name>EpsRender</name>
    <message>
        <source>Leere Bounding Box</source>
        <translation>Empty bounding box</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Ghostscript-Fehler %1</source>
        <translation>Ghostscript error %1</translation>
    </message>
    <message>
        <source>Ghostscript hat kein Bild geliefert</source>
        <translation>Ghostscript returned no picture</translation>
    </message>
</context>
<context>
    <name>EpsSource</name>
    <message>
        <source>Fehler beim Lesen von %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Bild beim Drucken geändert: %1</source>
        <translation>Picture changed while printing: %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>keine Datei</source>
        <translation>Not a file</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Daten zu groß</source>
        <translation>Data too large</translation>
    </message>
    <message>
        <source>Fehler beim Lesen von %1</source>
        <translation>Error reading %1</translation>
    </message>
</context>
<context>
    <name>JobMessages</name>
    <message>
        <source>PDF geschrieben: %1 (%2 Bytes)</source>
        <translation>PDF written: %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>PostScript-Datei geschrieben: %1 (%2 Bytes)</source>
        <translation>PostScript file written: %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>PDF unvollständig geschrieben: %1 (%2 Bytes, nicht alle EPS-Dateien)</source>
        <translation>Incomplete PDF written: %1 (%2 bytes, not all EPS files)</translation>
    </message>
    <message>
        <source>PostScript-Datei unvollständig geschrieben: %1 (%2 Bytes, nicht alle EPS-Dateien)</source>
        <translation>Incomplete PostScript file written: %1 (%2 bytes, not all EPS files)</translation>
    </message>
    <message>
        <source>An Drucker %1 übergeben (Auftrag %2)</source>
        <translation>Sent to printer %1 (job %2)</translation>
    </message>
    <message>
        <source>An Drucker %1 übergeben</source>
        <translation>Sent to printer %1</translation>
    </message>
</context>
<context>
    <name>JpegBoxWriter</name>
    <message>
        <source>Beschädigte JPEG-Datei</source>
        <translation>Damaged JPEG file</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>de</source>
        <comment>the code of the language these texts are in</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>MosaSettings</name>
    <message>
        <source>Bilder</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>EPS-Dateien</source>
        <translation>EPS files</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>NumberUtils</name>
    <message>
        <source>%1 ist kein gültiger Hexwert</source>
        <translation>%1 is not a valid hexadecimal number</translation>
    </message>
    <message>
        <source>%1 ist kein gültiger Oktalwert</source>
        <translation>%1 is not a valid octal number</translation>
    </message>
    <message>
        <source>%1 ist kein gültiger Binärwert</source>
        <translation>%1 is not a valid binary number</translation>
    </message>
</context>
<context>
    <name>OkCancelRow</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Ausgabe nach %1</source>
        <translation>Output to %1</translation>
    </message>
</context>
<context>
    <name>PaperFit</name>
    <message>
        <source>1 Box liegt außerhalb des Papiers</source>
        <translation>1 box lies outside the paper</translation>
    </message>
    <message>
        <source>%1 Boxen liegen außerhalb des Papiers</source>
        <translation>%1 boxes lie outside the paper</translation>
    </message>
</context>
<context>
    <name>PaperFormat</name>
    <message>
        <source>var.</source>
        <translation>custom</translation>
    </message>
</context>
<context>
    <name>PathUtils</name>
    <message>
        <source>%1 (Vers. %2)</source>
        <translation>%1 (version %2)</translation>
    </message>
</context>
<context>
    <name>PdfPageInfo</name>
    <message>
        <source>pdfinfo (poppler-utils) nicht gefunden</source>
        <translation>pdfinfo (poppler-utils) not found</translation>
    </message>
    <message>
        <source>PDF-Datei ist verschlüsselt</source>
        <translation>PDF file is encrypted</translation>
    </message>
    <message>
        <source>PDF-Datei hat keine Seite %1</source>
        <translation>PDF file has no page %1</translation>
    </message>
    <message>
        <source>Beschädigte PDF-Datei</source>
        <translation>Damaged PDF file</translation>
    </message>
    <message>
        <source>Beschädigte PDF-Datei (%1)</source>
        <translation>Damaged PDF file (%1)</translation>
    </message>
    <message>
        <source>PDF-Datei hat keine Seite %1 (nur %2)</source>
        <translation>PDF file has no page %1 (only %2)</translation>
    </message>
</context>
<context>
    <name>PictureProbe</name>
    <message>
        <source>Bild nicht verwendbar: 
%1
%2</source>
        <translation>Picture cannot be used:
%1
%2</translation>
    </message>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>File cannot be read</translation>
    </message>
    <message>
        <source>Beschädigte %1-Datei</source>
        <translation>Damaged %1 file</translation>
    </message>
    <message>
        <source>Keine Bilddatei</source>
        <translation>Not a picture file</translation>
    </message>
</context>
<context>
    <name>PortJob</name>
    <message>
        <source>der Anschluss ist nicht belegt</source>
        <translation>the port is not assigned</translation>
    </message>
    <message>
        <source>es gibt keinen Standarddrucker</source>
        <translation>there is no default printer</translation>
    </message>
    <message>
        <source>den Drucker %1 gibt es nicht</source>
        <translation>printer %1 does not exist</translation>
    </message>
    <message>
        <source>%1 (nicht belegt)</source>
        <translation>%1 (not assigned)</translation>
    </message>
    <message>
        <source>%1 (Standarddrucker)</source>
        <translation>%1 (default printer)</translation>
    </message>
    <message>
        <source>%1 (Standarddrucker %2)</source>
        <translation>%1 (default printer %2)</translation>
    </message>
</context>
<context>
    <name>PortTargets</name>
    <message>
        <source>das Gerät %1 gibt es nicht</source>
        <translation>device %1 does not exist</translation>
    </message>
    <message>
        <source>am Gerät %1 liest niemand</source>
        <translation>nothing reads from device %1</translation>
    </message>
    <message>
        <source>%1 ist kein Gerät</source>
        <translation>%1 is not a device</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen (%2)</source>
        <translation>%1 cannot be opened (%2)</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen</source>
        <translation>%1 cannot be opened</translation>
    </message>
    <message>
        <source>Kein Drucker für %1 eingerichtet.</source>
        <translation>No printer set up for %1.</translation>
    </message>
    <message>
        <source>Kein Drucker für %1 eingerichtet: %2.</source>
        <translation>No printer set up for %1: %2.</translation>
    </message>
    <message>
        <source>Einen Drucker wählen Sie unter Einstellungen → Drucker → Zuordnung ..</source>
        <translation>Choose a printer under Settings → Printer → Port mapping …</translation>
    </message>
</context>
<context>
    <name>PositionText</name>
    <message>
        <source> %1 cm / %2 cm</source>
        <translation> %1 cm / %2 cm</translation>
    </message>
    <message>
        <source>BBox:%1x%2</source>
        <translation>BBox:%1x%2</translation>
    </message>
    <message>
        <source>Größe: %1 x %2 cm</source>
        <translation>Size: %1 x %2 cm</translation>
    </message>
    <message>
        <source>1 Box ausgewählt</source>
        <translation>1 box selected</translation>
    </message>
    <message numerus="yes">
        <source>%n Boxen ausgewählt</source>
        <translation>
            <numerusform>%n box selected</numerusform>
            <numerusform>%n boxes selected</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 x %3 cm</source>
        <translation>%1, %2 x %3 cm</translation>
    </message>
</context>
<context>
    <name>PsJob</name>
    <message>
        <source>Ausgabedatei ist zugleich Eingabe: %1</source>
        <translation>Output file is also an input: %1</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen von %1</source>
        <translation>Cannot open %1</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>RangeErrors</name>
    <message>
        <source>Fehler bei Bereichsprüfung (%1)</source>
        <translation>Value out of range (%1)</translation>
    </message>
</context>
<context>
    <name>RasterEps</name>
    <message>
        <source>Beschädigte %1-Datei</source>
        <translation>Damaged %1 file</translation>
    </message>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>Fehler beim Lesen</source>
        <translation>Read error</translation>
    </message>
    <message>
        <source>Nicht genug Speicher für das Bild</source>
        <translation>Not enough memory for the picture</translation>
    </message>
    <message>
        <source>Fehler beim Packen der Bilddaten</source>
        <translation>Cannot compress the image data</translation>
    </message>
    <message>
        <source>Beschädigte %1-Datei (%2)</source>
        <translation>Damaged %1 file (%2)</translation>
    </message>
</context>
<context>
    <name>RasterHeader</name>
    <message>
        <source>Bild größer als %1 × %1 Pixel (%2 × %3)</source>
        <translation>Picture larger than %1 × %1 pixels (%2 × %3)</translation>
    </message>
    <message>
        <source>Bild größer als 1 GB entpackt (%1 × %2 Pixel)</source>
        <translation>Picture larger than 1 GB unpacked (%1 × %2 pixels)</translation>
    </message>
</context>
<context>
    <name>SheetFile</name>
    <message>
        <source>Blattdatei zu groß: %1</source>
        <translation>Sheet file too large: %1</translation>
    </message>
    <message>
        <source>Fehler beim Lesen von %1: %2</source>
        <translation>Error reading %1: %2</translation>
    </message>
    <message>
        <source>Keine Blattdaten in %1</source>
        <translation>No sheet data in %1</translation>
    </message>
    <message>
        <source>Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: %1</source>
        <translation>Damaged sheet file, the number of frames (Count) is missing: %1</translation>
    </message>
    <message>
        <source>Blattdatei beschädigt, die Anzahl der Rahmen (Count=%1) ist ungültig: %2</source>
        <translation>Damaged sheet file, the number of frames (Count=%1) is not valid: %2</translation>
    </message>
    <message>
        <source>Datei:%1 nicht gefunden!</source>
        <translation>File not found: %1</translation>
    </message>
</context>
<context>
    <name>SheetFragment</name>
    <message>
        <source>Die Boxen in der Zwischenablage sind beschädigt: %1</source>
        <translation>The boxes on the clipboard are damaged: %1</translation>
    </message>
    <message>
        <source>Die Boxen in der Zwischenablage sind zu groß (mehr als 16 MB).</source>
        <translation>The boxes on the clipboard are too large (more than 16 MB).</translation>
    </message>
    <message>
        <source>Die Zwischenablage enthält keine Boxen.</source>
        <translation>The clipboard holds no boxes.</translation>
    </message>
    <message>
        <source>Die Boxen in der Zwischenablage sind beschädigt: die Anzahl der Rahmen (Count) fehlt oder ist ungültig.</source>
        <translation>The boxes on the clipboard are damaged: the number of frames (Count) is missing or not valid.</translation>
    </message>
    <message>
        <source>Die Boxen in der Zwischenablage sind beschädigt: mehr Rahmen als ihre Anzahl (Count=%1).</source>
        <translation>The boxes on the clipboard are damaged: more frames than their number (Count=%1).</translation>
    </message>
    <message>
        <source>Die Boxen in der Zwischenablage sind beschädigt: der Rahmen %1 nennt keine Datei mit vollem Pfad.</source>
        <translation>The boxes on the clipboard are damaged: frame %1 names no file with a full path.</translation>
    </message>
</context>
<context>
    <name>SizeFields</name>
    <message>
        <source>Die Größe muss zwischen 0,1 % und 10000 % der Originalgröße liegen</source>
        <translation>The size must be between 0.1% and 10000% of the original size</translation>
    </message>
</context>
<context>
    <name>SvgEps</name>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>SVG-Datei größer als 256 MB</source>
        <translation>SVG file larger than 256 MB</translation>
    </message>
    <message>
        <source>Beschädigte SVG-Datei (%1)</source>
        <translation>Damaged SVG file (%1)</translation>
    </message>
    <message>
        <source>SVG-Datei nicht darstellbar (%1)</source>
        <translation>Cannot draw the SVG file (%1)</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben von %1</source>
        <translation>Error writing %1</translation>
    </message>
</context>
<context>
    <name>SvgSize</name>
    <message>
        <source>SVG-Datei ohne Größe (weder width und height noch viewBox)</source>
        <translation>SVG file without a size (neither width and height nor viewBox)</translation>
    </message>
    <message>
        <source>SVG-Datei mit unbrauchbarer Größe</source>
        <translation>SVG file with an unusable size</translation>
    </message>
    <message>
        <source>SVG-Datei verweist auf andere Dateien (%1), die nicht gelesen werden</source>
        <translation>SVG file refers to other files (%1), which are not read</translation>
    </message>
    <message>
        <source>Keine SVG-Datei</source>
        <translation>Not an SVG file</translation>
    </message>
    <message>
        <source>Beschädigte SVG-Datei (Zeile %1: %2)</source>
        <translation>Damaged SVG file (line %1: %2)</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Kein Platz mehr auf dem Datenträger</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Speicherkontingent erschöpft</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Keine Berechtigung</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Datenträger nur lesbar</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Ordner oder Datei nicht vorhanden</source>
        <translation>No such file or folder</translation>
    </message>
    <message>
        <source>Ein Teil des Pfads ist kein Ordner</source>
        <translation>Part of the path is not a folder</translation>
    </message>
    <message>
        <source>Ist ein Ordner</source>
        <translation>Is a folder</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Name zu lang</source>
        <translation>Name too long</translation>
    </message>
    <message>
        <source>Zu viele symbolische Verknüpfungen</source>
        <translation>Too many symbolic links</translation>
    </message>
    <message>
        <source>Zu viele offene Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben von %1</source>
        <translation>Error writing %1</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben von %1: %2</source>
        <translation>Error writing %1: %2</translation>
    </message>
    <message>
        <source>Verbindung abgewiesen</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>Zeit abgelaufen</source>
        <translation>Timed out</translation>
    </message>
    <message>
        <source>Gerät belegt</source>
        <translation>Device busy</translation>
    </message>
</context>
<context>
    <name>TArrangeCommands</name>
    <message>
        <source>Am &amp;linken Blattrand ausrichten</source>
        <translation>Align to the paper&apos;s &amp;left edge</translation>
    </message>
    <message>
        <source>&amp;Linke Kanten ausrichten</source>
        <translation>Align &amp;left edges</translation>
    </message>
    <message>
        <source>Am &amp;rechten Blattrand ausrichten</source>
        <translation>Align to the paper&apos;s &amp;right edge</translation>
    </message>
    <message>
        <source>&amp;Rechte Kanten ausrichten</source>
        <translation>Align &amp;right edges</translation>
    </message>
    <message>
        <source>Am &amp;oberen Blattrand ausrichten</source>
        <translation>Align to the paper&apos;s t&amp;op edge</translation>
    </message>
    <message>
        <source>&amp;Obere Kanten ausrichten</source>
        <translation>Align t&amp;op edges</translation>
    </message>
    <message>
        <source>Am &amp;unteren Blattrand ausrichten</source>
        <translation>Align to the paper&apos;s &amp;bottom edge</translation>
    </message>
    <message>
        <source>&amp;Untere Kanten ausrichten</source>
        <translation>Align &amp;bottom edges</translation>
    </message>
    <message>
        <source>Auf dem Blatt &amp;horizontal zentrieren</source>
        <translation>Center &amp;horizontally on the sheet</translation>
    </message>
    <message>
        <source>Mitten &amp;horizontal ausrichten</source>
        <translation>Align &amp;horizontal centers</translation>
    </message>
    <message>
        <source>Auf dem Blatt &amp;vertikal zentrieren</source>
        <translation>Center &amp;vertically on the sheet</translation>
    </message>
    <message>
        <source>Mitten &amp;vertikal ausrichten</source>
        <translation>Align &amp;vertical centers</translation>
    </message>
    <message>
        <source>Horizontal verteilen</source>
        <translation>Distribute horizontally</translation>
    </message>
    <message>
        <source>Vertikal verteilen</source>
        <translation>Distribute vertically</translation>
    </message>
    <message>
        <source>Gleiche Breite</source>
        <translation>Same width</translation>
    </message>
    <message>
        <source>Gleiche Höhe</source>
        <translation>Same height</translation>
    </message>
    <message>
        <source>In den Vordergrund</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>In den Hintergrund</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TBatchPrinter</name>
    <message>
        <source>Aufruf: montavo-print [-o DATEI|-] [-P [DRUCKER]] [--eps-dir VERZEICHNIS]
                      [--tile FORMAT [--overlap CM]] [--lang de|en] BLATT

Schreibt das Blatt BLATT (eine mzb-Datei) als einen PostScript-Auftrag.

  -o DATEI               Auftrag in DATEI schreiben; &quot;-&quot; schreibt ihn auf die
                         Standardausgabe, ein Name auf &quot;.pdf&quot; als PDF. Ohne -o
                         geht er in die Datei, die auch das Fenster wählen würde:
                         Ausgabeverzeichnis des Blatts oder EPS-Verzeichnis, Name
                         des Blatts mit Suffix und &quot;.ps&quot;.
  -P [DRUCKER]           Auftrag an den CUPS-Drucker DRUCKER senden, ohne Namen an
                         den Standarddrucker; die Auftragsnummer geht auf die
                         Standardausgabe.
  --eps-dir VERZEICHNIS  EPS-Verzeichnis statt &quot;WorkDir&quot; der Einstellungen.
  --tile FORMAT          Ein Blatt, das größer ist als FORMAT (A4, A3, Letter oder
                         BREITExHÖHE in cm), in Kacheln dieses Papiers drucken:
                         eine Seite je Kachel, mit Schnittmarken und Beschriftung.
  --overlap CM           Überlappung der Kacheln in cm (Vorgabe 1.0).
  --lang de|en           Meldungen auf Deutsch oder Englisch, gleich, was die
                         Einstellungen und die Umgebung wählen.
  -h, --help             Diese Hilfe.
  -v, --version          Die Version.

Die Einstellungen (~/.config/montavo.ini) werden nur gelesen: EPS-Verzeichnis,
Suffix, Schrift für Texte, Papierformat und Position der Fußnote.
Meldungen gehen auf die Standardfehlerausgabe.
Rückgabewert: 0 Auftrag vollständig (beim Drucker: von CUPS angenommen),
1 unvollständig oder nicht geschrieben,
2 falscher Aufruf.
</source>
        <translation>Usage: montavo-print [-o FILE|-] [-P [PRINTER]] [--eps-dir FOLDER]
                     [--tile FORMAT [--overlap CM]] [--lang de|en] SHEET

Writes the sheet SHEET (an mzb file) as one PostScript job.

  -o FILE             Write the job to FILE; &quot;-&quot; writes it to standard output,
                      a name ending in &quot;.pdf&quot; as a PDF. Without -o it goes to
                      the file the window would choose too: the sheet&apos;s output
                      folder or the EPS folder, the sheet&apos;s name with the
                      suffix and &quot;.ps&quot;.
  -P [PRINTER]        Send the job to the CUPS printer PRINTER, without a name
                      to the default printer; the job number goes to standard
                      output.
  --eps-dir FOLDER    EPS folder instead of &quot;WorkDir&quot; of the settings.
  --tile FORMAT       Print a sheet larger than FORMAT (A4, A3, Letter or
                      WIDTHxHEIGHT in cm) in tiles of that paper: one page per
                      tile, with cut marks and a label.
  --overlap CM        Overlap of the tiles in cm (default 1.0).
  --lang de|en        Messages in German or English, whatever the settings and
                      the environment choose.
  -h, --help          This help.
  -v, --version       The version.

The settings (~/.config/montavo.ini) are only read: EPS folder, suffix, font
of texts, paper format and position of the footnote.
Messages go to standard error.
Exit status: 0 job complete (for a printer: accepted by CUPS),
1 incomplete or not written,
2 wrong usage.
</translation>
    </message>
    <message>
        <source>Aufruf: montavo-print [-o DATEI|-] [-P [DRUCKER]] [--eps-dir VERZEICHNIS] BLATT (--help erklärt es)
</source>
        <translation>Usage: montavo-print [-o FILE|-] [-P [PRINTER]] [--eps-dir FOLDER] SHEET (--help explains)
</translation>
    </message>
    <message>
        <source>Option --overlap gilt nur mit --tile.</source>
        <translation>Option --overlap needs --tile.</translation>
    </message>
    <message>
        <source>Überlappung ist keine Zahl: %1</source>
        <translation>Overlap is not a number: %1</translation>
    </message>
    <message>
        <source>Option %1 ist mehrfach angegeben.</source>
        <translation>Option %1 is given more than once.</translation>
    </message>
    <message>
        <source>Option %1 verlangt einen Wert.</source>
        <translation>Option %1 needs a value.</translation>
    </message>
    <message>
        <source>Option --lang verlangt de oder en.</source>
        <translation>Option --lang needs de or en.</translation>
    </message>
    <message>
        <source>Option -P ist mehrfach angegeben.</source>
        <translation>Option -P is given more than once.</translation>
    </message>
    <message>
        <source>Unbekannte Option: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Nur ein Blatt kann gedruckt werden.</source>
        <translation>Only one sheet can be printed.</translation>
    </message>
    <message>
        <source>Kein Blatt angegeben.</source>
        <translation>No sheet given.</translation>
    </message>
    <message>
        <source>Kein Blatt angegeben (-P %1 nennt den Drucker).</source>
        <translation>No sheet given (-P %1 names the printer).</translation>
    </message>
    <message>
        <source>-o und -P schließen einander aus.</source>
        <translation>-o and -P cannot be used together.</translation>
    </message>
    <message>
        <source>Blattdatei kann nicht gelesen werden: %1</source>
        <translation>Cannot read the sheet file: %1</translation>
    </message>
    <message>
        <source>-P DRUCKER wählt einen, lpstat -p zeigt die Drucker.</source>
        <translation>-P PRINTER chooses one; lpstat -p lists the printers.</translation>
    </message>
    <message>
        <source>Standardausgabe</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen von Standardausgabe</source>
        <translation>Cannot open standard output</translation>
    </message>
</context>
<context>
    <name>TBoxCommands</name>
    <message>
        <source>Aktualisieren</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Bildgröße</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Ersetzen</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Text ändern</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>Font ändern</source>
        <translation>Change font</translation>
    </message>
    <message>
        <source>EPS einfügen</source>
        <translation>Insert picture</translation>
    </message>
    <message>
        <source>Drehen</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Größe ändern</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Text drehen</source>
        <translation>Rotate text</translation>
    </message>
</context>
<context>
    <name>TCharTableDialog</name>
    <message>
        <source>Zeichentabelle</source>
        <translation>Character map</translation>
    </message>
    <message>
        <source>Hex-Wert:</source>
        <translation>Hex value:</translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TClipboardCommands</name>
    <message>
        <source>Ausschneiden</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
</context>
<context>
    <name>TCupsConnection</name>
    <message>
        <source>keine Antwort nach %1 Sekunden</source>
        <translation>no answer after %1 seconds</translation>
    </message>
    <message>
        <source>CUPS ist nicht installiert</source>
        <translation>CUPS is not installed</translation>
    </message>
    <message>
        <source>CUPS-Server nicht erreichbar: %1</source>
        <translation>Cannot reach the CUPS server: %1</translation>
    </message>
    <message>
        <source>CUPS-Server nicht erreichbar: %1: %2</source>
        <translation>Cannot reach the CUPS server %1: %2</translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>Fehler beim Schreiben von %1</source>
        <translation>Error writing %1</translation>
    </message>
</context>
<context>
    <name>TFileFilterDialog</name>
    <message>
        <source>Eine Zeile nach oben</source>
        <translation>Move up one row</translation>
    </message>
    <message>
        <source>Eine Zeile nach unten</source>
        <translation>Move down one row</translation>
    </message>
    <message>
        <source>Aus der Liste entfernen</source>
        <translation>Remove from the list</translation>
    </message>
    <message>
        <source>Zur Liste hinzufügen</source>
        <translation>Add to the list</translation>
    </message>
    <message>
        <source>In Liste ersetzen</source>
        <translation>Replace in the list</translation>
    </message>
    <message>
        <source>Beschreibung:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Datei-Filter Dialog</source>
        <translation>File filters</translation>
    </message>
    <message>
        <source>Filtername</source>
        <translation>Filter name</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>TFloatEdit</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Gleitkommawert</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
</context>
<context>
    <name>TFormatPanel</name>
    <message>
        <source>Format: %1</source>
        <translation>Paper: %1</translation>
    </message>
</context>
<context>
    <name>THistoryCombo</name>
    <message>
        <source>Die Liste konnte nicht in %1 gespeichert werden.</source>
        <translation>The list could not be saved to %1.</translation>
    </message>
</context>
<context>
    <name>THistoryList</name>
    <message>
        <source>%1 ist kein gültiger Hexwert</source>
        <translation>%1 is not a valid hexadecimal number</translation>
    </message>
</context>
<context>
    <name>TInputDFloatDialog</name>
    <message>
        <source>Fehler: Bereichsüberschreitung (%1)</source>
        <translation>Error: value out of range (%1)</translation>
    </message>
</context>
<context>
    <name>TInputTextDialog</name>
    <message>
        <source>Text bearbeiten</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>Zeichentabelle</source>
        <translation>Character map</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TMissingPicturesDialog</name>
    <message>
        <source>Fehlende Bilder</source>
        <translation>Missing pictures</translation>
    </message>
    <message>
        <source>Diese Bilder des Blatts wurden nicht gefunden:</source>
        <translation>These pictures of the sheet were not found:</translation>
    </message>
    <message>
        <source>Suchen ..</source>
        <translation>Search …</translation>
    </message>
    <message>
        <source>Einen Ordner wählen: jedes fehlende Bild, das dort oder darunter liegt, wird mit ihm verbunden</source>
        <translation>Choose a folder: every missing picture found in it or below it is linked to its file there</translation>
    </message>
    <message>
        <source>&amp;Datei ..</source>
        <translation>&amp;File …</translation>
    </message>
    <message>
        <source>Die Datei des gewählten Bilds selbst wählen</source>
        <translation>Choose the file of the selected picture yourself</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ordner der fehlenden Bilder</source>
        <translation>Folder of the missing pictures</translation>
    </message>
    <message>
        <source>Datei für %1</source>
        <translation>File for %1</translation>
    </message>
</context>
<context>
    <name>TMosaForm</name>
    <message>
        <source>Spr&amp;ache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;automatisch (wie die Umgebung)</source>
        <translation>&amp;Automatic (as the desktop)</translation>
    </message>
    <message>
        <source>Gilt ab dem nächsten Start</source>
        <translation>Takes effect at the next start</translation>
    </message>
    <message>
        <source>An&amp;ordnen</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>Horizontal ver&amp;teilen</source>
        <translation>Distribute hori&amp;zontally</translation>
    </message>
    <message>
        <source>Vertikal verte&amp;ilen</source>
        <translation>Distribute vertic&amp;ally</translation>
    </message>
    <message>
        <source>Gleiche &amp;Breite</source>
        <translation>Same &amp;width</translation>
    </message>
    <message>
        <source>&amp;Gleiche Höhe</source>
        <translation>Same h&amp;eight</translation>
    </message>
    <message>
        <source>In den Vor&amp;dergrund</source>
        <translation>Bring to &amp;front</translation>
    </message>
    <message>
        <source>In den Hi&amp;ntergrund</source>
        <translation>Send to bac&amp;k</translation>
    </message>
    <message>
        <source>Auss&amp;chneiden</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>Ko&amp;pieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Dupli&amp;zieren</source>
        <translation>Dupl&amp;icate</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Lö&amp;schen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Bild auswählen</source>
        <translation>Choose picture</translation>
    </message>
    <message>
        <source>EPS einfügen</source>
        <translation>Insert picture</translation>
    </message>
    <message>
        <source>Bild neu geladen, neue Größe: %1</source>
        <translation>Picture reloaded, new size: %1</translation>
    </message>
    <message>
        <source>Bild neu geladen: %1</source>
        <translation>Picture reloaded: %1</translation>
    </message>
    <message>
        <source>Text einfügen</source>
        <translation>Insert text</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Box löschen?</source>
        <translation>Delete box?</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Seite der PDF-Datei:</source>
        <translation>Page of the PDF file:</translation>
    </message>
    <message>
        <source>Text löschen?</source>
        <translation>Delete text?</translation>
    </message>
    <message>
        <source>Text ändern</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>Text kopieren</source>
        <translation>Copy text</translation>
    </message>
    <message>
        <source>Blattdaten</source>
        <translation>Sheets</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Blatt speichern?</source>
        <translation>Save sheet?</translation>
    </message>
    <message>
        <source>Alles löschen?</source>
        <translation>Clear everything?</translation>
    </message>
    <message>
        <source>neu</source>
        <translation>new</translation>
    </message>
    <message>
        <source>Lade Blatt</source>
        <translation>Open sheet</translation>
    </message>
    <message>
        <source>Blatt sichern</source>
        <translation>Save sheet</translation>
    </message>
    <message>
        <source>neues Blatt anlegen</source>
        <translation>New sheet</translation>
    </message>
    <message>
        <source>Blatt laden</source>
        <translation>Open sheet</translation>
    </message>
    <message>
        <source>EPS-Boxen aktualisieren</source>
        <translation>Refresh picture boxes</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>ganze Seite anzeigen</source>
        <translation>Show the whole page</translation>
    </message>
    <message>
        <source>vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>verkleinern</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>An Raster aurichten</source>
        <translation>Snap to grid</translation>
    </message>
    <message>
        <source>drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;neues Blatt</source>
        <translation>&amp;New sheet</translation>
    </message>
    <message>
        <source>Blatt &amp;laden ...</source>
        <translation>&amp;Open sheet …</translation>
    </message>
    <message>
        <source>Blatt &amp;sichern</source>
        <translation>&amp;Save sheet</translation>
    </message>
    <message>
        <source>Blatt sichern &amp;als ...</source>
        <translation>Save sheet &amp;as …</translation>
    </message>
    <message>
        <source>L&amp;iste</source>
        <translation>&amp;Recent sheets</translation>
    </message>
    <message>
        <source>&amp;Bild einfügen ..</source>
        <translation>Insert &amp;picture …</translation>
    </message>
    <message>
        <source>A&amp;ktualisieren</source>
        <translation>Re&amp;fresh pictures</translation>
    </message>
    <message>
        <source>&amp;Fehlende Bilder ..</source>
        <translation>&amp;Missing pictures …</translation>
    </message>
    <message>
        <source>&amp;Ende</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Neu Einfügen</source>
        <translation>&amp;New text</translation>
    </message>
    <message>
        <source>PS-&amp;Font ..</source>
        <translation>PostScript &amp;font …</translation>
    </message>
    <message>
        <source>D&amp;rucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Anzeige</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;anpassen</source>
        <translation>&amp;Fit page</translation>
    </message>
    <message>
        <source>&amp;größer</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;kleiner</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>EPS-&amp;Bilder</source>
        <translation>&amp;Pictures</translation>
    </message>
    <message>
        <source>An &amp;Objekten ausrichten</source>
        <translation>Snap to o&amp;bjects</translation>
    </message>
    <message>
        <source>&amp;Werkzeugleiste</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>&amp;oben</source>
        <translation>&amp;Top</translation>
    </message>
    <message>
        <source>&amp;links</source>
        <translation>&amp;Left</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Pfad für EPS-Dateien ..</source>
        <translation>&amp;EPS folder …</translation>
    </message>
    <message>
        <source>Datei-&amp;Filter ..</source>
        <translation>File &amp;types …</translation>
    </message>
    <message>
        <source>Papier-F&amp;ormat</source>
        <translation>Paper &amp;format</translation>
    </message>
    <message>
        <source>&amp;hoch</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>&amp;quer</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <source>&amp;individuell ..</source>
        <translation>&amp;Custom …</translation>
    </message>
    <message>
        <source>Fuß&amp;note</source>
        <translation>Foot&amp;note</translation>
    </message>
    <message>
        <source>&amp;Position</source>
        <translation>&amp;Position</translation>
    </message>
    <message>
        <source>&amp;Raster</source>
        <translation>&amp;Grid</translation>
    </message>
    <message>
        <source>&amp;Größe ..</source>
        <translation>&amp;Size …</translation>
    </message>
    <message>
        <source>&amp;ausrichten</source>
        <translation>Snap &amp;to grid</translation>
    </message>
    <message>
        <source>&amp;Standard-Boxgröße ..</source>
        <translation>Default &amp;box size …</translation>
    </message>
    <message>
        <source>&amp;Drucker</source>
        <translation>P&amp;rinter</translation>
    </message>
    <message>
        <source>&amp;Zuordnung ..</source>
        <translation>&amp;Port mapping …</translation>
    </message>
    <message>
        <source>PS-Ausgabe</source>
        <translation>PostScript &amp;output</translation>
    </message>
    <message>
        <source>in &amp;EPS-Verzeichnis</source>
        <translation>To the &amp;EPS folder</translation>
    </message>
    <message>
        <source>in anderes &amp;Verzeichnis</source>
        <translation>To &amp;another folder</translation>
    </message>
    <message>
        <source>Dateinamen-&amp;Suffix ..</source>
        <translation>File name &amp;suffix …</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>A&amp;bout</translation>
    </message>
    <message>
        <source>EPS-Datei</source>
        <translation>Picture file</translation>
    </message>
    <message>
        <source>Datei &amp;ersetzen ..</source>
        <translation>&amp;Replace file …</translation>
    </message>
    <message>
        <source>&amp;aktualisieren</source>
        <translation>Re&amp;fresh</translation>
    </message>
    <message>
        <source>&amp;Seite ..</source>
        <translation>&amp;Page …</translation>
    </message>
    <message>
        <source>&amp;löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Einpassen ..</source>
        <translation>Fit i&amp;nto …</translation>
    </message>
    <message>
        <source>&amp;Originalgröße</source>
        <translation>&amp;Original size</translation>
    </message>
    <message>
        <source>90° &amp;links drehen</source>
        <translation>Rotate 90° &amp;left</translation>
    </message>
    <message>
        <source>90° &amp;rechts drehen</source>
        <translation>Rotate 90° ri&amp;ght</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>&amp;ändern</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;kopieren</source>
        <translation>Make a co&amp;py</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Font</translation>
    </message>
    <message>
        <source>&amp;Drehen ..</source>
        <translation>&amp;Rotate …</translation>
    </message>
    <message>
        <source>Freie Software, ohne jede Gewähr; Nutzung auf eigene Verantwortung.</source>
        <translation>Free software, without any warranty; use at your own risk.</translation>
    </message>
    <message>
        <source>Verzeichnis mit EPS-Dateien</source>
        <translation>Folder of EPS files</translation>
    </message>
    <message>
        <source>Dateitypen</source>
        <translation>File types</translation>
    </message>
    <message>
        <source>Papiergröße</source>
        <translation>Paper size</translation>
    </message>
    <message>
        <source>Boxgröße</source>
        <translation>Box size</translation>
    </message>
    <message>
        <source>Position der Fußnote</source>
        <translation>Footnote position</translation>
    </message>
    <message>
        <source>Abstand von links:</source>
        <translation>From the left:</translation>
    </message>
    <message>
        <source>Abstand von unten:</source>
        <translation>From the bottom:</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Raster in mm:</source>
        <translation>Grid in mm:</translation>
    </message>
    <message>
        <source>Das PDF %1 wird noch erzeugt (Esc bricht es ab).</source>
        <translation>The PDF %1 is still being made (Esc cancels it).</translation>
    </message>
    <message>
        <source>PDF wird erzeugt: %1 (Esc bricht ab)</source>
        <translation>Making PDF: %1 (Esc cancels)</translation>
    </message>
    <message>
        <source>PDF abgebrochen: %1</source>
        <translation>PDF canceled: %1</translation>
    </message>
    <message>
        <source>Kein Programm zum Anzeigen von %1 gefunden</source>
        <translation>No program found to show %1</translation>
    </message>
    <message>
        <source>Suffix für Postscript-Datei</source>
        <translation>PostScript file suffix</translation>
    </message>
    <message>
        <source>Dateinamen-Suffix:</source>
        <translation>File name suffix:</translation>
    </message>
    <message>
        <source>Es fehlen keine Bilder.</source>
        <translation>No pictures are missing.</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Einpassen in</source>
        <translation>Fit into</translation>
    </message>
    <message>
        <source>Text drehen</source>
        <translation>Rotate text</translation>
    </message>
    <message>
        <source>Winkel (Grad):</source>
        <translation>Angle (degrees):</translation>
    </message>
    <message>
        <source>Alles &amp;auswählen</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>&amp;Rückgängig: %1</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>&amp;Wiederholen: %1</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <source>Verschieben</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>TMoveCommands</name>
    <message>
        <source>Verschieben</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>TNumUpDown</name>
    <message>
        <source>%1 ist bereits mit %2 verknüpft</source>
        <translation>%1 is already linked to %2</translation>
    </message>
</context>
<context>
    <name>TPSFontDialog</name>
    <message>
        <source>Postscript Schriftart</source>
        <translation>PostScript font</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>fett</source>
        <translation>bold</translation>
    </message>
    <message>
        <source>kursiv</source>
        <translation>italic</translation>
    </message>
    <message>
        <source>Größe:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Farbe:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TPageCommands</name>
    <message>
        <source>Papierformat</source>
        <translation>Paper format</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Fußnote</source>
        <translation>Footnote</translation>
    </message>
    <message>
        <source>Fußnotenposition</source>
        <translation>Footnote position</translation>
    </message>
    <message>
        <source>Standard-Boxgröße</source>
        <translation>Default box size</translation>
    </message>
</context>
<context>
    <name>TPdfProgress</name>
    <message>
        <source>PDF wird erzeugt (Esc bricht ab)</source>
        <translation>Making PDF (Esc cancels)</translation>
    </message>
</context>
<context>
    <name>TPdfWork</name>
    <message>
        <source>Fehler beim Öffnen von %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>Ghostscript endete mit Fehler %1</source>
        <translation>Ghostscript failed with exit code %1</translation>
    </message>
    <message>
        <source>Ghostscript schrieb nichts</source>
        <translation>Ghostscript wrote nothing</translation>
    </message>
    <message>
        <source>Fehler beim Erzeugen von %1:
%2</source>
        <translation>Cannot create %1:
%2</translation>
    </message>
</context>
<context>
    <name>TPictureSizeDialog</name>
    <message>
        <source>Größe auf dem Papier:</source>
        <translation>Size on the paper:</translation>
    </message>
    <message>
        <source>&amp;Breite:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Höhe:</source>
        <translation>&amp;Height:</translation>
    </message>
    <message>
        <source>&amp;Seitenverhältnis beibehalten</source>
        <translation>Keep &amp;aspect ratio</translation>
    </message>
</context>
<context>
    <name>TPlotTextDialog</name>
    <message>
        <source>Zeichentabelle</source>
        <translation>Character map</translation>
    </message>
    <message>
        <source>Hochstellen</source>
        <translation>Superscript</translation>
    </message>
    <message>
        <source>Tiefstellen</source>
        <translation>Subscript</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TPortMapDialog</name>
    <message>
        <source>Druckerzuordnung</source>
        <translation>Printer assignment</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 (Standard)</source>
        <translation>%1 (default)</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>%1 (nicht gefunden)</source>
        <translation>%1 (not found)</translation>
    </message>
    <message>
        <source>Gerät …</source>
        <translation>Device …</translation>
    </message>
    <message>
        <source>nicht belegt</source>
        <translation>not assigned</translation>
    </message>
    <message>
        <source>Für %1 fehlt der Pfad des Geräts; er beginnt mit &quot;/&quot; (zum Beispiel /dev/usb/lp0).</source>
        <translation>The device path for %1 is missing; it begins with &quot;/&quot; (for example /dev/usb/lp0).</translation>
    </message>
</context>
<context>
    <name>TPreviewService</name>
    <message>
        <source>EPS-Datei nicht gefunden</source>
        <translation>EPS file not found</translation>
    </message>
    <message>
        <source>EPS-Bilder brauchen Ghostscript (gs), es wurde nicht gefunden</source>
        <translation>EPS pictures need Ghostscript (gs), which was not found</translation>
    </message>
    <message>
        <source>abgebrochen</source>
        <translation>cancelled</translation>
    </message>
</context>
<context>
    <name>TPsPrintDialog</name>
    <message>
        <source>Postscript-Ausgabe</source>
        <translation>PostScript output</translation>
    </message>
    <message>
        <source>auf Drucker</source>
        <translation>to printer</translation>
    </message>
    <message>
        <source>in Datei:</source>
        <translation>to file:</translation>
    </message>
    <message>
        <source>Sofort anzeigen</source>
        <translation>View at once</translation>
    </message>
    <message>
        <source>als &amp;PDF</source>
        <translation>as &amp;PDF</translation>
    </message>
    <message>
        <source>in &amp;Kacheln auf</source>
        <translation>in &amp;tiles on</translation>
    </message>
    <message>
        <source>A4, A3, Letter oder BREITExHÖHE in cm</source>
        <translation>A4, A3, Letter or WIDTHxHEIGHT in cm</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>hochkant</source>
        <translation>portrait</translation>
    </message>
    <message>
        <source>quer</source>
        <translation>landscape</translation>
    </message>
    <message>
        <source>Ü&amp;berlappung</source>
        <translation>O&amp;verlap</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Überlappung ist keine Zahl: %1</source>
        <translation>The overlap is not a number: %1</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>auf Drucker %1</source>
        <translation>to printer %1</translation>
    </message>
</context>
<context>
    <name>TRelinkCommands</name>
    <message>
        <source>Es fehlen keine Bilder.</source>
        <translation>No pictures are missing.</translation>
    </message>
    <message>
        <source>Das fehlende Bild wurde gefunden.</source>
        <translation>The missing picture was found.</translation>
    </message>
    <message numerus="yes">
        <source>Alle %n fehlenden Bilder wurden gefunden.</source>
        <translation>
            <numerusform>The %n missing picture was found.</numerusform>
            <numerusform>All %n missing pictures were found.</numerusform>
        </translation>
    </message>
    <message>
        <source>Das fehlende Bild wurde in %1 nicht gefunden.</source>
        <translation>The missing picture was not found in %1.</translation>
    </message>
    <message numerus="yes">
        <source>Keines der %n fehlenden Bilder wurde in %1 gefunden.</source>
        <translation>
            <numerusform>The %n missing picture was not found in %1.</numerusform>
            <numerusform>None of the %n missing pictures was found in %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 von %2 fehlenden Bildern gefunden, 1 fehlt noch.</source>
        <translation>Found %1 of %2 missing pictures; 1 is still missing.</translation>
    </message>
    <message numerus="yes">
        <source>%1 von %2 fehlenden Bildern gefunden, %n fehlen noch.</source>
        <translation>
            <numerusform>Found %1 of %2 missing pictures; %n is still missing.</numerusform>
            <numerusform>Found %1 of %2 missing pictures; %n are still missing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 gibt es %n-mal an gleich passenden Orten, keines wurde genommen.</source>
        <translation>
            <numerusform>%1 was found %n time in equally good places; none was taken.</numerusform>
            <numerusform>%1 was found %n times in equally good places; none was taken.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 gibt es %n-mal, genommen wurde %2.</source>
        <translation>
            <numerusform>%1 was found %n time; %2 was taken.</numerusform>
            <numerusform>%1 was found %n times; %2 was taken.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Die Suche endete nach %n Einträgen; ein engerer Ordner findet vielleicht mehr.</source>
        <translation>
            <numerusform>The search stopped after %n entry; a narrower folder may find more.</numerusform>
            <numerusform>The search stopped after %n entries; a narrower folder may find more.</numerusform>
        </translation>
    </message>
    <message>
        <source>Bilder suchen</source>
        <translation>Find pictures</translation>
    </message>
</context>
<context>
    <name>TSelectDialog</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TSheetReading</name>
    <message>
        <source>Lade %1 …</source>
        <translation>Opening %1 …</translation>
    </message>
</context>
<context>
    <name>TShellDirDialog</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Geändert am</source>
        <translation>Date Modified</translation>
    </message>
    <message>
        <source>Verzeichnis auswählen</source>
        <translation>Select folder</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Eigene
Dokumente</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Verzeichnis:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Dateien anzeigen</source>
        <translation>Show files</translation>
    </message>
    <message>
        <source>Standardverzeichnis</source>
        <translation>Default folder</translation>
    </message>
    <message>
        <source>Eine Ebene nach oben</source>
        <translation>Up one level</translation>
    </message>
    <message>
        <source>Neues Verzeichnis erstellen</source>
        <translation>Create new folder</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Verzeichnis erstellen</source>
        <translation>Create folder</translation>
    </message>
    <message>
        <source>Verzeichnis löschen</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>Aktualisieren</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Das Durchsuchen der Netzwerkumgebung wird von diesem System nicht unterstützt!</source>
        <translation>Browsing the network is not supported on this system.</translation>
    </message>
    <message>
        <source>Verzeichnis nicht gefunden:<byte value="xd"/>
%1!</source>
        <translation>Folder not found:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Verzeichnis:<byte value="xd"/>
%1<byte value="xd"/>
konnte nicht erstellt werden!</source>
        <translation>The folder<byte value="xd"/>
%1<byte value="xd"/>
could not be created.</translation>
    </message>
    <message>
        <source>Neues Unterverzeichnis:</source>
        <translation>New subfolder:</translation>
    </message>
    <message>
        <source>%1 wurde in den Papierkorb verschoben!</source>
        <translation>%1 was moved to the trash.</translation>
    </message>
    <message>
        <source>%1 Verzeichnisse mit %2 Dateien gelöscht!</source>
        <translation>Deleted %1 folders with %2 files.</translation>
    </message>
    <message>
        <source>Fehler beim Löschen des Verzeichnisses:<byte value="xd"/>
%1!</source>
        <translation>The folder could not be deleted:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Lösche &quot;%1&quot;</source>
        <translation>Delete &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Endgültig</source>
        <translation>Permanently</translation>
    </message>
    <message>
        <source>In Papierkorb</source>
        <translation>Move to trash</translation>
    </message>
    <message>
        <source>Standard: %1</source>
        <translation>Default: %1</translation>
    </message>
</context>
<context>
    <name>TSizeDialog</name>
    <message>
        <source>Papiergröße:</source>
        <translation>Paper size:</translation>
    </message>
    <message>
        <source>Länge:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Breite:</source>
        <translation>Width:</translation>
    </message>
</context>
<context>
    <name>TileLayout</name>
    <message>
        <source>Unbekanntes Papier für Kacheln: %1 (A4, A3, Letter oder BREITExHÖHE in cm)</source>
        <translation>Unknown paper for tiles: %1 (A4, A3, Letter or WIDTHxHEIGHT in cm)</translation>
    </message>
    <message>
        <source>Überlappung der Kacheln muss zwischen 0 und %1 cm liegen</source>
        <translation>The overlap of the tiles must be between 0 and %1 cm</translation>
    </message>
</context>
<context>
    <name>TiledJob</name>
    <message>
        <source>Fehler beim Öffnen von %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>Fehler beim Lesen von %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
</context>
<context>
    <name>ViewMapping</name>
    <message>
        <source>Zoom %1 %</source>
        <translation>Zoom %1 %</translation>
    </message>
</context>
<context>
    <name>montavo-picture</name>
    <message>
        <source>Aufruf: montavo-picture [--lang de|en] eps BILD EPS-DATEI</source>
        <translation>Usage: montavo-picture [--lang de|en] eps PICTURE EPS-FILE</translation>
    </message>
    <message>
        <source>Keine Bilddatei, die sich umwandeln lässt</source>
        <translation>Not a picture that can be converted</translation>
    </message>
</context>
</TS>
