<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ComposedReport</name>
    <message>
        <source>The pages chosen are not in the report: it ends with page %1.</source>
        <translation>Les pages choisies ne sont pas dans le rapport : il s&apos;arrête à la page %1.</translation>
    </message>
</context>
<context>
    <name>ReportComposer</name>
    <message>
        <source>Calls Log Report</source>
        <translation>Rapport du journal des appels</translation>
    </message>
    <message>
        <source>From: %1 To: %2</source>
        <translation>Du : %1 Au : %2</translation>
    </message>
    <message>
        <source>Caller / Dialed: %1</source>
        <translation>Appelant / Composé : %1</translation>
    </message>
    <message>
        <source>Outgoing calls by country</source>
        <translation>Appels sortants par pays</translation>
    </message>
    <message>
        <source>Incoming calls by country</source>
        <translation>Appels entrants par pays</translation>
    </message>
    <message numerus="yes">
        <source>Top %n callers (outgoing calls)</source>
        <translation>
            <numerusform>Top %n appelant (appels sortants)</numerusform>
            <numerusform>Top %n appelants (appels sortants)</numerusform>
        </translation>
    </message>
    <message>
        <source>Missed incoming calls (%1)</source>
        <translation>Appels entrants manqués (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Top %n longest duration calls</source>
        <translation>
            <numerusform>Le %n appel le plus long</numerusform>
            <numerusform>Les %n appels les plus longs</numerusform>
        </translation>
    </message>
    <message>
        <source>Calls details (%1)</source>
        <translation>Détail des appels (%1)</translation>
    </message>
    <message>
        <source>Chart by day</source>
        <translation>Graphique par jour</translation>
    </message>
    <message>
        <source>Chart by hour</source>
        <translation>Graphique par heure</translation>
    </message>
    <message>
        <source>Page: </source>
        <translation>Page : </translation>
    </message>
    <message>
        <source>Calls statistics</source>
        <translation>Statistiques des appels</translation>
    </message>
    <message>
        <source>Total calls</source>
        <translation>Appels</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Sonn.</translation>
    </message>
    <message>
        <source>Outgoing calls by destination</source>
        <translation>Appels sortants par destination</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Total Calls</source>
        <translation>Appels</translation>
    </message>
    <message>
        <source>Call ID</source>
        <translation>N° appel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Sens</translation>
    </message>
    <message>
        <source>Dialed</source>
        <translation>Composé</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>Décroché par</translation>
    </message>
    <message>
        <source>Missed callers followed up (%1)</source>
        <translation>Suivi des appelants manqués (%1)</translation>
    </message>
    <message>
        <source>Calls by extension (%1)</source>
        <translation>Appels par poste (%1)</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Manqués</translation>
    </message>
    <message>
        <source>First missed</source>
        <translation>Premier manqué</translation>
    </message>
    <message>
        <source>Last missed</source>
        <translation>Dernier manqué</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Ancienneté</translation>
    </message>
    <message>
        <source>Returned</source>
        <translation>Rappelé</translation>
    </message>
    <message>
        <source>Returned by</source>
        <translation>Rappelé par</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Attente</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Répondus</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Taux</translation>
    </message>
    <message>
        <source>Rings 90%</source>
        <translation>Sonn. 90 %</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Sortants</translation>
    </message>
    <message>
        <source>Talk in</source>
        <translation>Conv. entrante</translation>
    </message>
    <message>
        <source>Talk out</source>
        <translation>Conv. sortante</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Internes</translation>
    </message>
    <message>
        <source>%1 Site: %2</source>
        <translation>%1 Site : %2</translation>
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
