<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ChartControl</name>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Cannot create the file %1: %2</source>
        <translation>Impossible de créer le fichier %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2</source>
        <translation>Impossible d&apos;écrire le fichier %1 : %2</translation>
    </message>
</context>
<context>
    <name>ReportFile</name>
    <message>
        <source>The report was stopped.</source>
        <translation>Le rapport a été interrompu.</translation>
    </message>
</context>
<context>
    <name>ReportHtmlWriter</name>
    <message>
        <source>Cannot write the HTML file: %1</source>
        <translation>Impossible d&apos;écrire le fichier HTML : %1</translation>
    </message>
</context>
<context>
    <name>ReportPainter</name>
    <message>
        <source>The report cannot be printed: the printer or the file did not start.</source>
        <translation>Impossible d&apos;imprimer le rapport : l&apos;imprimante ou le fichier n&apos;a pas démarré.</translation>
    </message>
    <message>
        <source>The report cannot be printed: page %1 did not start.</source>
        <translation>Impossible d&apos;imprimer le rapport : la page %1 n&apos;a pas démarré.</translation>
    </message>
    <message>
        <source>The report cannot be printed: the printer or the file did not finish.</source>
        <translation>Impossible d&apos;imprimer le rapport : l&apos;imprimante ou le fichier n&apos;a pas terminé.</translation>
    </message>
</context>
<context>
    <name>ReportRtfWriter</name>
    <message>
        <source>Cannot write the Rich Text file: %1</source>
        <translation>Impossible d&apos;écrire le fichier RTF : %1</translation>
    </message>
</context>
</TS>
