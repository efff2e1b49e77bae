<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlertListModel</name>
    <message>
        <source>Missed call</source>
        <translation>Verpasster Anruf</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>Telefonnummer</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Last date</source>
        <translation>Letztes Datum</translation>
    </message>
</context>
<context>
    <name>AlertsPage</name>
    <message>
        <source>Alerts</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Deleting Alert</source>
        <translation>Alarm löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected alert ?</source>
        <translation>Soll der gewählte Alarm wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Saving alert</source>
        <translation>Alarm speichern</translation>
    </message>
    <message>
        <source>You must speficy a phone number !</source>
        <translation>Sie müssen eine Telefonnummer angeben!</translation>
    </message>
    <message>
        <source>New alert</source>
        <translation>Neuer Alarm</translation>
    </message>
    <message>
        <source>Edit alert</source>
        <translation>Alarm bearbeiten</translation>
    </message>
    <message>
        <source>Add alert</source>
        <translation>Alarm hinzufügen</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Abschnitt zuklappen</translation>
    </message>
    <message>
        <source>This alert module only works on the computer where the service collecting the logs is running</source>
        <translation>Die Alarme wirken nur auf dem Rechner, auf dem der Dienst läuft, der die Protokolle sammelt</translation>
    </message>
    <message>
        <source>Add / Edit alert:</source>
        <translation>Alarm hinzufügen / bearbeiten:</translation>
    </message>
    <message>
        <source>Modify alert</source>
        <translation>Alarm bearbeiten</translation>
    </message>
    <message>
        <source>Delete alert</source>
        <translation>Alarm löschen</translation>
    </message>
    <message>
        <source>All missed incoming call</source>
        <translation>Jeder verpasste eingehende Anruf</translation>
    </message>
    <message>
        <source>Specified phone number</source>
        <translation>Bestimmte Telefonnummer</translation>
    </message>
    <message>
        <source>Phone number / ext:</source>
        <translation>Nummer / Nebenstelle:</translation>
    </message>
    <message>
        <source>Only missed call</source>
        <translation>Nur verpasste Anrufe</translation>
    </message>
    <message>
        <source>Send alert to this e-mail:</source>
        <translation>Alarm an diese E-Mail-Adresse senden:</translation>
    </message>
    <message>
        <source>Save alert</source>
        <translation>Alarm speichern</translation>
    </message>
    <message>
        <source>Cancel modification</source>
        <translation>Änderung verwerfen</translation>
    </message>
</context>
<context>
    <name>AnalysisResults</name>
    <message>
        <source>Pick Up</source>
        <translation>Angenommen von</translation>
    </message>
</context>
<context>
    <name>AnalyzerProgram</name>
    <message>
        <source>Holvex Calls Ringledger</source>
        <translation>Holvex Calls Ringledger</translation>
    </message>
    <message>
        <source>Usage: Pbxtally [--data-dir DIR] [--database URL]

The data directory holds Pbxtally.dat and Pbxtally.mdb: DIR, or else
PBXTALLY_DATA_DIR, or else the directory of the program.

--database opens a PostgreSQL database instead, by a postgresql:// URL
or a connection string (passwords from ~/.pgpass); PBXTALLY_DATABASE
chooses it too. The choice is kept for the next start; --database &quot;&quot;
goes back to the data directory&apos;s files.
</source>
        <translation>Aufruf: Pbxtally [--data-dir VERZEICHNIS] [--database URL]

Das Datenverzeichnis enthält Pbxtally.dat und Pbxtally.mdb: VERZEICHNIS, sonst
PBXTALLY_DATA_DIR, sonst das Verzeichnis des Programms.

--database öffnet stattdessen eine PostgreSQL-Datenbank, über eine
postgresql://-URL oder eine Verbindungszeichenkette (Passwörter aus ~/.pgpass);
PBXTALLY_DATABASE wählt sie ebenso. Die Wahl bleibt für den nächsten Start;
--database &quot;&quot; kehrt zu den Dateien des Datenverzeichnisses zurück.
</translation>
    </message>
</context>
<context>
    <name>ByExtensionPage</name>
    <message>
        <source>Calls by extension:</source>
        <translation>Anrufe je Nebenstelle:</translation>
    </message>
    <message>
        <source>Search extension:</source>
        <translation>Nebenstelle suchen:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Search Extension</source>
        <translation>Nebenstelle suchen</translation>
    </message>
    <message>
        <source>No extension begins with this.</source>
        <translation>Keine Nebenstelle beginnt so.</translation>
    </message>
