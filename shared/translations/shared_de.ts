<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AnalysisResults</name>
    <message>
        <source>Incoming</source>
        <translation>Eingehend</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Ausgehend</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
</context>
<context>
    <name>CallRecord</name>
    <message>
        <source>%1 holds a NUL byte: &quot;%2&quot;</source>
        <translation>%1 enthält ein NUL-Byte: „%2“</translation>
    </message>
    <message>
        <source>the line is longer than %1 characters</source>
        <translation>die Zeile ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>too few fields</source>
        <translation>zu wenige Felder</translation>
    </message>
    <message>
        <source>a NUL byte in a text</source>
        <translation>ein NUL-Byte in einem Text</translation>
    </message>
    <message>
        <source>no direction code</source>
        <translation>kein Richtungscode</translation>
    </message>
    <message>
        <source>the ring time is no whole number of seconds</source>
        <translation>die Klingelzeit ist keine ganze Zahl von Sekunden</translation>
    </message>
    <message>
        <source>the start is not a date and time yyyy/mm/dd hh:mm:ss</source>
        <translation>der Beginn ist kein Datum mit Uhrzeit jjjj/mm/tt hh:mm:ss</translation>
    </message>
    <message>
        <source>the connected time is not hh:mm:ss</source>
        <translation>die Gesprächsdauer ist nicht hh:mm:ss</translation>
    </message>
    <message>
        <source>refused by the database</source>
        <translation>von der Datenbank abgewiesen</translation>
    </message>
    <message>
        <source>too few fields: field %1 is missing, the line has %2</source>
        <translation>zu wenige Felder: Feld %1 fehlt, die Zeile hat %2</translation>
    </message>
    <message>
        <source>no direction code: field 4 is &quot;%1&quot; and field 8 &quot;%2&quot;</source>
        <translation>kein Richtungscode: Feld 4 ist „%1“ und Feld 8 „%2“</translation>
    </message>
    <message>
        <source>the ring time &quot;%1&quot; is not a whole number</source>
        <translation>die Klingelzeit „%1“ ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>the ring time &quot;%1&quot; is negative</source>
        <translation>die Klingelzeit „%1“ ist negativ</translation>
    </message>
    <message>
        <source>the start &quot;%1&quot; is not a date and time yyyy/mm/dd hh:mm:ss</source>
        <translation>der Beginn „%1“ ist kein Datum mit Uhrzeit jjjj/mm/tt hh:mm:ss</translation>
    </message>
    <message>
        <source>the connected time &quot;%1&quot; is not hh:mm:ss</source>
        <translation>die Gesprächsdauer „%1“ ist nicht hh:mm:ss</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Cannot open the database %1: %2</source>
        <translation>Die Datenbank %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>the file is empty, not a database</source>
        <translation>die Datei ist leer, keine Datenbank</translation>
    </message>
    <message>
        <source>The database option %1 of %2 holds a character that cannot be passed on (space, quote or semicolon).</source>
        <translation>Die Datenbankoption %1 von %2 enthält ein Zeichen, das nicht weitergegeben werden kann (Leerzeichen, Anführungszeichen oder Semikolon).</translation>
    </message>
    <message>
        <source>Qt&apos;s PostgreSQL driver is not installed (libqt6sql6-psql)</source>
        <translation>der PostgreSQL-Treiber von Qt ist nicht installiert (libqt6sql6-psql)</translation>
    </message>
    <message>
        <source>The database %1 holds no call log: create it with &quot;pbxtallyctl init --database&quot;.</source>
        <translation>Die Datenbank %1 enthält kein Anrufprotokoll: legen Sie es mit „pbxtallyctl init --database“ an.</translation>
    </message>
