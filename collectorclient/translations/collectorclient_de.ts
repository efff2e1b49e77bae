<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LogImport</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Keine Verbindung zu %1, Port %2: %3</translation>
    </message>
    <message>
        <source>%1 is not a regular file: only log files can be imported.</source>
        <translation>%1 ist keine gewöhnliche Datei: nur Protokolldateien können importiert werden.</translation>
    </message>
    <message>
        <source>Cannot send to %1 port %2: %3</source>
        <translation>Senden an %1, Port %2 nicht möglich: %3</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>StoredCalls</name>
    <message>
        <source>Cannot read the calls of %1: %2</source>
        <translation>Die Anrufe von %1 können nicht gelesen werden: %2</translation>
    </message>
</context>
</TS>