</context>
<context>
    <name>CountriesPage</name>
    <message>
        <source>Outgoing calls by country:</source>
        <translation>Ausgehende Anrufe nach Land:</translation>
    </message>
    <message>
        <source>Expand section</source>
        <translation>Abschnitt aufklappen</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Abschnitt zuklappen</translation>
    </message>
    <message>
        <source>Incoming calls by country:</source>
        <translation>Eingehende Anrufe nach Land:</translation>
    </message>
</context>
<context>
    <name>CsvExportCommand</name>
    <message>
        <source>Export Missed calls</source>
        <translation>Exportieren: Verpasste Anrufe</translation>
    </message>
    <message>
        <source>Export Calls details</source>
        <translation>Exportieren: Anrufdetails</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export successfully performed !</source>
        <translation>Export erfolgreich durchgeführt!</translation>
    </message>
    <message>
        <source>Export Follow-up</source>
        <translation>Rückrufe exportieren</translation>
    </message>
    <message>
        <source>Export Calls by extension</source>
        <translation>Anrufe je Nebenstelle exportieren</translation>
    </message>
</context>
<context>
    <name>DashboardPage</name>
    <message>
        <source>Calls statistics:</source>
        <translation>Anrufstatistik:</translation>
    </message>
    <message>
        <source>Expand section</source>
        <translation>Abschnitt aufklappen</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Abschnitt zuklappen</translation>
    </message>
    <message>
        <source>Top outgoing callers:</source>
        <translation>Häufigste ausgehende Anrufer:</translation>
    </message>
    <message>
        <source>Top incoming callers:</source>
        <translation>Häufigste eingehende Anrufer:</translation>
    </message>
    <message>
        <source>Outgoing calls by destination:</source>
        <translation>Ausgehende Anrufe nach Ziel:</translation>
    </message>
    <message>
        <source>Missed calls:</source>
        <translation>Verpasste Anrufe:</translation>
    </message>
</context>
<context>
    <name>DetailsPage</name>
    <message>
        <source>Search Phone Number</source>
        <translation>Telefonnummer suchen</translation>
    </message>
    <message>
        <source>Phone number / ext. not found !</source>
        <translation>Telefonnummer / Nebenstelle nicht gefunden!</translation>
    </message>
    <message>
        <source>Calls details:</source>
        <translation>Anrufdetails:</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Abschnitt zuklappen</translation>
    </message>
    <message>
        <source>Search phone number / ext:</source>
        <translation>Nummer / Nebenstelle suchen:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
</context>
<context>
    <name>FollowUpPage</name>
    <message>
        <source>Missed callers followed up:</source>
        <translation>Rückrufe verpasster Anrufer:</translation>
    </message>
    <message>
        <source>Search number:</source>
        <translation>Nummer suchen:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Search Number</source>
        <translation>Nummer suchen</translation>
    </message>
    <message>
        <source>No missed caller has this number.</source>
        <translation>Kein verpasster Anrufer hat diese Nummer.</translation>
    </message>
    <message>
        <source>Missed callers followed up: %1</source>
        <translation>Rückrufe verpasster Anrufer: %1</translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <source>The export was stopped.</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>ImportPreviewJob</name>
    <message>
        <source>The preview was stopped.</source>
        <translation>Die Vorschau wurde angehalten.</translation>
    </message>
</context>
<context>
    <name>TF_AboutBox</name>
    <message>
        <source>About ...</source>
        <translation>Über ...</translation>
    </message>
    <message>
        <source>Call Ringledger</source>
        <translation>Call Ringledger</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>Letzte Änderung:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TF_Calls</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Outgoing Calls from %1</source>
        <translation>Ausgehende Anrufe von %1</translation>
    </message>
    <message>
        <source>Incoming Calls from %1</source>
        <translation>Eingehende Anrufe von %1</translation>
    </message>
    <message>
        <source>%1 Calls (%2)</source>
        <translation>Anrufe: %1 (%2)</translation>
    </message>
    <message>
        <source>International Outgoing Calls (%1)</source>
        <translation>Ausgehende Auslandsanrufe (%1)</translation>
    </message>
    <message>
        <source>Mobile Outgoing Calls (%1)</source>
        <translation>Ausgehende Anrufe zu Mobiltelefonen (%1)</translation>
    </message>
    <message>
        <source>Local Outgoing Calls (%1)</source>
        <translation>Ausgehende Ortsanrufe (%1)</translation>
    </message>
    <message>
        <source>International Incoming calls from %1 (%2)</source>
        <translation>Eingehende Auslandsanrufe aus: %1 (%2)</translation>
    </message>
    <message>
        <source>International outgoing calls to %1 (%2)</source>
        <translation>Ausgehende Auslandsanrufe nach: %1 (%2)</translation>
    </message>
    <message>
        <source>Call ID %1</source>
        <translation>Anruf-ID %1</translation>
    </message>
    <message>
        <source>Calls with %1</source>
        <translation>Anrufe mit %1</translation>
    </message>
    <message>
        <source>Calls of extension %1</source>
        <translation>Anrufe der Nebenstelle %1</translation>
    </message>
