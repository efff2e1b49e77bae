<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TF_Preview</name>
    <message>
        <source>Holvex Print Preview</source>
        <translation>Holvex Aperçu avant impression</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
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
        <translation>Page entière</translation>
    </message>
    <message>
        <source>Zoom to width</source>
        <translation>Pleine largeur</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Première page</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>Dernière page</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Export to HTML</source>
        <translation>Exporter en HTML</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Export to Microsoft Word</source>
        <translation>Exporter vers Microsoft Word</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Export report to a file</source>
        <translation>Exporter le rapport dans un fichier</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>HTML File (.htm)</source>
        <translation>Fichier HTML (.htm)</translation>
    </message>
    <message>
        <source>PDF File (.pdf)</source>
        <translation>Fichier PDF (.pdf)</translation>
    </message>
    <message>
        <source>Word File (.doc)</source>
        <translation>Fichier Word (.doc)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Exporting the report: page %1 of %2</source>
        <translation>Export du rapport : page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>TF_Print_Options</name>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Please choose what to print:</source>
        <translation>Choisissez ce qu&apos;il faut imprimer :</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Call Statistics</source>
        <translation>Statistiques des appels</translation>
    </message>
    <message>
        <source>Outgoing calls by destination</source>
        <translation>Appels sortants par destination</translation>
    </message>
    <message>
        <source>Outgoing calls by country</source>
        <translation>Appels sortants par pays</translation>
    </message>
    <message>
        <source>Incoming calls by country</source>
        <translation>Appels entrants par pays</translation>
    </message>
    <message>
        <source>Top outgoing callers</source>
        <translation>Principaux appelants sortants</translation>
    </message>
    <message>
        <source>Missed incoming calls</source>
        <translation>Appels entrants manqués</translation>
    </message>
    <message>
        <source>Top Longest duration calls</source>
        <translation>Appels les plus longs</translation>
    </message>
    <message>
        <source>Detailed calls</source>
        <translation>Détail des appels</translation>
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
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Printing options</source>
        <translation>Options d&apos;impression</translation>
    </message>
    <message>
        <source>You must choose at least one section to print !</source>
        <translation>Vous devez choisir au moins une section à imprimer !</translation>
    </message>
    <message>
        <source>Missed callers followed up</source>
        <translation>Suivi des appelants manqués</translation>
    </message>
    <message>
        <source>Calls by extension</source>
        <translation>Appels par poste</translation>
    </message>
</context>
</TS>