</context>
<context>
    <name>Installation</name>
    <message>
        <source>Unknown country &quot;%1&quot;: give its name or its two-letter ISO code.</source>
        <translation>Unbekanntes Land „%1“: Geben Sie seinen Namen oder seinen zweibuchstabigen ISO-Code an.</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>The installation data is missing from this build.</source>
        <translation>Die Installationsdaten fehlen in diesem Build.</translation>
    </message>
    <message>
        <source>Cannot create the directory %1.</source>
        <translation>Das Verzeichnis %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 already exists; nothing was changed.</source>
        <translation>%1 existiert bereits; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1: %2</source>
        <translation>Die Zugriffsrechte von %1 können nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>%1 already holds the table %2; nothing was changed.</source>
        <translation>%1 enthält bereits die Tabelle %2; nichts wurde geändert.</translation>
    </message>
</context>
<context>
    <name>Params</name>
    <message>
        <source>Internal numbers</source>
        <translation>Interne Nummern</translation>
    </message>
    <message>
        <source>Top duration</source>
        <translation>Längste Gespräche</translation>
    </message>
    <message>
        <source>Top callers</source>
        <translation>Häufigste Anrufer</translation>
    </message>
    <message>
        <source>Outgoing calls prefix</source>
        <translation>Amtsholungspräfix</translation>
    </message>
    <message>
        <source>International code</source>
        <translation>Internationale Vorwahl</translation>
    </message>
    <message>
        <source>Mail port</source>
        <translation>Mail-Port</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is longer than %3 characters.</source>
        <translation>%1: „%2“ ist länger als %3 Zeichen.</translation>
    </message>
    <message>
        <source>Mail port: &quot;%1&quot; is not a port number (1 to 65535).</source>
        <translation>Mail-Port: „%1“ ist keine Portnummer (1 bis 65535).</translation>
    </message>
    <message>
        <source>Collector port: %1</source>
        <translation>Collector-Port: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid port number</source>
        <translation>&apos;%1&apos; ist keine gültige Portnummer</translation>
    </message>
    <message>
        <source>Return window: %1 hours is not between 1 and %2.</source>
        <translation>Rückruffrist: %1 Stunden liegt nicht zwischen 1 und %2.</translation>
    </message>
    <message>
        <source>Business hours from: &quot;%1&quot; is not a time of day (HH:MM).</source>
        <translation>Geschäftszeit von: „%1“ ist keine Uhrzeit (HH:MM).</translation>
    </message>
    <message>
        <source>Business hours to: &quot;%1&quot; is not a time of day (HH:MM, 24:00 for midnight).</source>
        <translation>Geschäftszeit bis: „%1“ ist keine Uhrzeit (HH:MM, 24:00 für Mitternacht).</translation>
    </message>
    <message>
        <source>Business hours to: %1 is not later than %2.</source>
        <translation>Geschäftszeit bis: %1 liegt nicht nach %2.</translation>
    </message>
    <message>
        <source>Business days: &quot;%1&quot; is not a list of weekday digits, 1 (Monday) to 7 (Sunday).</source>
        <translation>Geschäftstage: „%1“ ist keine Liste von Wochentagsziffern, 1 (Montag) bis 7 (Sonntag).</translation>
    </message>
    <message>
        <source>No-call alert: %1 minutes is not between 0 (off) and %2.</source>
        <translation>Alarm bei ausbleibenden Anrufen: %1 Minuten liegt nicht zwischen 0 (aus) und %2.</translation>
    </message>
    <message>
        <source>No-call alert: it is mailed to &quot;Mail to&quot; through the mail server; fill in both or set the alert to 0 (off).</source>
        <translation>Alarm bei ausbleibenden Anrufen: er wird über den Mailserver an „Mail to“ gesendet; füllen Sie beides aus oder setzen Sie den Alarm auf 0 (aus).</translation>
    </message>
    <message>
        <source>Mail security: &quot;%1&quot; is not one of %2.</source>
        <translation>Mail-Sicherheit: „%1“ ist keines von %2.</translation>
    </message>
    <message>
        <source>Mail security: port %1 talks plain text first; TLS on connect cannot work there (choose starttls).</source>
        <translation>Mail-Sicherheit: Port %1 spricht zuerst Klartext; TLS beim Verbinden kann dort nicht funktionieren (wählen Sie starttls).</translation>
    </message>
    <message>
        <source>Mail security: port %1 talks TLS from the first byte; STARTTLS cannot work there (choose tls).</source>
        <translation>Mail-Sicherheit: Port %1 spricht TLS ab dem ersten Byte; STARTTLS kann dort nicht funktionieren (wählen Sie tls).</translation>
    </message>
    <message>
        <source>Mail password: the mail user &quot;%1&quot; needs a password.</source>
        <translation>Mail-Passwort: Der Mail-Benutzer „%1“ braucht ein Passwort.</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
