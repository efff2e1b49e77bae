<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ComposedReport</name>
    <message>
        <source>The pages chosen are not in the report: it ends with page %1.</source>
        <translation>Die gewählten Seiten sind nicht im Bericht: er endet mit Seite %1.</translation>
    </message>
</context>
<context>
    <name>ReportComposer</name>
    <message>
        <source>Calls Log Report</source>
        <translation>Anrufprotokoll</translation>
    </message>
    <message>
        <source>From: %1 To: %2</source>
        <translation>Von: %1 Bis: %2</translation>
    </message>
    <message>
        <source>Caller / Dialed: %1</source>
        <translation>Anrufer / Gewählt: %1</translation>
    </message>
    <message>
        <source>Outgoing calls by country</source>
        <translation>Ausgehende Anrufe nach Land</translation>
    </message>
    <message>
        <source>Incoming calls by country</source>
        <translation>Eingehende Anrufe nach Land</translation>
    </message>
    <message numerus="yes">
        <source>Top %n callers (outgoing calls)</source>
        <translation>
            <numerusform>Top %n Anrufer (ausgehende Anrufe)</numerusform>
            <numerusform>Top %n Anrufer (ausgehende Anrufe)</numerusform>
        </translation>
    </message>
    <message>
        <source>Missed incoming calls (%1)</source>
        <translation>Verpasste eingehende Anrufe (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Top %n longest duration calls</source>
        <translation>
            <numerusform>Der %n längste Anruf</numerusform>
            <numerusform>Die %n längsten Anrufe</numerusform>
        </translation>
    </message>
    <message>
        <source>Calls details (%1)</source>
        <translation>Anrufdetails (%1)</translation>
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
        <source>Page: </source>
        <translation>Seite: </translation>
    </message>
    <message>
        <source>Calls statistics</source>
        <translation>Anrufstatistik</translation>
    </message>
    <message>
        <source>Total calls</source>
        <translation>Anrufe</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Läuten</translation>
    </message>
    <message>
        <source>Outgoing calls by destination</source>
        <translation>Ausgehende Anrufe nach Ziel</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Total Calls</source>
        <translation>Anrufe gesamt</translation>
    </message>
    <message>
        <source>Call ID</source>
        <translation>Anruf-ID</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Dialed</source>
        <translation>Gewählt</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Missed callers followed up (%1)</source>
        <translation>Rückrufe verpasster Anrufer (%1)</translation>
    </message>
    <message>
        <source>Calls by extension (%1)</source>
        <translation>Anrufe je Nebenstelle (%1)</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Verpasst</translation>
    </message>
    <message>
        <source>First missed</source>
        <translation>Erster verpasst</translation>
    </message>
    <message>
        <source>Last missed</source>
        <translation>Letzter verpasst</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>Returned</source>
        <translation>Zurückgerufen</translation>
    </message>
    <message>
        <source>Returned by</source>
        <translation>Zurückgerufen von</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Wartezeit</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Nebenstelle</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Rings 90%</source>
        <translation>Klingeln 90 %</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Ausgehend</translation>
    </message>
    <message>
        <source>Talk in</source>
        <translation>Gespräch ein</translation>
    </message>
    <message>
        <source>Talk out</source>
        <translation>Gespräch aus</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
    <message>
        <source>%1 Site: %2</source>
        <translation>%1 Standort: %2</translation>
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
