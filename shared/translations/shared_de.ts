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
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
</context>
</TS>
