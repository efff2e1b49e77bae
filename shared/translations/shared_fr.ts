<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AnalysisResults</name>
    <message>
        <source>Incoming</source>
        <translation>Entrant</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Sortant</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interne</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Cannot open the database %1: %2</source>
        <translation>Impossible d&apos;ouvrir la base de données %1 : %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
        <source>the file is empty, not a database</source>
        <translation>le fichier est vide, ce n&apos;est pas une base de données</translation>
    </message>
</context>
<context>
    <name>Installation</name>
    <message>
        <source>Unknown country &quot;%1&quot;: give its name or its two-letter ISO code.</source>
        <translation>Pays inconnu « %1 » : indiquez son nom ou son code ISO à deux lettres.</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
        <source>The installation data is missing from this build.</source>
        <translation>Les données d&apos;installation manquent dans cette version.</translation>
    </message>
    <message>
        <source>Cannot create the directory %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>%1 already exists; nothing was changed.</source>
        <translation>%1 existe déjà ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Cannot set the permissions of %1: %2</source>
        <translation>Impossible de définir les droits de %1 : %2</translation>
    </message>
</context>
<context>
    <name>Params</name>
    <message>
        <source>Internal numbers</source>
        <translation>Numéros internes</translation>
    </message>
    <message>
        <source>Top duration</source>
        <translation>Durées les plus longues</translation>
    </message>
    <message>
        <source>Top callers</source>
        <translation>Principaux appelants</translation>
    </message>
    <message>
        <source>Outgoing calls prefix</source>
        <translation>Préfixe des appels sortants</translation>
    </message>
    <message>
        <source>International code</source>
        <translation>Code international</translation>
    </message>
    <message>
        <source>Mail port</source>
        <translation>Port de messagerie</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is longer than %3 characters.</source>
        <translation>%1 : « %2 » dépasse %3 caractères.</translation>
    </message>
    <message>
        <source>Mail port: &quot;%1&quot; is not a port number (1 to 65535).</source>
        <translation>Port de messagerie : « %1 » n&apos;est pas un numéro de port (1 à 65535).</translation>
    </message>
    <message>
        <source>Collector port: %1</source>
        <translation>Port du collecteur : %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; n&apos;est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid port number</source>
        <translation>&apos;%1&apos; n&apos;est pas un numéro de port valide</translation>
    </message>
    <message>
        <source>Return window: %1 hours is not between 1 and %2.</source>
        <translation>Délai de rappel : %1 heures n'est pas entre 1 et %2.</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Type de données non valide pour « %1 »</translation>
    </message>
</context>
</TS>
