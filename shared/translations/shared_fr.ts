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
    <name>CallRecord</name>
    <message>
        <source>%1 holds a NUL byte: &quot;%2&quot;</source>
        <translation>%1 contient un octet NUL : « %2 »</translation>
    </message>
    <message>
        <source>the line is longer than %1 characters</source>
        <translation>la ligne dépasse %1 caractères</translation>
    </message>
    <message>
        <source>too few fields</source>
        <translation>trop peu de champs</translation>
    </message>
    <message>
        <source>a NUL byte in a text</source>
        <translation>un octet NUL dans un texte</translation>
    </message>
    <message>
        <source>no direction code</source>
        <translation>aucun code de direction</translation>
    </message>
    <message>
        <source>the ring time is no whole number of seconds</source>
        <translation>la durée de sonnerie n&apos;est pas un nombre entier de secondes</translation>
    </message>
    <message>
        <source>the start is not a date and time yyyy/mm/dd hh:mm:ss</source>
        <translation>le début n&apos;est pas une date et heure aaaa/mm/jj hh:mm:ss</translation>
    </message>
    <message>
        <source>the connected time is not hh:mm:ss</source>
        <translation>la durée de communication n&apos;est pas hh:mm:ss</translation>
    </message>
    <message>
        <source>refused by the database</source>
        <translation>refusée par la base de données</translation>
    </message>
    <message>
        <source>too few fields: field %1 is missing, the line has %2</source>
        <translation>trop peu de champs : le champ %1 manque, la ligne en a %2</translation>
    </message>
    <message>
        <source>no direction code: field 4 is &quot;%1&quot; and field 8 &quot;%2&quot;</source>
        <translation>aucun code de direction : le champ 4 vaut « %1 » et le champ 8 « %2 »</translation>
    </message>
    <message>
        <source>the ring time &quot;%1&quot; is not a whole number</source>
        <translation>la durée de sonnerie « %1 » n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>the ring time &quot;%1&quot; is negative</source>
        <translation>la durée de sonnerie « %1 » est négative</translation>
    </message>
    <message>
        <source>the start &quot;%1&quot; is not a date and time yyyy/mm/dd hh:mm:ss</source>
        <translation>le début « %1 » n&apos;est pas une date et heure aaaa/mm/jj hh:mm:ss</translation>
    </message>
    <message>
        <source>the connected time &quot;%1&quot; is not hh:mm:ss</source>
        <translation>la durée de communication « %1 » n&apos;est pas hh:mm:ss</translation>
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
    <message>
        <source>The database option %1 of %2 holds a character that cannot be passed on (space, quote or semicolon).</source>
        <translation>L&apos;option de base de données %1 de %2 contient un caractère qui ne peut pas être transmis (espace, guillemet ou point-virgule).</translation>
    </message>
    <message>
        <source>Qt&apos;s PostgreSQL driver is not installed (libqt6sql6-psql)</source>
        <translation>le pilote PostgreSQL de Qt n&apos;est pas installé (libqt6sql6-psql)</translation>
    </message>
    <message>
        <source>The database %1 holds no call log: create it with &quot;pbxtallyctl init --database&quot;.</source>
        <translation>La base de données %1 ne contient aucun journal d&apos;appels : créez-le avec « pbxtallyctl init --database ».</translation>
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
    <message>
        <source>%1 already holds the table %2; nothing was changed.</source>
        <translation>%1 contient déjà la table %2 ; rien n&apos;a été modifié.</translation>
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
        <translation>Délai de rappel : %1 heures n&apos;est pas entre 1 et %2.</translation>
    </message>
    <message>
        <source>Business hours from: &quot;%1&quot; is not a time of day (HH:MM).</source>
        <translation>Heures ouvrées de : « %1 » n&apos;est pas une heure du jour (HH:MM).</translation>
    </message>
    <message>
        <source>Business hours to: &quot;%1&quot; is not a time of day (HH:MM, 24:00 for midnight).</source>
        <translation>Heures ouvrées à : « %1 » n&apos;est pas une heure du jour (HH:MM, 24:00 pour minuit).</translation>
    </message>
    <message>
        <source>Business hours to: %1 is not later than %2.</source>
        <translation>Heures ouvrées à : %1 n&apos;est pas après %2.</translation>
    </message>
    <message>
        <source>Business days: &quot;%1&quot; is not a list of weekday digits, 1 (Monday) to 7 (Sunday).</source>
        <translation>Jours ouvrés : « %1 » n&apos;est pas une liste de chiffres de jours, de 1 (lundi) à 7 (dimanche).</translation>
    </message>
    <message>
        <source>No-call alert: %1 minutes is not between 0 (off) and %2.</source>
        <translation>Alerte d&apos;absence d&apos;appels : %1 minutes n&apos;est pas entre 0 (désactivée) et %2.</translation>
    </message>
    <message>
        <source>No-call alert: it is mailed to &quot;Mail to&quot; through the mail server; fill in both or set the alert to 0 (off).</source>
        <translation>Alerte d&apos;absence d&apos;appels : elle est envoyée à « Mail to » par le serveur de courrier ; remplissez les deux ou mettez l&apos;alerte à 0 (désactivée).</translation>
    </message>
    <message>
        <source>Mail security: &quot;%1&quot; is not one of %2.</source>
        <translation>Sécurité du courrier : « %1 » n&apos;est pas l&apos;un de %2.</translation>
    </message>
    <message>
        <source>Mail security: port %1 talks plain text first; TLS on connect cannot work there (choose starttls).</source>
        <translation>Sécurité du courrier : le port %1 parle d&apos;abord en clair ; TLS dès la connexion n&apos;y peut pas fonctionner (choisissez starttls).</translation>
    </message>
    <message>
        <source>Mail security: port %1 talks TLS from the first byte; STARTTLS cannot work there (choose tls).</source>
        <translation>Sécurité du courrier : le port %1 parle TLS dès le premier octet ; STARTTLS n&apos;y peut pas fonctionner (choisissez tls).</translation>
    </message>
    <message>
        <source>Mail password: the mail user &quot;%1&quot; needs a password.</source>
        <translation>Mot de passe du courrier : l&apos;utilisateur « %1 » a besoin d&apos;un mot de passe.</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Type de données non valide pour « %1 »</translation>
    </message>