</context>
<context>
    <name>SchemaUpgrade</name>
    <message>
        <source>The database lacks the roles, the row-level security or the command table of this version, and the role of this session may not add them (%1): start the collector or the analyzer once as the owner of the tables, with CREATEROLE.</source>
        <translation>Der Datenbank fehlen die Rollen, die Sicherheit auf Zeilenebene oder die Befehlstabelle dieser Version, und die Rolle dieser Sitzung darf sie nicht anlegen (%1): Starten Sie den Collector oder den Analyzer einmal als Eigentümer der Tabellen, mit CREATEROLE.</translation>
    </message>
</context>
<context>
    <name>ServerRoles</name>
    <message>
        <source>The database role of this session lacks %1 (%2): ask the database&apos;s administrator to grant it.</source>
        <translation>Der Datenbankrolle dieser Sitzung fehlt %1 (%2): Bitten Sie den Administrator der Datenbank, es zu gewähren.</translation>
    </message>
    <message>
        <source>The user name &quot;%1&quot; is too long for the database role of a limited account: at most %2 bytes of UTF-8 fit.</source>
        <translation>Der Benutzername &quot;%1&quot; ist zu lang für die Datenbankrolle eines eingeschränkten Kontos: höchstens %2 Bytes in UTF-8 passen.</translation>
    </message>
    <message>
        <source>Another account is named &quot;%1&quot;: on a database server a limited account logs in with the database role of its name, which no other account may share. Choose another name.</source>
        <translation>Ein anderes Konto heißt &quot;%1&quot;: Auf einem Datenbankserver meldet sich ein eingeschränktes Konto mit der Datenbankrolle seines Namens an, die kein anderes Konto teilen darf. Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Type the password of &quot;%1&quot; again: on a database server a limited account logs in with a database role of its own, which takes its password when it is made.</source>
        <translation>Geben Sie das Passwort von &quot;%1&quot; erneut ein: Auf einem Datenbankserver meldet sich ein eingeschränktes Konto mit einer eigenen Datenbankrolle an, die ihr Passwort bei ihrer Erstellung erhält.</translation>
    </message>
</context>
<context>
    <name>StoreLocation</name>
    <message>
        <source>out of memory</source>
        <translation>Speicher erschöpft</translation>
    </message>
    <message>
        <source>The database option is neither a postgresql:// URL nor a connection string: %1</source>
        <translation>Die Datenbankoption ist weder eine postgresql://-URL noch eine Verbindungszeichenkette: %1</translation>
    </message>
    <message>
        <source>The database option names no server, database or service.</source>
        <translation>Die Datenbankoption nennt weder Server noch Datenbank noch Dienst.</translation>
    </message>
    <message>
        <source>the data directory&apos;s files</source>
        <translation>die Dateien des Datenverzeichnisses</translation>
    </message>
</context>
<context>
    <name>UserStore</name>
    <message>
        <source>The user &quot;%1&quot; no longer exists: it was removed meanwhile. Close the window and open it again to see the users as they are.</source>
        <translation>Der Benutzer &quot;%1&quot; existiert nicht mehr: Er wurde inzwischen entfernt. Schließen Sie das Fenster und öffnen Sie es erneut, um die Benutzer so zu sehen, wie sie sind.</translation>
    </message>
</context>
</TS>
