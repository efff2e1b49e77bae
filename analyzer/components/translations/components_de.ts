<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ChartControl</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Cannot create the file %1: %2</source>
        <translation>Die Datei %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ReportFile</name>
    <message>
        <source>The report was stopped.</source>
        <translation>Der Bericht wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>ReportHtmlWriter</name>
    <message>
        <source>Cannot write the HTML file: %1</source>
        <translation>Die HTML-Datei kann nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>ReportPainter</name>
    <message>
        <source>The report cannot be printed: the printer or the file did not start.</source>
        <translation>Der Bericht kann nicht gedruckt werden: Drucker oder Datei wurden nicht gestartet.</translation>
    </message>
    <message>
        <source>The report cannot be printed: page %1 did not start.</source>
        <translation>Der Bericht kann nicht gedruckt werden: Seite %1 wurde nicht begonnen.</translation>
    </message>
    <message>
        <source>The report cannot be printed: the printer or the file did not finish.</source>
        <translation>Der Bericht kann nicht gedruckt werden: Drucker oder Datei wurden nicht abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>ReportRtfWriter</name>
    <message>
        <source>Cannot write the Rich Text file: %1</source>
        <translation>Die RTF-Datei kann nicht geschrieben werden: %1</translation>
    </message>
</context>
</TS>
