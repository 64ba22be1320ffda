<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileDialogs</name>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>All support files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Icon Library</source>
        <translation>Symbolbibliothek</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Portable Network Graphics</source>
        <translation>Portable Network Graphics</translation>
    </message>
    <message>
        <source>Apple Icon</source>
        <translation>Apple-Symbol</translation>
    </message>
    <message>
        <source>Icon Theme</source>
        <translation>Symbolthema</translation>
    </message>
    <message>
        <source>Apple Iconset</source>
        <translation>Apple-Iconset</translation>
    </message>
    <message>
        <source>Application, Library</source>
        <translation>Anwendung, Bibliothek</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Animated Cursor</source>
        <translation>Animierter Mauszeiger</translation>
    </message>
    <message>
        <source>Windows Bitmap</source>
        <translation>Windows-Bitmap</translation>
    </message>
    <message>
        <source>Black and White image</source>
        <translation>Schwarzweißbild</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Mauszeiger</translation>
    </message>
    <message>
        <source>Enhanced Metafile Format</source>
        <translation>Enhanced Metafile</translation>
    </message>
    <message>
        <source>Graphics Interchange Format</source>
        <translation>Graphics Interchange Format</translation>
    </message>
    <message>
        <source>JBIG</source>
        <translation>JBIG</translation>
    </message>
    <message>
        <source>Kodak PhotoCD format</source>
        <translation>Kodak-PhotoCD-Format</translation>
    </message>
    <message>
        <source>Macintosh PICT</source>
        <translation>Macintosh PICT</translation>
    </message>
    <message>
        <source>PCX</source>
        <translation>PCX</translation>
    </message>
    <message>
        <source>SoftImage PIC</source>
        <translation>SoftImage PIC</translation>
    </message>
    <message>
        <source>Alias PIX</source>
        <translation>Alias PIX</translation>
    </message>
    <message>
        <source>Portable Bitmap format</source>
        <translation>Portable-Bitmap-Format</translation>
    </message>
    <message>
        <source>Adobe Photoshop File</source>
        <translation>Adobe-Photoshop-Datei</translation>
    </message>
    <message>
        <source>Sun Rasterfile Format</source>
        <translation>Sun-Rasterdatei</translation>
    </message>
    <message>
        <source>Advanced Visualizer file</source>
        <translation>Advanced-Visualizer-Datei</translation>
    </message>
    <message>
        <source>ULAH RLE Format</source>
        <translation>Utah-RLE-Format</translation>
    </message>
    <message>
        <source>SGI Image File Format</source>
        <translation>SGI-Bilddatei</translation>
    </message>
    <message>
        <source>Targa image file format</source>
        <translation>Targa-Bilddatei</translation>
    </message>
    <message>
        <source>Tagged Image File Format</source>
        <translation>Tagged Image File Format</translation>
    </message>
    <message>
        <source>Windows Metafile Format</source>
        <translation>Windows-Metadatei</translation>
    </message>
    <message>
        <source>X BitMap Format</source>
        <translation>X-Bitmap-Format</translation>
    </message>
    <message>
        <source>X PIxMap Format</source>
        <translation>X-Pixmap-Format</translation>
    </message>
    <message>
        <source>Scalable Vector Graphics</source>
        <translation>Skalierbare Vektorgrafik</translation>
    </message>
    <message>
        <source>Xcursor</source>
        <translation>Xcursor</translation>
    </message>
    <message>
        <source>Xcursor (Linux cursor)</source>
        <translation>Xcursor (Linux-Mauszeiger)</translation>
    </message>
</context>
<context>
    <name>GridAccessibility</name>
    <message>
        <source>Icons</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>%1, 1 image</source>
        <translation>%1, 1 Bild</translation>
    </message>
    <message>
        <source>%1, %2 images</source>
        <translation>%1, %2 Bilder</translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>16 Color</source>
        <translation>16 Farben</translation>
    </message>
    <message>
        <source>256 Color</source>
        <translation>256 Farben</translation>
    </message>
    <message>
        <source>15-Bit Color</source>
        <translation>15-Bit-Farbe</translation>
    </message>
    <message>
        <source>16-Bit Color</source>
        <translation>16-Bit-Farbe</translation>
    </message>
    <message>
        <source>True Color</source>
        <translation>Echtfarben</translation>
    </message>
    <message>
        <source>Windows XP</source>
        <translation>Windows XP</translation>
    </message>
