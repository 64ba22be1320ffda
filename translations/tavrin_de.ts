<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tavrin::AboutDialog</name>
    <message>
        <location filename="../app/AboutDialog.cpp" line="24"/>
        <source>About Tavrin</source>
        <translation>Über Tavrin</translation>
    </message>
    <message>
        <location filename="../app/AboutDialog.cpp" line="30"/>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <location filename="../app/AboutDialog.cpp" line="36"/>
        <source>Windows icon library manager</source>
        <translation>Verwaltung von Windows-Symbolbibliotheken</translation>
    </message>
    <message>
        <location filename="../app/AboutDialog.cpp" line="43"/>
        <source>Made by %1. %2</source>
        <translation>Erstellt von %1. %2</translation>
    </message>
    <message>
        <location filename="../app/AboutDialog.cpp" line="44"/>
        <source>Made by %1. New versions and the author: &lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;</source>
        <translation>Erstellt von %1. Neue Versionen und der Autor: &lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;</translation>
    </message>
    <message>
        <location filename="../app/AboutDialog.cpp" line="53"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../app/MakerInfo.h" line="19"/>
        <source>Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Freie Software unter der GNU General Public License, Version 3 oder später.</translation>
    </message>
</context>
<context>
    <name>tavrin::BuiltInAboutDialog</name>
    <message>
        <location filename="../plugins/ui/BuiltInAboutDialog.cpp" line="41"/>
        <source>About...</source>
        <translation>Über …</translation>
    </message>
    <message>
        <location filename="../plugins/ui/BuiltInAboutDialog.cpp" line="44"/>
        <source>Icon I/O Plug-ins</source>
        <translation>Ein-/Ausgabe-Plugins für Symbole</translation>
    </message>
    <message>
        <location filename="../plugins/ui/BuiltInAboutDialog.cpp" line="61"/>
        <source>Plug-in picture</source>
        <translation>Plugin-Bild</translation>
    </message>
    <message>
        <location filename="../plugins/ui/BuiltInAboutDialog.cpp" line="65"/>
        <source>Built-in importers and exporters of Tavrin,
made by Orvane.</source>
        <translation>Eingebaute Import- und Exportmodule von Tavrin,
erstellt von Orvane.</translation>
    </message>
    <message>
        <location filename="../plugins/ui/BuiltInAboutDialog.cpp" line="69"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>tavrin::FolderPickerDialog</name>
    <message>
        <location filename="../app/FolderPickerDialog.cpp" line="30"/>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <location filename="../app/FolderPickerDialog.cpp" line="38"/>
        <source>Include sub-directories</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
</context>
<context>
    <name>tavrin::IconPropertiesDialog</name>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="25"/>
        <source>Icon Properties</source>
        <translation>Symboleigenschaften</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="29"/>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="33"/>
        <source>Icon picture</source>
        <translation>Symbolbild</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="51"/>
        <source>Formats</source>
        <translation>Formate</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="53"/>
        <source>Image format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="55"/>
        <source>Delete image format</source>
        <translation>Bildformat löschen</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="64"/>
        <source>Picture of the chosen format</source>
        <translation>Bild des gewählten Formats</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="87"/>
        <source>Icon size: %1 bytes</source>
        <translation>Symbolgröße: %1 Bytes</translation>
    </message>
    <message>
        <location filename="../app/IconPropertiesDialog.cpp" line="93"/>
        <source>Image formats (%1)</source>
        <translation>Bildformate (%1)</translation>
    </message>
</context>
<context>
    <name>tavrin::LibraryPropertiesDialog</name>
    <message>
        <location filename="../app/LibraryPropertiesDialog.cpp" line="65"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../app/LibraryPropertiesDialog.cpp" line="73"/>
        <source>File Properties</source>
        <translation>Dateieigenschaften</translation>
    </message>
    <message>
        <location filename="../app/LibraryPropertiesDialog.cpp" line="77"/>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <location filename="../app/LibraryPropertiesDialog.cpp" line="84"/>
        <source>Icons total: </source>
        <translation>Symbole insgesamt: </translation>
    </message>
    <message>
        <location filename="../app/LibraryPropertiesDialog.cpp" line="86"/>
        <source>Images total:</source>
        <translation>Bilder insgesamt:</translation>
    </message>
    <message>
        <location filename="../app/LibraryPropertiesDialog.cpp" line="118"/>
        <source>Image formats (%1)</source>
        <translation>Bildformate (%1)</translation>
    </message>
    <message>
        <location filename="../app/LibraryPropertiesDialog.cpp" line="119"/>
        <source>Icon size: %1 bytes</source>
        <translation>Symbolgröße: %1 Bytes</translation>
    </message>
</context>
<context>
    <name>tavrin::OptionsDialog</name>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="26"/>
        <source>Edit icon with %1</source>
        <translation>Symbol mit %1 bearbeiten</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="30"/>
        <source>Popup icon properties window</source>
        <translation>Fenster mit den Symboleigenschaften öffnen</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="41"/>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="44"/>
        <source>Edit icon with:</source>
        <translation>Symbole bearbeiten mit:</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="49"/>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="54"/>
        <source>When double click selected icon, then:</source>
        <translation>Bei Doppelklick auf das gewählte Symbol:</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="57"/>
        <source>Using Tavrin to open icon library files (*.ICL)</source>
        <translation>Symbolbibliotheken (*.ICL) mit Tavrin öffnen</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="61"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="63"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="116"/>
        <source>Select Application</source>
        <translation>Anwendung auswählen</translation>
    </message>
    <message>
        <location filename="../app/OptionsDialog.cpp" line="117"/>
        <source>Application (*);;Application (*.exe)</source>
        <translation>Anwendung (*);;Anwendung (*.exe)</translation>
    </message>