</context>
<context>
    <name>TF_Import</name>
    <message>
        <source>Import Log File</source>
        <translation>Protokolldatei importieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Stop the import</source>
        <translation>Import anhalten</translation>
    </message>
    <message>
        <source>Please wait during importation ...</source>
        <translation>Bitte warten, der Import läuft ...</translation>
    </message>
    <message>
        <source>Import log file</source>
        <translation>Protokolldatei importieren</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Log Files (*.log)</source>
        <translation>Protokolldateien (*.log)</translation>
    </message>
    <message>
        <source>Importing 1 file ...</source>
        <translation>1 Datei wird importiert ...</translation>
    </message>
    <message numerus="yes">
        <source>Importing %n files ...</source>
        <translation>
            <numerusform>%n Datei wird importiert ...</numerusform>
            <numerusform>%n Dateien werden importiert ...</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 lines imported from %2.</source>
        <translation>%1 Zeilen aus %2 importiert.</translation>
    </message>
    <message>
        <source>Importation of 1 file finished.</source>
        <translation>Import von 1 Datei beendet.</translation>
    </message>
    <message numerus="yes">
        <source>Importation of %n files finished.</source>
        <translation>
            <numerusform>Import von %n Datei beendet.</numerusform>
            <numerusform>Import von %n Dateien beendet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Importation stopped: the lines sent before stay in the call log.</source>
        <translation>Import angehalten: die bereits gesendeten Zeilen bleiben im Anrufprotokoll.</translation>
    </message>
    <message>
        <source>Line %1 of %2 is longer than %3 bytes: its first %3 bytes were sent, the rest was skipped.</source>
        <translation>Zeile %1 von %2 ist länger als %3 Bytes: ihre ersten %3 Bytes wurden gesendet, der Rest wurde übersprungen.</translation>
    </message>
    <message>
        <source>Compare the files with the call log without importing anything</source>
        <translation>Die Dateien mit dem Anrufprotokoll vergleichen, ohne etwas zu importieren</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Files chosen: %1</source>
        <translation>Gewählte Dateien: %1</translation>
    </message>
    <message>
        <source>Preview stopped: nothing was compared.</source>
        <translation>Vorschau angehalten: nichts wurde verglichen.</translation>
    </message>
    <message>
        <source>Comparing the files with the call log ...</source>
        <translation>Die Dateien werden mit dem Anrufprotokoll verglichen ...</translation>
    </message>
    <message>
        <source>New calls: %1</source>
        <translation>Neue Anrufe: %1</translation>
    </message>
    <message>
        <source>Calls updated: %1</source>
        <translation>Geänderte Anrufe: %1</translation>
    </message>
    <message>
        <source>Calls identical: %1</source>
        <translation>Unveränderte Anrufe: %1</translation>
    </message>
    <message>
        <source>Lines rejected: %1</source>
        <translation>Abgewiesene Zeilen: %1</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 Zeile %2</translation>
    </message>
    <message>
        <source>    %1: %2 (%3)</source>
        <translation>    %1: %2 (%3)</translation>
    </message>
    <message>
        <source>Lines that hold no call: %1</source>
        <translation>Zeilen ohne Anruf: %1</translation>
    </message>
</context>
<context>
    <name>TF_Login</name>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Holvex Call Ringledger</source>
        <translation>Holvex Call Ringledger</translation>
    </message>
    <message>
        <source>for Avaya</source>
        <translation>für Avaya</translation>
    </message>
    <message>
        <source>for Asterisk</source>
        <translation>für Asterisk</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Incorrect username or password.</source>
        <translation>Benutzername oder Passwort falsch.</translation>
    </message>
    <message>
        <source>Please check it and try again</source>
        <translation>Bitte prüfen und erneut versuchen</translation>
    </message>
    <message>
        <source>Please enter your username and password !</source>
        <translation>Bitte Benutzernamen und Passwort eingeben!</translation>
    </message>
    <message>
        <source>Call log: %1</source>
        <translation>Anrufprotokoll: %1</translation>
    </message>