</context>
<context>
    <name>MainRules</name>
    <message>
        <source>Edit with %1</source>
        <translation>Bearbeiten mit %1</translation>
    </message>
    <message>
        <source>Edit the currently selected icon with %1</source>
        <translation>Das ausgewählte Symbol mit %1 bearbeiten</translation>
    </message>
    <message>
        <source>For Help, press F1</source>
        <translation>Drücken Sie F1, um Hilfe zu erhalten</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Tavrin 1.0 -- %1</source>
        <translation>Tavrin 1.0 – %1</translation>
    </message>
    <message>
        <source>%1 icons</source>
        <translation>%1 Symbole</translation>
    </message>
    <message>
        <source>%1   - images(%2) size(%3)</source>
        <translation>%1   – Bilder (%2), Größe (%3)</translation>
    </message>
    <message>
        <source>Open icon library - %1</source>
        <translation>Symbolbibliothek öffnen – %1</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Cannot open file: %1</source>
        <translation>Die Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Cannot open file: %1 (%2)</source>
        <translation>Die Datei kann nicht geöffnet werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Cannot create file: %1 (%2)</source>
        <translation>Die Datei kann nicht angelegt werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Write file failed: %1 (%2)</source>
        <translation>Die Datei konnte nicht geschrieben werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Cannot open folder: %1 (%2)</source>
        <translation>Der Ordner kann nicht geöffnet werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Cannot create folder: %1 (%2)</source>
        <translation>Der Ordner kann nicht angelegt werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Read file failed: %1</source>
        <translation>Die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large.</source>
        <translation>Die Datei „%1“ ist zu groß.</translation>
    </message>
    <message>
        <source>Unexpected end of data at offset %1 (%2 bytes wanted, %3 available)</source>
        <translation>Unerwartetes Ende der Daten bei Position %1 (%2 Bytes verlangt, %3 vorhanden)</translation>
    </message>
    <message>
        <source>Bad alignment shift %1 in resource table</source>
        <translation>Ungültige Ausrichtung %1 in der Ressourcentabelle</translation>
    </message>
    <message>
        <source>Resource entry at offset %1 has no data</source>
        <translation>Der Ressourceneintrag bei Position %1 hat keine Daten</translation>
    </message>
    <message>
        <source>Resource data address %1 lies before its section</source>
        <translation>Die Ressourcendatenadresse %1 liegt vor ihrem Abschnitt</translation>
    </message>
    <message>
        <source>its directory lists %1 images, more than its %2 bytes hold</source>
        <translation>sein Verzeichnis nennt %1 Bilder, mehr als seine %2 Bytes fassen</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>An icon holds at most %1 images; this one is full.</source>
        <translation>Ein Symbol enthält höchstens %1 Bilder; dieses ist voll.</translation>
    </message>
    <message>
        <source>Image %1 (%2x%3, %4 bpp) of an unnamed icon cannot be used: %5.</source>
        <translation>Bild %1 (%2×%3, %4 bpp) eines unbenannten Symbols ist unbrauchbar: %5.</translation>
    </message>
    <message>
        <source>Image %1 (%2x%3, %4 bpp) of icon &quot;%5&quot; cannot be used: %6.</source>
        <translation>Bild %1 (%2×%3, %4 bpp) des Symbols „%5“ ist unbrauchbar: %6.</translation>
    </message>
    <message>
        <source>The %1x%2 image cannot be converted.</source>
        <translation>Das Bild mit %1×%2 Pixeln kann nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>Canceled by user.</source>
        <translation>Vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>The file is bad image.</source>
        <translation>Die Datei ist ein beschädigtes Bild.</translation>
    </message>
    <message>
        <source>The file is not image file.</source>
        <translation>Die Datei ist keine Bilddatei.</translation>
    </message>
    <message>
        <source>Out of system resource.</source>
        <translation>Nicht genügend Systemressourcen.</translation>
    </message>
    <message>
        <source>File read/write failed.</source>
        <translation>Lesen oder Schreiben der Datei fehlgeschlagen.</translation>
    </message>
    <message>
        <source>OS failed.</source>
        <translation>Fehler des Betriebssystems.</translation>
    </message>
    <message>
        <source>Not support this command.</source>
        <translation>Dieser Befehl wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message>
        <source>At most %1 icons can be exported at once.</source>
        <translation>Es können höchstens %1 Symbole auf einmal exportiert werden.</translation>
    </message>
    <message>
        <source>%1 holds square pictures of %2 pixels; no page fits, skipped: %3.</source>
        <translation>%1 enthält quadratische Bilder von %2 Pixeln; keine Seite passt, übersprungen: %3.</translation>
    </message>
    <message>
        <source>Icon library [%1] has changed. Do you want to save the changes?</source>
        <translation>Die Symbolbibliothek [%1] wurde geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these %1 items?</source>
        <translation>Möchten Sie diese %1 Elemente wirklich löschen?</translation>
    </message>
    <message>
        <source>%1 duplicate icons deleted</source>
        <translation>Doppelte Symbole gelöscht: %1</translation>
    </message>
    <message>
        <source>%1 icons selected</source>
        <translation>%1 Symbole ausgewählt</translation>
    </message>
    <message>
        <source>The program is damaged: icon group %1 names image %2, which it does not hold.</source>
        <translation>Das Programm ist beschädigt: Die Symbolgruppe %1 nennt das Bild %2, das es nicht enthält.</translation>
    </message>
    <message>
        <source>The program has no icon group %1.</source>
        <translation>Das Programm hat keine Symbolgruppe %1.</translation>
    </message>
    <message>
        <source>%1: icon added as group %2; its signature was removed, so the program must be signed again</source>
        <translation>%1: Symbol als Gruppe %2 hinzugefügt; seine Signatur wurde entfernt, das Programm muss daher neu signiert werden</translation>
    </message>
    <message>
        <source>%1: icon added as group %2</source>
        <translation>%1: Symbol als Gruppe %2 hinzugefügt</translation>
    </message>
    <message>
        <source>%1: icon group %2 replaced; its signature was removed, so the program must be signed again</source>
        <translation>%1: Symbolgruppe %2 ersetzt; seine Signatur wurde entfernt, das Programm muss daher neu signiert werden</translation>
    </message>
    <message>
        <source>%1: icon group %2 replaced</source>
        <translation>%1: Symbolgruppe %2 ersetzt</translation>
    </message>
    <message>
        <source>there is no icon %1: the file holds %2 icon</source>
        <translation>es gibt kein Symbol %1: die Datei enthält %2 Symbol</translation>
    </message>
    <message>
        <source>there is no icon %1: the file holds %2 icons</source>
        <translation>es gibt kein Symbol %1: die Datei enthält %2 Symbole</translation>
    </message>
    <message>
        <source>No web browser could be started to show %1.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um %1 anzuzeigen.</translation>
    </message>
    <message>
        <source>Write file failed.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file became shorter while it was read</source>
        <translation>Die Datei wurde während des Lesens kürzer</translation>
    </message>
    <message>
        <source>The library file was changed by another program after it was opened; reopen it to see its icons</source>
        <translation>Die Bibliotheksdatei wurde nach dem Öffnen von einem anderen Programm geändert; öffnen Sie sie erneut, um ihre Symbole zu sehen</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>This file is not icon file.</source>
        <translation>Diese Datei ist keine Symboldatei.</translation>
    </message>
    <message>
        <source>This file is not icon library</source>
        <translation>Diese Datei ist keine Symbolbibliothek</translation>
    </message>
    <message>
        <source>The file is not icon library</source>
        <translation>Die Datei ist keine Symbolbibliothek</translation>
    </message>
    <message>
        <source>This file is not a 32-bit resource file.</source>
        <translation>Diese Datei ist keine 32-Bit-Ressourcendatei.</translation>
    </message>
    <message>
        <source>Not support this file.</source>
        <translation>Diese Datei wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>No support this file type.</source>
        <translation>Dieser Dateityp wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Not support this file type.</source>
        <translation>Dieser Dateityp wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Save not support this format</source>
        <translation>Speichern in diesem Format wird nicht unterstützt</translation>
    </message>
    <message>
        <source>The file&apos;s icon groups ask for far more image data than the file holds.</source>
        <translation>Die Symbolgruppen der Datei verlangen weit mehr Bilddaten, als die Datei enthält.</translation>
    </message>
    <message>
        <source>The icon image header is not a BITMAPINFOHEADER.</source>
        <translation>Der Kopf des Symbolbilds ist kein BITMAPINFOHEADER.</translation>
    </message>
    <message>
        <source>The icon image has an unusable size.</source>
        <translation>Das Symbolbild hat eine unbrauchbare Größe.</translation>
    </message>
    <message>
        <source>The icon image has an unsupported bit count.</source>
        <translation>Das Symbolbild hat eine nicht unterstützte Farbtiefe.</translation>
    </message>
    <message>
        <source>The icon image is compressed in a way icons do not use.</source>
        <translation>Das Symbolbild ist auf eine Weise komprimiert, die Symbole nicht verwenden.</translation>
    </message>
    <message>
        <source>The icon image is truncated.</source>
        <translation>Das Symbolbild ist abgeschnitten.</translation>
    </message>
    <message>
        <source>Not enough memory for the icon image.</source>
        <translation>Nicht genügend Arbeitsspeicher für das Symbolbild.</translation>
    </message>
    <message>
        <source>The PNG icon image cannot be decoded.</source>
        <translation>Das PNG-Symbolbild kann nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>The icon image is too short to hold a header.</source>
        <translation>Das Symbolbild ist zu kurz für einen Kopf.</translation>
    </message>
    <message>
        <source>its width or height is not 1 to 16384 pixels</source>
        <translation>seine Breite oder Höhe liegt nicht zwischen 1 und 16384 Pixeln</translation>
    </message>
    <message>
        <source>its colour rows need more bytes than it holds</source>
        <translation>seine Farbzeilen brauchen mehr Bytes, als es enthält</translation>
    </message>
    <message>
        <source>its PNG data is too short for that many pixels</source>
        <translation>seine PNG-Daten sind zu kurz für so viele Pixel</translation>
    </message>
    <message>
        <source>The icon handle holds no icon.</source>
        <translation>Das Symbol-Handle enthält kein Symbol.</translation>
    </message>
    <message>
        <source>The library is too large to be written as an icon library.</source>
        <translation>Die Bibliothek ist zu groß, um als Symbolbibliothek geschrieben zu werden.</translation>
    </message>
    <message>
        <source>The stream is not an icon.</source>
        <translation>Der Datenstrom ist kein Symbol.</translation>
    </message>
    <message>
        <source>An icon image is 1 to 65535 pixels wide and high.</source>
        <translation>Ein Symbolbild ist 1 bis 65535 Pixel breit und hoch.</translation>
    </message>
    <message>
        <source>The bitmap is empty.</source>
        <translation>Die Bitmap ist leer.</translation>
    </message>
    <message>
        <source>The converted image is not an icon image.</source>
        <translation>Das umgewandelte Bild ist kein Symbolbild.</translation>
    </message>
    <message>
        <source>The converted image is not a valid icon image.</source>
        <translation>Das umgewandelte Bild ist kein gültiges Symbolbild.</translation>
    </message>
    <message>
        <source>The icon has no images.</source>
        <translation>Das Symbol hat keine Bilder.</translation>
    </message>
    <message>
        <source>The image could not be converted.</source>
        <translation>Das Bild konnte nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>The clipboard needs a running desktop application (QGuiApplication)</source>
        <translation>Die Zwischenablage braucht eine laufende Desktop-Anwendung (QGuiApplication)</translation>
    </message>
    <message>
        <source>The clipboard can only be used from the application&apos;s main thread</source>
        <translation>Die Zwischenablage kann nur aus dem Haupt-Thread der Anwendung benutzt werden</translation>
    </message>
    <message>
        <source>The desktop clipboard is not available</source>
        <translation>Die Zwischenablage des Desktops ist nicht verfügbar</translation>
    </message>
    <message>
        <source>The icon image is too short</source>
        <translation>Das Symbolbild ist zu kurz</translation>
    </message>
    <message>
        <source>The clipboard&apos;s BMP is damaged</source>
        <translation>Das BMP in der Zwischenablage ist beschädigt</translation>
    </message>
    <message>
        <source>The bitmap header is too small</source>
        <translation>Der Bitmap-Kopf ist zu klein</translation>
    </message>
    <message>
        <source>Compressed bitmaps are not supported</source>
        <translation>Komprimierte Bitmaps werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Only bitmaps of one plane are supported</source>
        <translation>Nur Bitmaps mit einer Ebene werden unterstützt</translation>
    </message>
    <message>
        <source>The bitmap&apos;s number of bits per pixel is not supported</source>
        <translation>Die Farbtiefe der Bitmap wird nicht unterstützt</translation>
    </message>
    <message>
        <source>The bitmap is empty</source>
        <translation>Die Bitmap ist leer</translation>
    </message>
    <message>
        <source>The bitmap is shorter than its header says</source>
        <translation>Die Bitmap ist kürzer, als ihr Kopf angibt</translation>
    </message>
    <message>
        <source>An icon image needs a width and a height of at least 1</source>
        <translation>Ein Symbolbild braucht eine Breite und Höhe von mindestens 1</translation>
    </message>
    <message>
        <source>Icon images of that number of bits per pixel are not supported</source>
        <translation>Symbolbilder mit dieser Farbtiefe werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Not a recognised BMP format file</source>
        <translation>Keine Datei in einem bekannten BMP-Format</translation>
    </message>
    <message>
        <source>The BMP file is too short for its headers</source>
        <translation>Die BMP-Datei ist zu kurz für ihre Köpfe</translation>
    </message>
    <message>
        <source>OS/2 style BMPs Not Supported</source>
        <translation>BMPs im OS/2-Stil werden nicht unterstützt</translation>
    </message>
    <message>
        <source>The colour table or the pixels lie outside the BMP file</source>
        <translation>Die Farbtabelle oder die Pixel liegen außerhalb der BMP-Datei</translation>
    </message>
    <message>
        <source>The colour table of the bitmap is too large</source>
        <translation>Die Farbtabelle der Bitmap ist zu groß</translation>
    </message>
    <message>
        <source>Bitmaps with a negative width or height are not supported</source>
        <translation>Bitmaps mit negativer Breite oder Höhe werden nicht unterstützt</translation>
    </message>
    <message>
        <source>The bitmap is too large</source>
        <translation>Die Bitmap ist zu groß</translation>
    </message>
    <message>
        <source>The output buffer is too small</source>
        <translation>Der Ausgabepuffer ist zu klein</translation>
    </message>
    <message>
        <source>No size result given</source>
        <translation>Kein Ziel für die Größe angegeben</translation>
    </message>
    <message>
        <source>No bitmap given</source>
        <translation>Keine Bitmap angegeben</translation>
    </message>
    <message>
        <source>File name is empty.</source>
        <translation>Der Dateiname ist leer.</translation>
    </message>
    <message>
        <source>The file name is empty.</source>
        <translation>Der Dateiname ist leer.</translation>
    </message>
    <message>
        <source>The image is empty.</source>
        <translation>Das Bild ist leer.</translation>
    </message>
    <message>
        <source>The BMP file is truncated: pixel rows are missing.</source>
        <translation>Die BMP-Datei ist abgeschnitten: Pixelzeilen fehlen.</translation>
    </message>
    <message>
        <source>OS/2 BMPs compressed with Huffman 1D or RLE24 are not supported.</source>
        <translation>Mit Huffman 1D oder RLE24 komprimierte OS/2-BMPs werden nicht unterstützt.</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>Vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Incorrect version.</source>
        <translation>Falsche Version.</translation>
    </message>
    <message>
        <source>GetProcAddress failed. ErrorCode: %d</source>
        <translation>GetProcAddress fehlgeschlagen. Fehlercode: %d</translation>
    </message>
    <message>
        <source>This importer or exporter has no plug-in behind it.</source>
        <translation>Hinter diesem Import- oder Exportmodul steht kein Plug-in.</translation>
    </message>
    <message>
        <source>The screen capture needs a bitmap to deliver into.</source>
        <translation>Die Bildschirmaufnahme braucht eine Bitmap als Ziel.</translation>
    </message>
    <message>
        <source>The screen cannot be captured here.</source>
        <translation>Der Bildschirm kann hier nicht aufgenommen werden.</translation>
    </message>
    <message>
        <source>Icon image page no overflow</source>
        <translation>Die Nummer der Bildseite liegt außerhalb des Symbols</translation>
    </message>
    <message>
        <source>The host is too old for this plug-in.</source>
        <translation>Das Programm ist für dieses Plug-in zu alt.</translation>
    </message>
    <message>
        <source>An icon to export is not in the list.</source>
        <translation>Ein zu exportierendes Symbol ist nicht in der Liste.</translation>
    </message>
    <message>
        <source>Too many icons for one resource file.</source>
        <translation>Zu viele Symbole für eine Ressourcendatei.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Create process failed</source>
        <translation>Der Prozess konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>Die Zwischenablage enthält kein Bild.</translation>
    </message>
    <message>
        <source>The picture on the clipboard is not a bitmap this program reads.</source>
        <translation>Das Bild in der Zwischenablage ist keine Bitmap, die dieses Programm lesen kann.</translation>
    </message>
    <message>
        <source>This copy of Tavrin was built without the project&apos;s address (TAVRIN_REPOSITORY_URL).</source>
        <translation>Diese Tavrin-Ausgabe wurde ohne die Adresse des Projekts gebaut (TAVRIN_REPOSITORY_URL).</translation>
    </message>
    <message>
        <source>The file is not a 32- or 64-bit Windows program.</source>
        <translation>Die Datei ist kein 32- oder 64-Bit-Windows-Programm.</translation>
    </message>
    <message>
        <source>The file is a 16-bit Windows program; icons can be put only into 32- and 64-bit programs.</source>
        <translation>Die Datei ist ein 16-Bit-Windows-Programm; Symbole lassen sich nur in 32- und 64-Bit-Programme einsetzen.</translation>
    </message>
    <message>
        <source>The program is damaged: part of it lies past the end of the file.</source>
        <translation>Das Programm ist beschädigt: Ein Teil davon liegt hinter dem Dateiende.</translation>
    </message>
    <message>
        <source>The program is damaged: its headers are inconsistent.</source>
        <translation>Das Programm ist beschädigt: Seine Köpfe widersprechen sich.</translation>
    </message>
    <message>
        <source>The program is damaged: its sections overlap.</source>
        <translation>Das Programm ist beschädigt: Seine Abschnitte überlappen sich.</translation>
    </message>
    <message>
        <source>The program is damaged: its resource directory loops, nests too deep, names one resource twice or points outside its sections.</source>
        <translation>Das Programm ist beschädigt: Sein Ressourcenverzeichnis enthält eine Schleife, ist zu tief verschachtelt, nennt eine Ressource doppelt oder zeigt außerhalb seiner Abschnitte.</translation>
    </message>
    <message>
        <source>The program is signed, and a changed program would no longer match its signature. Use --signature strip to remove the signature (sign the program again afterwards).</source>
        <translation>Das Programm ist signiert, und ein geändertes Programm passte nicht mehr zu seiner Signatur. Entfernen Sie die Signatur mit --signature strip (und signieren Sie das Programm danach neu).</translation>
    </message>
    <message>
        <source>The program&apos;s headers have no room for another section, and its resources do not fit where they are.</source>
        <translation>In den Köpfen des Programms ist kein Platz für einen weiteren Abschnitt, und seine Ressourcen passen nicht an ihren Platz.</translation>
    </message>
    <message>
        <source>The program would grow past 4 GB.</source>
        <translation>Das Programm würde größer als 4 GB.</translation>
    </message>
    <message>
        <source>The program has no free icon IDs left.</source>
        <translation>Das Programm hat keine freien Symbolkennungen mehr.</translation>
    </message>
    <message>
        <source>is a folder (use -r to search it)</source>
        <translation>ist ein Ordner (mit -r wird er durchsucht)</translation>
    </message>
    <message>
        <source>Save the icon library before putting an icon into it: it has unsaved changes.</source>
        <translation>Speichern Sie die Symbolbibliothek, bevor Sie ein Symbol daraus einsetzen: Sie hat ungespeicherte Änderungen.</translation>
    </message>
    <message>
        <source>The program is signed. Remove the signature? It must be signed again afterwards.</source>
        <translation>Das Programm ist signiert. Die Signatur entfernen? Es muss danach neu signiert werden.</translation>
    </message>
    <message>
        <source>An ICNS file</source>
        <translation>Eine ICNS-Datei</translation>
    </message>
    <message>
        <source>16, 32, 48, 64, 128, 256, 512 or 1024</source>
        <translation>16, 32, 48, 64, 128, 256, 512 oder 1024</translation>
    </message>
    <message>
        <source>An icon theme</source>
        <translation>Ein Symbolthema</translation>
    </message>
    <message>
        <source>1 or more</source>
        <translation>1 oder mehr</translation>
    </message>
    <message>
        <source>16, 32, 64, 128, 256, 512 or 1024</source>
        <translation>16, 32, 64, 128, 256, 512 oder 1024</translation>
    </message>
    <message>
        <source>An iconset</source>
        <translation>Ein Iconset</translation>
    </message>
