<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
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
        <translation>&amp;Cancel</translation>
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
    <name>PositionText</name>
    <message>
        <source> %1 cm / %2 cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BBox:%1x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe: %1 x %2 cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Box ausgewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n Boxen ausgewählt</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 x %3 cm</source>
        <translation type="unfinished"></translation>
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
    <name>TArrangeCommands</name>
    <message>
        <source>Am &amp;linken Blattrand ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Linke Kanten ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Am &amp;rechten Blattrand ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rechte Kanten ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Am &amp;oberen Blattrand ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Obere Kanten ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Am &amp;unteren Blattrand ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Untere Kanten ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auf dem Blatt &amp;horizontal zentrieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mitten &amp;horizontal ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auf dem Blatt &amp;vertikal zentrieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mitten &amp;vertikal ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal verteilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertikal verteilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gleiche Breite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gleiche Höhe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In den Vordergrund</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In den Hintergrund</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBoxCommands</name>
    <message>
        <source>Aktualisieren</source>
        <translation type="unfinished">Refresh</translation>
    </message>
    <message>
        <source>Bildgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ersetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPS einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drehen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text drehen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCharTableDialog</name>
    <message>
        <source>Zeichentabelle</source>
        <translation>Character table</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFileCommands</name>
    <message>
        <source>Fehler beim Schreiben von %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFileFilterDialog</name>
    <message>
        <source>Eine Zeile nach oben</source>
        <translation>Move up one line</translation>
    </message>
    <message>
        <source>Eine Zeile nach unten</source>
        <translation>Move down one line</translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THistoryCombo</name>
    <message>
        <source>Die Liste konnte nicht in %1 gespeichert werden.</source>
        <translation>The list could not be saved in %1.</translation>
    </message>
</context>
<context>
    <name>THistoryList</name>
    <message>
        <source>%1 ist kein gültiger Hexwert</source>
        <translation>%1 is not a valid hex value</translation>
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
        <translation>Character table</translation>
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
        <translation>Search ..</translation>
    </message>
    <message>
        <source>Einen Ordner wählen: jedes fehlende Bild, das dort oder darunter liegt, wird mit ihm verbunden</source>
        <translation>Choose a folder: every missing picture found in it or below it is linked to it</translation>
    </message>
    <message>
        <source>&amp;Datei ..</source>
        <translation>&amp;File ..</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal ver&amp;teilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertikal verte&amp;ilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gleiche &amp;Breite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gleiche Höhe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In den Vor&amp;dergrund</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In den Hi&amp;ntergrund</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auss&amp;chneiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ko&amp;pieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dupli&amp;zieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lö&amp;schen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPS einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild neu geladen, neue Größe: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bild neu geladen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Box löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite der PDF-Datei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blattdaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blatt speichern?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alles löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lade Blatt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blatt sichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neues Blatt anlegen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blatt laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPS-Boxen aktualisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ganze Seite anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vergrößern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verkleinern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An Raster aurichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;neues Blatt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blatt &amp;laden ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blatt &amp;sichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blatt sichern &amp;als ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;iste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bild einfügen ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;ktualisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fehlende Bilder ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation type="unfinished">&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Neu Einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PS-&amp;Font ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;rucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Anzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;anpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;größer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;kleiner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPS-&amp;Bilder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An &amp;Objekten ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Werkzeugleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;oben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pfad für EPS-Dateien ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei-&amp;Filter ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Papier-F&amp;ormat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;hoch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;quer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;individuell ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fuß&amp;note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Raster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Größe ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;ausrichten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Standard-Boxgröße ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drucker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zuordnung ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PS-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in &amp;EPS-Verzeichnis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in anderes &amp;Verzeichnis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateinamen-&amp;Suffix ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPS-Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei &amp;ersetzen ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;aktualisieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Seite ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Einpassen ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Originalgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90° &amp;links drehen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90° &amp;rechts drehen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drehen ..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freie Software, ohne jede Gewähr; Nutzung auf eigene Verantwortung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzeichnis mit EPS-Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateitypen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Papiergröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boxgröße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position der Fußnote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abstand von links:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abstand von unten:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>Raster in mm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das PDF %1 wird noch erzeugt (Esc bricht es ab).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF wird erzeugt: %1 (Esc bricht ab)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF abgebrochen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Programm zum Anzeigen von %1 gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suffix für Postscript-Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateinamen-Suffix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es fehlen keine Bilder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe</source>
        <translation type="unfinished">Size</translation>
    </message>
    <message>
        <source>Einpassen in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text drehen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Winkel (Grad):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alles &amp;auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rückgängig: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wiederholen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verschieben</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMoveCommands</name>
    <message>
        <source>Verschieben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe</source>
        <translation type="unfinished">Size</translation>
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
        <translation>Colour:</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fußnote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fußnotenposition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard-Boxgröße</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPdfProgress</name>
    <message>
        <source>PDF wird erzeugt (Esc bricht ab)</source>
        <translation type="unfinished"></translation>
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
        <translation>Character table</translation>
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
        <translation>%1 lacks the path of its device; it begins with &quot;/&quot; (for example /dev/usb/lp0).</translation>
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
        <translation>Show at once</translation>
    </message>
    <message>
        <source>als &amp;PDF</source>
        <translation>as &amp;PDF</translation>
    </message>
    <message>
        <source>in &amp;Kacheln auf</source>
        <translation>in &amp;tiles of</translation>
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
        <translation>Overlap is not a number: %1</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>to %1</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das fehlende Bild wurde gefunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Alle %n fehlenden Bilder wurden gefunden.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Das fehlende Bild wurde in %1 nicht gefunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Keines der %n fehlenden Bilder wurde in %1 gefunden.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 von %2 fehlenden Bildern gefunden, 1 fehlt noch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 von %2 fehlenden Bildern gefunden, %n fehlen noch.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 gibt es %n-mal an gleich passenden Orten, keines wurde genommen.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 gibt es %n-mal, genommen wurde %2.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Die Suche endete nach %n Einträgen; ein engerer Ordner findet vielleicht mehr.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Bilder suchen</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation>Modified</translation>
    </message>
    <message>
        <source>Verzeichnis auswählen</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Eigene
Dokumente</source>
        <translation>My
Documents</translation>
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
        <translation>Folder<byte value="xd"/>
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
        <translation>Delete &quot;%1&quot;</translation>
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
        <translation>Length:</translation>
    </message>
    <message>
        <source>Breite:</source>
        <translation>Width:</translation>
    </message>
</context>
<context>
    <name>ViewMapping</name>
    <message>
        <source>Zoom %1 %</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
