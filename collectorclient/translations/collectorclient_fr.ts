<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>LogImport</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Impossible de se connecter à %1, port %2 : %3</translation>
    </message>
    <message>
        <source>%1 is not a regular file: only log files can be imported.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire : seuls des fichiers journaux peuvent être importés.</translation>
    </message>
    <message>
        <source>Cannot send to %1 port %2: %3</source>
        <translation>Impossible d&apos;envoyer à %1, port %2 : %3</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
</context>
<context>
    <name>StoredCalls</name>
    <message>
        <source>Cannot read the calls of %1: %2</source>
        <translation>Impossible de lire les appels de %1 : %2</translation>
    </message>
</context>
</TS>