</context>
<context>
    <name>PluginKind</name>
    <message>
        <source>Application &amp;&amp; Library</source>
        <translation>Anwendung &amp;&amp; Bibliothek</translation>
    </message>
    <message>
        <source>Windows Icon Library</source>
        <translation>Windows-Symbolbibliothek</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
</context>
<context>
    <name>tavrin::AboutDialog</name>
    <message>
        <source>Made by %1. %2</source>
        <translation>Erstellt von %1. %2</translation>
    </message>
    <message>
        <source>Made by %1. New versions and the author: &lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;</source>
        <translation>Erstellt von %1. Neue Versionen und der Autor: &lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>Über Tavrin</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>Windows icon library manager</source>
        <translation>Verwaltung von Windows-Symbolbibliotheken</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Freie Software unter der GNU General Public License, Version 3 oder später.</translation>
    </message>
</context>
<context>
    <name>tavrin::BuiltInAboutDialog</name>
    <message>
        <source>About...</source>
        <translation>Über …</translation>
    </message>
    <message>
        <source>Icon I/O Plug-ins</source>
        <translation>Ein-/Ausgabe-Plugins für Symbole</translation>
    </message>
    <message>
        <source>Plug-in picture</source>
        <translation>Plugin-Bild</translation>
    </message>
    <message>
        <source>Built-in importers and exporters of Tavrin,
