<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TF_Preview</name>
    <message>
        <source>Holvex Print Preview</source>
        <translation>Holvex Druckvorschau</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>25 %</source>
        <translation>25 %</translation>
    </message>
    <message>
        <source>50 %</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>75 %</source>
        <translation>75 %</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>150 %</source>
        <translation>150 %</translation>
    </message>
    <message>
        <source>200 %</source>
        <translation>200 %</translation>
    </message>
    <message>
        <source>300 %</source>
        <translation>300 %</translation>
    </message>
    <message>
        <source>Zoom to fit</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Zoom to width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export to HTML</source>
        <translation>Als HTML exportieren</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Export to Microsoft Word</source>
        <translation>Nach Microsoft Word exportieren</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Export report to a file</source>
        <translation>Bericht in eine Datei exportieren</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>HTML File (.htm)</source>
        <translation>HTML-Datei (.htm)</translation>
    </message>
    <message>
        <source>PDF File (.pdf)</source>
        <translation>PDF-Datei (.pdf)</translation>
    </message>
    <message>
        <source>Word File (.doc)</source>
        <translation>Word-Datei (.doc)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Exporting the report: page %1 of %2</source>
        <translation>Bericht wird exportiert: Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>TF_Print_Options</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Please choose what to print:</source>
        <translation>Was soll gedruckt werden?</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Call Statistics</source>
        <translation>Anrufstatistik</translation>
    </message>
    <message>
        <source>Outgoing calls by destination</source>
        <translation>Ausgehende Anrufe nach Ziel</translation>
    </message>
    <message>
        <source>Outgoing calls by country</source>
        <translation>Ausgehende Anrufe nach Land</translation>
    </message>
    <message>
        <source>Incoming calls by country</source>
        <translation>Eingehende Anrufe nach Land</translation>
    </message>
    <message>
        <source>Top outgoing callers</source>
        <translation>Häufigste ausgehende Anrufer</translation>
    </message>
    <message>
        <source>Missed incoming calls</source>
        <translation>Verpasste eingehende Anrufe</translation>
    </message>
    <message>
        <source>Top Longest duration calls</source>
        <translation>Längste Anrufe</translation>
    </message>
    <message>
        <source>Detailed calls</source>
        <translation>Anrufdetails</translation>
    </message>
    <message>
        <source>Chart by day</source>
        <translation>Diagramm nach Tag</translation>
    </message>
    <message>
        <source>Chart by hour</source>
        <translation>Diagramm nach Stunde</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Printing options</source>
        <translation>Druckoptionen</translation>
    </message>
    <message>
        <source>You must choose at least one section to print !</source>
        <translation>Sie müssen mindestens einen Abschnitt zum Drucken auswählen!</translation>
    </message>
    <message>
        <source>Missed callers followed up</source>
        <translation>Rückrufe verpasster Anrufer</translation>
    </message>
    <message>
        <source>Calls by extension</source>
        <translation>Anrufe je Nebenstelle</translation>
    </message>
</context>
</TS>
