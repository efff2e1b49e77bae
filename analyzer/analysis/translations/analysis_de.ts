<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AnalysisResults</name>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Others...</source>
        <translation>Andere...</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>International</source>
        <translation>International</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobil</translation>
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
        <source>Rings</source>
        <translation>Klingeln</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Dialed</source>
        <translation>Gewählt</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>Angenommen von</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Total calls</source>
        <translation>Anrufe gesamt</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Missed calls</source>
        <translation>Verpasste Anrufe</translation>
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
        <source>Missed</source>
        <translation>Verpasst</translation>
    </message>
    <message>
        <source>Answer rate</source>
        <translation>Annahmequote</translation>
    </message>
    <message>
        <source>Average rings</source>
        <translation>Mittleres Klingeln</translation>
    </message>
    <message>
        <source>Rings (90%)</source>
        <translation>Klingeln (90 %)</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Ausgehend</translation>
    </message>
    <message>
        <source>Talk time in</source>
        <translation>Gesprächszeit ein</translation>
    </message>
    <message>
        <source>Talk time out</source>
        <translation>Gesprächszeit aus</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
</context>
<context>
    <name>AnalysisRun</name>
    <message>
        <source>Call %1: the duration &quot;%2&quot; is not a time of the form hh:mm:ss.</source>
        <translation>Anruf %1: Die Dauer „%2“ ist keine Zeitangabe der Form hh:mm:ss.</translation>
    </message>
    <message>
        <source>Call %1: the ring time &quot;%2&quot; is not a whole number.</source>
        <translation>Anruf %1: Die Klingelzeit „%2“ ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>Call %1: the date &quot;%2&quot; is not a date of the form yyyy/mm/dd in the period.</source>
        <translation>Anruf %1: Das Datum „%2“ ist kein Datum des Zeitraums in der Form jjjj/mm/tt.</translation>
    </message>
    <message>
        <source>Call %1: the time &quot;%2&quot; is not a time of day of the form hh:mm:ss.</source>
        <translation>Anruf %1: Die Uhrzeit „%2“ ist keine Tageszeit der Form hh:mm:ss.</translation>
    </message>
    <message>
        <source>The number of longest calls &quot;%1&quot; is not a whole number.</source>
        <translation>Die Anzahl der längsten Anrufe „%1“ ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>The number of top callers &quot;%1&quot; is not a whole number.</source>
        <translation>Die Anzahl der häufigsten Anrufer „%1“ ist keine ganze Zahl.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Cannot write the export file: %1</source>
        <translation>Die Exportdatei kann nicht geschrieben werden: %1</translation>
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
    <name>ResultTexts</name>
    <message numerus="yes">
        <source>%n calls  (%1 Incoming / %2 Outgoing / %3 Internal)  -  Total duration: %4  -  Average seconds of rings: %5 seconds</source>
        <translation>
            <numerusform>%n Anruf  (%1 eingehend / %2 ausgehend / %3 intern)  -  Gesamtdauer: %4  -  Klingelzeit im Mittel: %5 Sekunden</numerusform>
            <numerusform>%n Anrufe  (%1 eingehend / %2 ausgehend / %3 intern)  -  Gesamtdauer: %4  -  Klingelzeit im Mittel: %5 Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Calls details: (%1)</source>
        <translation>Anrufdetails: (%1)</translation>
    </message>
    <message>
        <source>Calls details:</source>
        <translation>Anrufdetails:</translation>
    </message>
    <message>
        <source>Missed calls:</source>
        <translation>Verpasste Anrufe:</translation>
    </message>
    <message>
        <source>Missed incoming calls (%1):</source>
        <translation>Verpasste eingehende Anrufe (%1):</translation>
    </message>
    <message>
        <source>Missed incoming calls:</source>
        <translation>Verpasste eingehende Anrufe:</translation>
    </message>
    <message>
        <source>Top %1 longest duration calls:</source>
        <translation>Die %1 längsten Anrufe:</translation>
    </message>
    <message>
        <source>%1 days %2</source>
        <translation>%1 Tage %2</translation>
    </message>
    <message>
        <source>%1 day %2</source>
        <translation>%1 Tag %2</translation>
    </message>
    <message numerus="yes">
        <source>%n missed callers, 0 returned, %1 unreturned</source>
        <translation>
            <numerusform>%n verpasster Anrufer, 0 zurückgerufen, %1 offen</numerusform>
            <numerusform>%n verpasste Anrufer, 0 zurückgerufen, %1 offen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n missed callers, %1 returned (median wait %2), %3 unreturned</source>
        <translation>
            <numerusform>%n verpasster Anrufer, %1 zurückgerufen (mittlere Wartezeit %2), %3 offen</numerusform>
            <numerusform>%n verpasste Anrufer, %1 zurückgerufen (mittlere Wartezeit %2), %3 offen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultsJson</name>
    <message>
        <source>Cannot write the results: %1</source>
        <translation>Die Ergebnisse können nicht geschrieben werden: %1</translation>
    </message>
</context>
</TS>