made by Orvane.</source>
        <translation>Eingebaute Import- und Exportmodule von Tavrin,
erstellt von Orvane.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>tavrin::FolderPickerDialog</name>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Include sub-directories</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
</context>
<context>
    <name>tavrin::IconPropertiesDialog</name>
    <message>
        <source>Icon Properties</source>
        <translation>Symboleigenschaften</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Icon picture</source>
        <translation>Symbolbild</translation>
    </message>
    <message>
        <source>Formats</source>
        <translation>Formate</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Delete image format</source>
        <translation>Bildformat löschen</translation>
    </message>
    <message>
        <source>Picture of the chosen format</source>
        <translation>Bild des gewählten Formats</translation>
    </message>
    <message>
        <source>Icon size: %1 bytes</source>
        <translation>Symbolgröße: %1 Bytes</translation>
    </message>
    <message>
        <source>Image formats (%1)</source>
        <translation>Bildformate (%1)</translation>
    </message>
</context>
<context>
    <name>tavrin::LibraryPropertiesDialog</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>File Properties</source>
        <translation>Dateieigenschaften</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Icons total: </source>
        <translation>Symbole insgesamt: </translation>
    </message>
    <message>
        <source>Images total:</source>
        <translation>Bilder insgesamt:</translation>
    </message>
    <message>
        <source>Image formats (%1)</source>
        <translation>Bildformate (%1)</translation>
    </message>
    <message>
        <source>Icon size: %1 bytes</source>
        <translation>Symbolgröße: %1 Bytes</translation>
    </message>
