<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AnalysisResults</name>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Others...</source>
        <translation>Autres...</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>International</source>
        <translation>International</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Call ID</source>
        <translation>N° d&apos;appel</translation>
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
        <source>Rings</source>
        <translation>Sonnerie</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Sens</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Dialed</source>
        <translation>Numéro composé</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>Décroché par</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Total calls</source>
        <translation>Nombre d&apos;appels</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Missed calls</source>
        <translation>Appels manqués</translation>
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
        <source>Missed</source>
        <translation>Manqués</translation>
    </message>
    <message>
        <source>Answer rate</source>
        <translation>Taux de réponse</translation>
    </message>
    <message>
        <source>Average rings</source>
        <translation>Sonneries moyennes</translation>
    </message>
    <message>
        <source>Rings (90%)</source>
        <translation>Sonneries (90 %)</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Sortant</translation>
    </message>
    <message>
        <source>Talk time in</source>
        <translation>Conversation entrante</translation>
    </message>
    <message>
        <source>Talk time out</source>
        <translation>Conversation sortante</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interne</translation>
    </message>
</context>
<context>
    <name>AnalysisRun</name>
    <message>
        <source>Call %1: the duration &quot;%2&quot; is not a time of the form hh:mm:ss.</source>
        <translation>Appel %1 : la durée « %2 » n&apos;est pas une durée de la forme hh:mm:ss.</translation>
    </message>
    <message>
        <source>Call %1: the ring time &quot;%2&quot; is not a whole number.</source>
        <translation>Appel %1 : la durée de sonnerie « %2 » n&apos;est pas un nombre entier.</translation>
    </message>
    <message>
        <source>Call %1: the date &quot;%2&quot; is not a date of the form yyyy/mm/dd in the period.</source>
        <translation>Appel %1 : la date « %2 » n&apos;est pas une date de la période de la forme aaaa/mm/jj.</translation>
    </message>
    <message>
        <source>Call %1: the time &quot;%2&quot; is not a time of day of the form hh:mm:ss.</source>
        <translation>Appel %1 : l&apos;heure « %2 » n&apos;est pas une heure du jour de la forme hh:mm:ss.</translation>
    </message>
    <message>
        <source>The number of longest calls &quot;%1&quot; is not a whole number.</source>
        <translation>Le nombre d&apos;appels les plus longs « %1 » n&apos;est pas un nombre entier.</translation>
    </message>
    <message>
        <source>The number of top callers &quot;%1&quot; is not a whole number.</source>
        <translation>Le nombre de principaux appelants « %1 » n&apos;est pas un nombre entier.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Cannot write the export file: %1</source>
        <translation>Impossible d&apos;écrire le fichier d&apos;export : %1</translation>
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
    <name>ResultTexts</name>
    <message numerus="yes">
        <source>%n calls  (%1 Incoming / %2 Outgoing / %3 Internal)  -  Total duration: %4  -  Average seconds of rings: %5 seconds</source>
        <translation>
            <numerusform>%n appel  (entrants : %1 / sortants : %2 / internes : %3)  -  Durée totale : %4  -  Sonnerie moyenne : %5 secondes</numerusform>
            <numerusform>%n appels  (entrants : %1 / sortants : %2 / internes : %3)  -  Durée totale : %4  -  Sonnerie moyenne : %5 secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>Calls details: (%1)</source>
        <translation>Détail des appels : (%1)</translation>
    </message>
    <message>
        <source>Calls details:</source>
        <translation>Détail des appels :</translation>
    </message>
    <message>
        <source>Missed calls:</source>
        <translation>Appels manqués :</translation>
    </message>
    <message>
        <source>Missed incoming calls (%1):</source>
        <translation>Appels entrants manqués (%1) :</translation>
    </message>
    <message>
        <source>Missed incoming calls:</source>
        <translation>Appels entrants manqués :</translation>
    </message>
    <message>
        <source>Top %1 longest duration calls:</source>
        <translation>Les %1 appels les plus longs :</translation>
    </message>
    <message>
        <source>%1 days %2</source>
        <translation>%1 jours %2</translation>
    </message>
    <message>
        <source>%1 day %2</source>
        <translation>%1 jour %2</translation>
    </message>
    <message numerus="yes">
        <source>%n missed callers, 0 returned, %1 unreturned</source>
        <translation>
            <numerusform>%n appelant manqué, 0 rappelé, %1 non rappelé</numerusform>
            <numerusform>%n appelants manqués, 0 rappelé, %1 non rappelés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n missed callers, %1 returned (median wait %2), %3 unreturned</source>
        <translation>
            <numerusform>%n appelant manqué, %1 rappelé (attente médiane %2), %3 non rappelé</numerusform>
            <numerusform>%n appelants manqués, %1 rappelés (attente médiane %2), %3 non rappelés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultsJson</name>
    <message>
        <source>Cannot write the results: %1</source>
        <translation>Impossible d&apos;écrire les résultats : %1</translation>
    </message>
</context>
</TS>
