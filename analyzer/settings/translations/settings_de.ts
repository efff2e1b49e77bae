<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TF_Params</name>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Internal numbers:</source>
        <translation>Interne Nummern:</translation>
    </message>
    <message>
        <source>digits (max)</source>
        <translation>Stellen (max.)</translation>
    </message>
    <message>
        <source>Path to log database:</source>
        <translation>Pfad der Anrufdatenbank:</translation>
    </message>
    <message>
        <source>Answering machine name:</source>
        <translation>Name des Anrufbeantworters:</translation>
    </message>
    <message>
        <source>Top duration:</source>
        <translation>Längste Gespräche:</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Top callers:</source>
        <translation>Häufigste Anrufer:</translation>
    </message>
    <message>
        <source>Outgoing calls prefix:</source>
        <translation>Amtsholungspräfix:</translation>
    </message>
    <message>
        <source>International code:</source>
        <translation>Internationale Vorwahl:</translation>
    </message>
    <message>
        <source>Local country:</source>
        <translation>Eigenes Land:</translation>
    </message>
    <message>
        <source>Show local country in listing &quot;Outgoing calls by country&quot;</source>
        <translation>Eigenes Land in der Liste „Ausgehende Anrufe nach Land“ zeigen</translation>
    </message>
    <message>
        <source>Grid font size:</source>
        <translation>Schriftgröße der Tabellen:</translation>
    </message>
    <message>
        <source>Mail server:</source>
        <translation>Mailserver:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Mail from:</source>
        <translation>Absender:</translation>
    </message>
    <message>
        <source>Mail to (for testing):</source>
        <translation>Empfänger (für den Test):</translation>
    </message>
    <message>
        <source>Test Mail</source>
        <translation>Testmail</translation>
    </message>
    <message>
        <source>Show unanswered calls with 0 second of rings</source>
        <translation>Unbeantwortete Anrufe mit 0 Sekunden Klingeln zeigen</translation>
    </message>
    <message>
        <source>Always show help at startup</source>
        <translation>Hilfe beim Start immer zeigen</translation>
    </message>
    <message>
        <source>Please check that the service &quot;Holvex Call Ringledger&quot; is running in Windows.</source>
        <translation>Bitte prüfen Sie, ob der Dienst „Holvex Call Ringledger“ unter Windows läuft.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Save Parameters</source>
        <translation>Parameter speichern</translation>
    </message>
    <message>
        <source>Send Test Mail</source>
        <translation>Testmail senden</translation>
    </message>
    <message>
        <source>You must fill in &quot;Mail Server&quot;, &quot;Mail From&quot; &amp; &quot;Mail To&quot; fields.</source>
        <translation>Bitte füllen Sie die Felder „Mailserver“, „Absender“ und „Empfänger“ aus.</translation>
    </message>
    <message>
        <source>Select Folder to log files</source>
        <translation>Ordner der Anrufdatenbank wählen</translation>
    </message>
    <message>
        <source>Plase select folder</source>
        <translation>Bitte wählen Sie einen Ordner</translation>
    </message>
    <message>
        <source>Call-back window:</source>
        <translation>Rückruffrist:</translation>
    </message>
    <message>
        <source>A missed caller counts as called back when a call reaches them within this time.</source>
        <translation>Ein verpasster Anrufer gilt als zurückgerufen, wenn ihn in dieser Zeit ein Anruf erreicht.</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>No-call alert</source>
        <translation>Alarm bei ausbleibenden Anrufen</translation>
    </message>
    <message>
        <source>Mail when no call record arrives for:</source>
        <translation>Mail senden, wenn kein Anrufdatensatz eintrifft für:</translation>
    </message>
    <message>
        <source>Minutes of business hours without any call record before the collector mails &quot;Mail to&quot;; Off never mails.</source>
        <translation>Minuten der Geschäftszeit ohne Anrufdatensatz, bevor der Sammeldienst an „Mail to“ schreibt; Aus sendet nie.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>minutes of business hours</source>
        <translation>Minuten Geschäftszeit</translation>
    </message>
    <message>
        <source>Business hours:</source>
        <translation>Geschäftszeit:</translation>
    </message>
    <message>
        <source>The time the business hours begin, HH:MM.</source>
        <translation>Beginn der Geschäftszeit, HH:MM.</translation>
    </message>
    <message>
        <source>Business hours from</source>
        <translation>Geschäftszeit von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>The time the business hours end, HH:MM; 24:00 for midnight.</source>
        <translation>Ende der Geschäftszeit, HH:MM; 24:00 für Mitternacht.</translation>
    </message>
    <message>
        <source>Business hours to</source>
        <translation>Geschäftszeit bis</translation>
    </message>
    <message>
        <source>Business days:</source>
        <translation>Geschäftstage:</translation>
    </message>
    <message>
        <source>Weekday digits, 1 for Monday to 7 for Sunday: 12345 is Monday to Friday.</source>
        <translation>Ziffern der Wochentage, 1 für Montag bis 7 für Sonntag: 12345 ist Montag bis Freitag.</translation>
    </message>
    <message>
        <source>Mail security:</source>
        <translation>Mail-Sicherheit:</translation>
    </message>
    <message>
        <source>Mail user:</source>
        <translation>Mail-Benutzer:</translation>
    </message>
    <message>
        <source>none: the server takes mail without a login</source>
        <translation>keiner: der Server nimmt Mail ohne Anmeldung an</translation>
    </message>
    <message>
        <source>Mail password:</source>
        <translation>Mail-Passwort:</translation>
    </message>
    <message>
        <source>Accept the mail server&apos;s self-signed certificate</source>
        <translation>Selbstsigniertes Zertifikat des Mailservers annehmen</translation>
    </message>
    <message>
        <source>None (plain text)</source>
        <translation>Keine (Klartext)</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>TLS on connect</source>
        <translation>TLS beim Verbinden</translation>
    </message>
</context>
<context>
    <name>TF_Users</name>
    <message>
        <source>Manage users</source>
        <translation>Benutzer verwalten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Add / Edit user:</source>
        <translation>Benutzer hinzufügen / bearbeiten:</translation>
    </message>
    <message>
        <source>New user</source>
        <translation>Neuer Benutzer</translation>
    </message>
    <message>
        <source>Modify user</source>
        <translation>Benutzer bearbeiten</translation>
    </message>
    <message>
        <source>Delete user</source>
        <translation>Benutzer löschen</translation>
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
        <source>Administrator</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Limited account</source>
        <translation>Eingeschränktes Konto</translation>
    </message>
    <message>
        <source>Phone number / ext (coma separated values):</source>
        <translation>Telefonnummern / Nebenstellen (durch Kommas getrennt):</translation>
    </message>
    <message>
        <source>Save user</source>
        <translation>Benutzer speichern</translation>
    </message>
    <message>
        <source>Cancel modification</source>
        <translation>Änderung verwerfen</translation>
    </message>
    <message>
        <source>Deleting User</source>
        <translation>Benutzer löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected user ?</source>
        <translation>Möchten Sie den ausgewählten Benutzer wirklich löschen?</translation>
    </message>
    <message>
        <source>Saving user</source>
        <translation>Benutzer speichern</translation>
    </message>
    <message>
        <source>You must speficy a phone number !</source>
        <translation>Sie müssen eine Telefonnummer angeben!</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Benutzer bearbeiten</translation>
    </message>
    <message>
        <source>Add user</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
</context>
<context>
    <name>UserListModel</name>
    <message>
        <source>True</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>Phones</source>
        <translation>Telefone</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
</context>
</TS>