</context>
<context>
    <name>tavrin::MainCommands</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new icon library</source>
        <translation>Eine neue Symbolbibliothek anlegen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>Open a icon library</source>
        <translation>Eine Symbolbibliothek öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current icon library</source>
        <translation>Die aktuelle Symbolbibliothek speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active icon library with a different name or in a different location</source>
        <translation>Die aktive Symbolbibliothek unter einem anderen Namen oder an einem anderen Ort speichern</translation>
    </message>
    <message>
        <source>New &amp;window</source>
        <translation>Neues &amp;Fenster</translation>
    </message>
    <message>
        <source>Create a new Tavrin window</source>
        <translation>Ein neues Tavrin-Fenster öffnen</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Allows you view and change options</source>
        <translation>Einstellungen ansehen und ändern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close the open icon library and then close the product</source>
        <translation>Die offene Symbolbibliothek schließen und das Programm beenden</translation>
    </message>
    <message>
        <source>Icon library &amp;properties...</source>
        <translation>&amp;Bibliothekseigenschaften...</translation>
    </message>
    <message>
        <source>Icon library properties</source>
        <translation>Eigenschaften der Symbolbibliothek</translation>
    </message>
    <message>
        <source>Edit with</source>
        <translation>Bearbeiten mit</translation>
    </message>
    <message>
        <source>Edit the currently selected icon with</source>
        <translation>Das ausgewählte Symbol bearbeiten mit</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Remove current selected icon(s) from library</source>
        <translation>Die ausgewählten Symbole aus der Bibliothek entfernen</translation>
    </message>
    <message>
        <source>&amp;Undelete</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Reinsert the icons you delete</source>
        <translation>Die gelöschten Symbole wieder einfügen</translation>
    </message>
    <message>
        <source>D&amp;elete image page</source>
        <translation>Bild&amp;seite löschen</translation>
    </message>
    <message>
        <source>Remove a specific image format from an current selected icon</source>
        <translation>Ein bestimmtes Bildformat aus dem ausgewählten Symbol entfernen</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>selects all items in the window</source>
        <translation>Wählt alle Elemente im Fenster aus</translation>
    </message>
    <message>
        <source>&amp;Invert select</source>
        <translation>Auswahl &amp;umkehren</translation>
    </message>
    <message>
        <source>Toggles the selected state of all items in the view</source>
        <translation>Kehrt die Auswahl aller Elemente der Ansicht um</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>Um&amp;benennen...</translation>
    </message>
    <message>
        <source>Renames the selected icon</source>
        <translation>Benennt das ausgewählte Symbol um</translation>
    </message>
    <message>
        <source>Icon &amp;properties...</source>
        <translation>Symbol&amp;eigenschaften...</translation>
    </message>
    <message>
        <source>Allows you to view properties for the selected icon</source>
        <translation>Zeigt die Eigenschaften des ausgewählten Symbols</translation>
    </message>
    <message>
        <source>Extract icons from &amp;files...</source>
        <translation>Symbole aus &amp;Dateien holen...</translation>
    </message>
    <message>
        <source>Extract icons from ICO, CUR, ICL, EXE, DLL, CPL, OCX files and add them into current library</source>
        <translation>Symbole aus ICO-, CUR-, ICL-, EXE-, DLL-, CPL- und OCX-Dateien holen und der aktuellen Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>Create icon from &amp;images...</source>
        <translation>Symbole aus &amp;Bildern erstellen...</translation>
    </message>
    <message>
        <source>Create icons from image files in 24 formats and add them into current library</source>
        <translation>Symbole aus Bilddateien in 24 Formaten erstellen und der aktuellen Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Search icons...</source>
        <translation>Symbole &amp;suchen...</translation>
    </message>
    <message>
        <source>Search icons in folder and add them into current library</source>
        <translation>Symbole in einem Ordner suchen und der aktuellen Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Eliminate duplicate icons</source>
        <translation>Doppelte Symbole &amp;entfernen</translation>
    </message>
    <message>
        <source>Eliminate duplicate icons from current library</source>
        <translation>Doppelte Symbole aus der aktuellen Bibliothek entfernen</translation>
    </message>
    <message>
        <source>Save as &amp;ICO...</source>
        <translation>Als &amp;ICO speichern...</translation>
    </message>
    <message>
        <source>Save current selected icons to  ICO files</source>
        <translation>Die ausgewählten Symbole als ICO-Dateien speichern</translation>
    </message>
    <message>
        <source>Save as &amp;BMP...</source>
        <translation>Als BM&amp;P speichern...</translation>
    </message>
    <message>
        <source>Save current selected icons to BMP files</source>
        <translation>Die ausgewählten Symbole als BMP-Dateien speichern</translation>
    </message>
    <message>
        <source>Save as &amp;JPG...</source>
        <translation>Als &amp;JPG speichern...</translation>
    </message>
    <message>
        <source>Save current selected icons to JPG files</source>
        <translation>Die ausgewählten Symbole als JPG-Dateien speichern</translation>
    </message>
    <message>
        <source>Save as &amp;PNG...</source>
        <translation>Als P&amp;NG speichern...</translation>
    </message>
    <message>
        <source>Save current selected icons to PNG files</source>
        <translation>Die ausgewählten Symbole als PNG-Dateien speichern</translation>
    </message>
    <message>
        <source>Save as IC&amp;NS...</source>
        <translation>Als I&amp;CNS speichern...</translation>
    </message>
    <message>
        <source>Save current selected icons to Apple icon files</source>
        <translation>Die ausgewählten Symbole als Apple-Symboldateien speichern</translation>
    </message>
    <message>
        <source>Save as ic&amp;onset...</source>
        <translation>Als ic&amp;onset speichern...</translation>
    </message>
    <message>
        <source>Save current selected icons to Apple iconset folders</source>
        <translation>Die ausgewählten Symbole als Apple-Iconset-Ordner speichern</translation>
    </message>
    <message>
        <source>Save as icon t&amp;heme...</source>
        <translation>Als Symbol&amp;thema speichern...</translation>
    </message>
    <message>
        <source>Save current selected icons into a freedesktop icon theme folder</source>
        <translation>Die ausgewählten Symbole in den Ordner eines freedesktop-Symbolthemas speichern</translation>
    </message>
    <message>
        <source>Pu&amp;t into program...</source>
        <translation>In Pro&amp;gramm einsetzen...</translation>
    </message>
    <message>
        <source>Put the selected icon into a Windows program as its icon</source>
        <translation>Das ausgewählte Symbol als Programmsymbol in ein Windows-Programm einsetzen</translation>
    </message>
    <message>
        <source>&amp;Specific mode</source>
        <translation>&amp;Formatmodus</translation>
    </message>
    <message>
        <source>Displays specific image</source>
        <translation>Zeigt ein bestimmtes Bildformat</translation>
    </message>
    <message>
        <source>&amp;Raw mode</source>
        <translation>&amp;Rohmodus</translation>
    </message>
    <message>
        <source>Displays all image formats included in each icon</source>
        <translation>Zeigt alle Bildformate jedes Symbols</translation>
    </message>
    <message>
        <source>&amp;Desktop mode (Large)</source>
        <translation>&amp;Desktop-Modus (groß)</translation>
    </message>
    <message>
        <source>Displays a large icon</source>
        <translation>Zeigt ein großes Symbol</translation>
    </message>
    <message>
        <source>&amp;Windows mode (Large &amp;&amp; Small)</source>
        <translation>W&amp;indows-Modus (groß &amp;&amp; klein)</translation>
    </message>
    <message>
        <source>Displays both large and small icons</source>
        <translation>Zeigt große und kleine Symbole</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>Sorts items by name</source>
        <translation>Sortiert die Elemente nach Namen</translation>
    </message>
    <message>
        <source>Image Count</source>
        <translation>Anzahl der &amp;Bilder</translation>
    </message>
    <message>
        <source>Sorts items by images count</source>
        <translation>Sortiert die Elemente nach Anzahl der Bilder</translation>
    </message>
    <message>
        <source>Icon Format</source>
        <translation>Symbol&amp;format</translation>
    </message>
    <message>
        <source>Sorts items by specific image format</source>
        <translation>Sortiert die Elemente nach dem gewählten Bildformat</translation>
    </message>
    <message>
        <source>Change &amp;background color...</source>
        <translation>&amp;Hintergrundfarbe ändern...</translation>
    </message>
    <message>
        <source>Change background color...</source>
        <translation>Hintergrundfarbe ändern...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Displays the Help Topics dialog box</source>
        <translation>Zeigt die Hilfethemen</translation>
    </message>
    <message>
        <source>Check for a &amp;new version...</source>
        <translation>Nach einer &amp;neuen Version suchen...</translation>
    </message>
    <message>
        <source>Check for the newest version</source>
        <translation>Nach der neuesten Version suchen</translation>
    </message>
    <message>
        <source>Send &amp;E-mail to author...</source>
        <translation>&amp;E-Mail an den Autor senden...</translation>
    </message>
    <message>
        <source>Send an email to author</source>
        <translation>Dem Autor eine E-Mail senden</translation>
    </message>
    <message>
        <source>&amp;License agreement</source>
        <translation>&amp;Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>Displays Tavrin license information</source>
        <translation>Zeigt die Lizenz von Tavrin</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>Displays program information, version number and copyright</source>
        <translation>Zeigt Programminformationen, Versionsnummer und Copyright</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Icon</source>
        <translation>&amp;Symbol</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Arrange Icons By</source>
        <translation>Symbole &amp;anordnen nach</translation>
    </message>
    <message>
        <source>Main toolbar</source>
        <translation>Hauptwerkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>Shows or hides the toolbar</source>
        <translation>Zeigt oder verbirgt die Werkzeugleiste</translation>
    </message>
    <message>
        <source>Image format of the specific mode</source>
        <translation>Bildformat des Formatmodus</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Capture icon from &amp;screen...</source>
        <translation>Symbol vom Bildschirm &amp;aufnehmen...</translation>
    </message>
    <message>
        <source>Capture a part of the screen and add it into current library as an icon</source>
        <translation>Einen Teil des Bildschirms aufnehmen und der aktuellen Bibliothek als Symbol hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Copy image</source>
        <translation>Bild &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy the selected icon&apos;s image to the clipboard</source>
        <translation>Das Bild des ausgewählten Symbols in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste as new icon</source>
        <translation>Als neues Symbol ein&amp;fügen</translation>
    </message>
    <message>
        <source>Add the picture on the clipboard into current library as an icon</source>
        <translation>Das Bild aus der Zwischenablage der aktuellen Bibliothek als Symbol hinzufügen</translation>
    </message>