</context>
<context>
    <name>TF_MainForm</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Date From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>Date To:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>Outgoing Calls</source>
        <translation>Ausgehende Anrufe</translation>
    </message>
    <message>
        <source>Internal Calls</source>
        <translation>Interne Anrufe</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Phone Number / Ext.:</source>
        <translation>Nummer / Nebenstelle:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>Stack calls types in bar charts</source>
        <translation>Anrufarten stapeln</translation>
    </message>
    <message>
        <source>Cumulative hours in chart</source>
        <translation>Stunden zusammenfassen</translation>
    </message>
    <message>
        <source>Calculate Report</source>
        <translation>Bericht berechnen</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Abschnitt zuklappen</translation>
    </message>
    <message>
        <source>Calls by country</source>
        <translation>Anrufe nach Land</translation>
    </message>
    <message>
        <source>Top duration</source>
        <translation>Längste Anrufe</translation>
    </message>
    <message>
        <source>Calls details</source>
        <translation>Anrufdetails</translation>
    </message>
    <message>
        <source>Chart by day</source>
        <translation>Tagesdiagramm</translation>
    </message>
    <message>
        <source>Chart by hour</source>
        <translation>Stundendiagramm</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>If this is your first use of the program, please check the parameters by clicking this button.</source>
        <translation>Wenn Sie das Programm zum ersten Mal verwenden, prüfen Sie bitte die Parameter mit dieser Schaltfläche.</translation>
    </message>
    <message>
        <source>When the service attached to this program is running, it will collect logs and save them locally.</source>
        <translation>Solange der zugehörige Dienst läuft, sammelt er die Protokolle und speichert sie auf diesem Rechner.</translation>
    </message>
    <message>
        <source>The service collecting the logs runs on port 9000.  Please adapt your Call Manager to send logs to that port.</source>
        <translation>Der Dienst, der die Protokolle sammelt, lauscht auf Port 9000.  Bitte stellen Sie Ihre Telefonanlage so ein, dass sie die Protokolle an diesen Port sendet.</translation>
    </message>
    <message>
        <source>When you have some logs, you can use the top bar for searching them.</source>
        <translation>Sobald Protokolle vorliegen, können Sie sie mit der oberen Leiste durchsuchen.</translation>
    </message>
    <message>
        <source>To start the search, click on this button.</source>
        <translation>Um die Suche zu starten, klicken Sie auf diese Schaltfläche.</translation>
    </message>
    <message>
        <source>(Rings = average number of seconds before the phone is picked up)</source>
        <translation>(Klingeln = durchschnittliche Sekunden bis zum Abheben)</translation>
    </message>
    <message>
        <source>You can print or export your report by clicking to that button.</source>
        <translation>Mit dieser Schaltfläche können Sie Ihren Bericht drucken oder exportieren.</translation>
    </message>
    <message>
        <source>Always show this help at startup</source>
        <translation>Diese Hilfe beim Start immer anzeigen</translation>
    </message>
    <message>
        <source>Close Help</source>
        <translation>Hilfe schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Parameters</source>
        <translation>&amp;Parameter</translation>
    </message>
    <message>
        <source>&amp;Users</source>
        <translation>&amp;Benutzer</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Copy cell content</source>
        <translation>Zellinhalt kopieren</translation>
    </message>
    <message>
        <source>Holvex Call Ringledger for Avaya</source>
        <translation>Holvex Call Ringledger für Avaya</translation>
    </message>
    <message>
        <source>Welcome in %1</source>
        <translation>Willkommen bei %1</translation>
    </message>
    <message>
        <source>Calculating the report ...</source>
        <translation>Bericht wird berechnet ...</translation>
    </message>
    <message>
        <source>Calls counted: %1 of %2</source>
        <translation>Gezählte Anrufe: %1 von %2</translation>
    </message>
    <message>
        <source>Exporting the calls ...</source>
        <translation>Die Anrufe werden exportiert ...</translation>
    </message>
    <message>
        <source>Rows written: %1 of %2</source>
        <translation>Geschriebene Zeilen: %1 von %2</translation>
    </message>
    <message>
        <source>Follow-up</source>
        <translation>Rückrufe</translation>
    </message>
    <message>
        <source>By extension</source>
        <translation>Je Nebenstelle</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>All sites</source>
        <translation>Alle Standorte</translation>
    </message>
</context>
<context>
    <name>TopDurationPage</name>
    <message>
        <source>Top 10 longest duration calls:</source>
        <translation>Die 10 längsten Anrufe:</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Abschnitt zuklappen</translation>
    </message>
</context>
</TS>
