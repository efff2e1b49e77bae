<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AnalysisResults</name>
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
    <name>AnalyzerProgram</name>
    <message>
        <source>Holvex Calls Ringledger</source>
        <translation>Holvex Calls Ringledger</translation>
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
    <message>
        <source>Calls by country</source>
        <translation>Anrufe nach Land</translation>
    </message>
    <message>
        <source>Outgoing calls by country:</source>
        <translation>Ausgehende Anrufe nach Land:</translation>
    </message>
    <message>
        <source>Incoming calls by country:</source>
        <translation>Eingehende Anrufe nach Land:</translation>
    </message>
    <message>
        <source>Top duration</source>
        <translation>Längste Anrufe</translation>
    </message>
    <message>
        <source>Top 10 longest duration calls:</source>
        <translation>Die 10 längsten Anrufe:</translation>
    </message>
    <message>
        <source>Calls details</source>
        <translation>Anrufdetails</translation>
    </message>
    <message>
        <source>Calls details:</source>
        <translation>Anrufdetails:</translation>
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
        <source>This alert module only works on the computer where the service collecting the logs is running</source>
        <translation>Die Alarme wirken nur auf dem Rechner, auf dem der Dienst läuft, der die Protokolle sammelt</translation>
    </message>
    <message>
        <source>Add / Edit alert:</source>
        <translation>Alarm hinzufügen / bearbeiten:</translation>
    </message>
    <message>
        <source>New alert</source>
        <translation>Neuer Alarm</translation>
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
</context>
</TS>