</context>
<context>
    <name>tavrin::MainWindow</name>
    <message>
        <source>Tavrin 1.0</source>
        <translation>Tavrin 1.0</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
</context>
<context>
    <name>tavrin::OptionsDialog</name>
    <message>
        <source>Edit icon with %1</source>
        <translation>Symbol mit %1 bearbeiten</translation>
    </message>
    <message>
        <source>Popup icon properties window</source>
        <translation>Fenster mit den Symboleigenschaften öffnen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Edit icon with:</source>
        <translation>Symbole bearbeiten mit:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>When double click selected icon, then:</source>
        <translation>Bei Doppelklick auf das gewählte Symbol:</translation>
    </message>
    <message>
        <source>Using Tavrin to open icon library files (*.ICL)</source>
        <translation>Symbolbibliotheken (*.ICL) mit Tavrin öffnen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Select Application</source>
        <translation>Anwendung auswählen</translation>
    </message>
    <message>
        <source>Application (*);;Application (*.exe)</source>
        <translation>Anwendung (*);;Anwendung (*.exe)</translation>
    </message>
    <message>
        <source>One page of the picture&apos;s size, at most 128 pixels</source>
        <translation>Eine Seite in der Größe des Bildes, höchstens 128 Pixel</translation>
    </message>
    <message>
        <source>Windows sizes (16 to 256)</source>
        <translation>Windows-Größen (16 bis 256)</translation>
    </message>
    <message>
        <source>macOS sizes (16 to 1024)</source>
        <translation>macOS-Größen (16 bis 1024)</translation>
    </message>
    <message>
        <source>Linux sizes (16 to 512)</source>
        <translation>Linux-Größen (16 bis 512)</translation>
    </message>
    <message>
        <source>Sizes: %1</source>
        <translation>Größen: %1</translation>
    </message>
    <message>
        <source>&amp;Pages for icons made from pictures:</source>
        <translation>&amp;Seiten für Symbole aus Bildern:</translation>
    </message>