</context>
<context>
    <name>tavrin::PutIntoProgramDialog</name>
    <message>
        <location filename="../app/PutIntoProgramDialog.cpp" line="27"/>
        <source>Group %1 (1 image)</source>
        <translation>Gruppe %1 (1 Bild)</translation>
    </message>
    <message>
        <location filename="../app/PutIntoProgramDialog.cpp" line="28"/>
        <source>Group %1 (%2 images)</source>
        <translation>Gruppe %1 (%2 Bilder)</translation>
    </message>
    <message>
        <location filename="../app/PutIntoProgramDialog.cpp" line="35"/>
        <source>Put into Program</source>
        <translation>In Programm einfügen</translation>
    </message>
    <message>
        <location filename="../app/PutIntoProgramDialog.cpp" line="37"/>
        <source>Choose the icon group the icon replaces, or add it as a new group:</source>
        <translation>Wählen Sie die Symbolgruppe, die das Symbol ersetzen soll, oder fügen Sie es als neue Gruppe hinzu:</translation>
    </message>
    <message>
        <location filename="../app/PutIntoProgramDialog.cpp" line="45"/>
        <source>Add as a new group</source>
        <translation>Als neue Gruppe hinzufügen</translation>
    </message>
</context>
<context>
    <name>tavrin::SaveOptionsDialog</name>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="70"/>
        <source>Graphics Options</source>
        <translation>Grafikeinstellungen</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="78"/>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="81"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="84"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="110"/>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="155"/>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="111"/>
        <source>Image quality </source>
        <translation>Bildqualität </translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="112"/>
        <source>small file </source>
        <translation>kleine Datei </translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="114"/>
        <source>large file</source>
        <translation>große Datei</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="126"/>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="126"/>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="126"/>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="126"/>
        <source>Maximum</source>
        <translation>Maximal</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="144"/>
        <source>PBM/PGM/PPM</source>
        <translation>PBM/PGM/PPM</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="145"/>
        <source>Store Type </source>
        <translation>Speicherart </translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="146"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="146"/>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="153"/>
        <source>TIF</source>
        <translation>TIF</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="154"/>
        <source>Tif Compression</source>
        <translation>TIF-Komprimierung</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="155"/>
        <source>NONE</source>
        <translation>KEINE</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="160"/>
        <source>JPEG Export Options</source>
        <translation>JPEG-Exporteinstellungen</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="160"/>
        <source>PBM/PGM/PPM Export Options</source>
        <translation>PBM/PGM/PPM-Exporteinstellungen</translation>
    </message>
    <message>
        <location filename="../plugins/ui/SaveOptionsDialog.cpp" line="161"/>
        <source>TIF Export Options</source>
        <translation>TIF-Exporteinstellungen</translation>
    </message>
</context>
<context>
    <name>tavrin::ScreenCaptureDialog</name>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="31"/>
        <source>Error selecting rectangle, try again!</source>
        <translation>Fehler beim Auswählen des Rechtecks, bitte erneut versuchen!</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="32"/>
        <source>This desktop does not let programs see its windows (there is no X11 server), so a window or control cannot be picked.</source>
        <translation>Diese Arbeitsumgebung zeigt Programmen ihre Fenster nicht (es gibt keinen X11-Server), daher kann kein Fenster und kein Steuerelement gewählt werden.</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="36"/>
        <source>This desktop does not let programs copy the screen. Start the program on X11 (QT_QPA_PLATFORM=xcb) to capture.</source>
        <translation>Diese Arbeitsumgebung lässt Programme den Bildschirm nicht kopieren. Starten Sie das Programm unter X11 (QT_QPA_PLATFORM=xcb), um aufzunehmen.</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="44"/>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="227"/>
        <source>Screen Capture</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="49"/>
        <source>Capture Style</source>
        <translation>Aufnahmeart</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="52"/>
        <source>Desktop</source>
        <translation>Arbeitsfläche</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="52"/>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="52"/>
        <source>Window or Control</source>
        <translation>Fenster oder Steuerelement</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="53"/>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="62"/>
        <source>&amp;Capture</source>
        <translation>&amp;Aufnehmen</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="65"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="68"/>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="74"/>
        <source>Icon Size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="77"/>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="81"/>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="82"/>
        <source>X</source>
        <translation>×</translation>
    </message>
    <message>
        <location filename="../plugins/ui/ScreenCaptureDialog.cpp" line="84"/>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
</context>
<context>
    <name>tavrin::SearchDialog</name>
    <message>
        <location filename="../app/SearchDialog.cpp" line="42"/>
        <source>Extract icons</source>
        <translation>Symbole extrahieren</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="45"/>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="52"/>
        <source>Find directories:</source>
        <translation>Gefundene Ordner:</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="53"/>
        <source>Find files:</source>
        <translation>Gefundene Dateien:</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="54"/>
        <source>Find icons:</source>
        <translation>Gefundene Symbole:</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="62"/>
        <source>Last icon found</source>
        <translation>Zuletzt gefundenes Symbol</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="67"/>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="69"/>
        <location filename="../app/SearchDialog.cpp" line="224"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="70"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <location filename="../app/SearchDialog.cpp" line="168"/>
        <source>Extract icons finished, find %n icons</source>
        <translation>
            <numerusform>Extrahieren beendet, %n Symbol gefunden</numerusform>
            <numerusform>Extrahieren beendet, %n Symbole gefunden</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../app/SearchDialog.cpp" line="224"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>tavrin::StatusPanels</name>
    <message>
        <location filename="../app/StatusPanels.cpp" line="32"/>
        <source>For Help, press F1</source>
        <translation>Hilfe erhalten Sie mit F1</translation>
    </message>
</context>
</TS>