</context>
<context>
    <name>SchemaUpgrade</name>
    <message>
        <source>The database lacks the roles, the row-level security or the command table of this version, and the role of this session may not add them (%1): start the collector or the analyzer once as the owner of the tables, with CREATEROLE.</source>
        <translation>La base de données n’a pas les rôles, la sécurité au niveau des lignes ou la table des commandes de cette version, et le rôle de cette session ne peut pas les ajouter (%1) : démarrez une fois le collecteur ou l’analyseur en tant que propriétaire des tables, avec CREATEROLE.</translation>
    </message>
</context>
<context>
    <name>ServerRoles</name>
    <message>
        <source>The database role of this session lacks %1 (%2): ask the database&apos;s administrator to grant it.</source>
        <translation>Le rôle de base de données de cette session n&apos;a pas %1 (%2) : demandez à l&apos;administrateur de la base de données de l&apos;accorder.</translation>
    </message>
    <message>
        <source>The user name &quot;%1&quot; is too long for the database role of a limited account: at most %2 bytes of UTF-8 fit.</source>
        <translation>Le nom d&apos;utilisateur &quot;%1&quot; est trop long pour le rôle de base de données d&apos;un compte limité : au plus %2 octets en UTF-8.</translation>
    </message>
    <message>
        <source>Another account is named &quot;%1&quot;: on a database server a limited account logs in with the database role of its name, which no other account may share. Choose another name.</source>
        <translation>Un autre compte s&apos;appelle &quot;%1&quot; : sur un serveur de base de données, un compte limité se connecte avec le rôle de base de données de son nom, qu&apos;aucun autre compte ne peut partager. Choisissez un autre nom.</translation>
    </message>
    <message>
        <source>Type the password of &quot;%1&quot; again: on a database server a limited account logs in with a database role of its own, which takes its password when it is made.</source>
        <translation>Saisissez à nouveau le mot de passe de &quot;%1&quot; : sur un serveur de base de données, un compte limité se connecte avec un rôle de base de données qui lui est propre et qui reçoit son mot de passe lors de sa création.</translation>
    </message>
</context>
<context>
    <name>StoreLocation</name>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>The database option is neither a postgresql:// URL nor a connection string: %1</source>
        <translation>L&apos;option de base de données n&apos;est ni une URL postgresql:// ni une chaîne de connexion : %1</translation>
    </message>
    <message>
        <source>The database option names no server, database or service.</source>
        <translation>L&apos;option de base de données ne nomme ni serveur, ni base, ni service.</translation>
    </message>
    <message>
        <source>the data directory&apos;s files</source>
        <translation>les fichiers du répertoire de données</translation>
    </message>
</context>
<context>
    <name>UserStore</name>
    <message>
        <source>The user &quot;%1&quot; no longer exists: it was removed meanwhile. Close the window and open it again to see the users as they are.</source>
        <translation>L&apos;utilisateur &quot;%1&quot; n&apos;existe plus : il a été supprimé entre-temps. Fermez la fenêtre et rouvrez-la pour voir les utilisateurs tels qu&apos;ils sont.</translation>
    </message>
</context>
</TS>