</context>
<context>
    <name>tavrin::PutIntoProgramDialog</name>
    <message>
        <source>Group %1 (1 image)</source>
        <translation>Gruppe %1 (1 Bild)</translation>
    </message>
    <message>
        <source>Group %1 (%2 images)</source>
        <translation>Gruppe %1 (%2 Bilder)</translation>
    </message>
    <message>
        <source>Put into Program</source>
        <translation>In Programm einfügen</translation>
    </message>
    <message>
        <source>Choose the icon group the icon replaces, or add it as a new group:</source>
        <translation>Wählen Sie die Symbolgruppe, die das Symbol ersetzen soll, oder fügen Sie es als neue Gruppe hinzu:</translation>
    </message>
    <message>
        <source>Add as a new group</source>
        <translation>Als neue Gruppe hinzufügen</translation>
    </message>
</context>
<context>
    <name>tavrin::SaveOptionsDialog</name>
    <message>
        <source>Graphics Options</source>
        <translation>Grafikeinstellungen</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>Image quality </source>
        <translation>Bildqualität </translation>
    </message>
    <message>
        <source>small file </source>
        <translation>kleine Datei </translation>
    </message>
    <message>
        <source>large file</source>
        <translation>große Datei</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximal</translation>
    </message>
    <message>
        <source>PBM/PGM/PPM</source>
        <translation>PBM/PGM/PPM</translation>
    </message>
    <message>
        <source>Store Type </source>
        <translation>Speicherart </translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>TIF</source>
        <translation>TIF</translation>
    </message>
    <message>
        <source>Tif Compression</source>
        <translation>TIF-Komprimierung</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>KEINE</translation>
    </message>
    <message>
        <source>JPEG Export Options</source>
        <translation>JPEG-Exporteinstellungen</translation>
    </message>
    <message>
        <source>PBM/PGM/PPM Export Options</source>
        <translation>PBM/PGM/PPM-Exporteinstellungen</translation>
    </message>
    <message>
        <source>TIF Export Options</source>
        <translation>TIF-Exporteinstellungen</translation>
    </message>
</context>
<context>
    <name>tavrin::ScreenCaptureDialog</name>
    <message>
        <source>Screen Capture</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Capture Style</source>
        <translation>Aufnahmeart</translation>
    </message>
    <message>
        <source>&amp;Capture</source>
        <translation>&amp;Aufnehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <source>Error selecting rectangle, try again!</source>
        <translation>Fehler beim Auswählen des Rechtecks, bitte erneut versuchen!</translation>
    </message>
    <message>
        <source>This desktop does not let programs see its windows (there is no X11 server), so a window or control cannot be picked.</source>
        <translation>Diese Arbeitsumgebung zeigt Programmen ihre Fenster nicht (es gibt keinen X11-Server), daher kann kein Fenster und kein Steuerelement gewählt werden.</translation>
    </message>
    <message>
        <source>This desktop does not let programs copy the screen. Start the program on X11 (QT_QPA_PLATFORM=xcb) to capture.</source>
        <translation>Diese Arbeitsumgebung lässt Programme den Bildschirm nicht kopieren. Starten Sie das Programm unter X11 (QT_QPA_PLATFORM=xcb), um aufzunehmen.</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Arbeitsfläche</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Window or Control</source>
        <translation>Fenster oder Steuerelement</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
</context>
<context>
    <name>tavrin::SearchDialog</name>
    <message>
        <source>Extract icons</source>
        <translation>Symbole extrahieren</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Find directories:</source>
        <translation>Gefundene Ordner:</translation>
    </message>
    <message>
        <source>Find files:</source>
        <translation>Gefundene Dateien:</translation>
    </message>
    <message>
        <source>Find icons:</source>
        <translation>Gefundene Symbole:</translation>
    </message>
    <message>
        <source>Last icon found</source>
        <translation>Zuletzt gefundenes Symbol</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>Extract icons finished, find %n icons</source>
        <translation>
            <numerusform>Extrahieren beendet, %n Symbol gefunden</numerusform>
            <numerusform>Extrahieren beendet, %n Symbole gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>tavrin::StatusPanels</name>
    <message>
        <source>For Help, press F1</source>
        <translation>Hilfe erhalten Sie mit F1</translation>
    </message>
</context>
</TS>
