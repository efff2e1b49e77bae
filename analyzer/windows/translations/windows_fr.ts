<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AlertListModel</name>
    <message>
        <source>Missed call</source>
        <translation>Appel manqué</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>Numéro de téléphone</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Last date</source>
        <translation>Dernière date</translation>
    </message>
</context>
<context>
    <name>AlertsPage</name>
    <message>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <source>Deleting Alert</source>
        <translation>Suppression d&apos;une alerte</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected alert ?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;alerte sélectionnée ?</translation>
    </message>
    <message>
        <source>Saving alert</source>
        <translation>Enregistrement de l&apos;alerte</translation>
    </message>
    <message>
        <source>You must speficy a phone number !</source>
        <translation>Vous devez indiquer un numéro de téléphone !</translation>
    </message>
    <message>
        <source>New alert</source>
        <translation>Nouvelle alerte</translation>
    </message>
    <message>
        <source>Edit alert</source>
        <translation>Modification de l&apos;alerte</translation>
    </message>
    <message>
        <source>Add alert</source>
        <translation>Ajout d&apos;une alerte</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Replier la section</translation>
    </message>
    <message>
        <source>This alert module only works on the computer where the service collecting the logs is running</source>
        <translation>Ce module d&apos;alertes ne fonctionne que sur l&apos;ordinateur où tourne le service qui collecte les journaux</translation>
    </message>
    <message>
        <source>Add / Edit alert:</source>
        <translation>Ajouter / modifier une alerte :</translation>
    </message>
    <message>
        <source>Modify alert</source>
        <translation>Modifier l&apos;alerte</translation>
    </message>
    <message>
        <source>Delete alert</source>
        <translation>Supprimer l&apos;alerte</translation>
    </message>
    <message>
        <source>All missed incoming call</source>
        <translation>Tout appel entrant manqué</translation>
    </message>
    <message>
        <source>Specified phone number</source>
        <translation>Numéro de téléphone précis</translation>
    </message>
    <message>
        <source>Phone number / ext:</source>
        <translation>Numéro / poste :</translation>
    </message>
    <message>
        <source>Only missed call</source>
        <translation>Appels manqués seulement</translation>
    </message>
    <message>
        <source>Send alert to this e-mail:</source>
        <translation>Envoyer l&apos;alerte à cette adresse :</translation>
    </message>
    <message>
        <source>Save alert</source>
        <translation>Enregistrer l&apos;alerte</translation>
    </message>
    <message>
        <source>Cancel modification</source>
        <translation>Annuler la modification</translation>
    </message>
</context>
<context>
    <name>AnalysisResults</name>
    <message>
        <source>Pick Up</source>
        <translation>Décroché par</translation>
    </message>
</context>
<context>
    <name>AnalyzerProgram</name>
    <message>
        <source>Holvex Calls Ringledger</source>
        <translation>Holvex Calls Ringledger</translation>
    </message>
    <message>
        <source>Usage: Pbxtally [--data-dir DIR] [--database URL]

The data directory holds Pbxtally.dat and Pbxtally.mdb: DIR, or else
PBXTALLY_DATA_DIR, or else the directory of the program.

--database opens a PostgreSQL database instead, by a postgresql:// URL
or a connection string (passwords from ~/.pgpass); PBXTALLY_DATABASE
chooses it too. The choice is kept for the next start; --database &quot;&quot;
goes back to the data directory&apos;s files.
</source>
        <translation>Utilisation : Pbxtally [--data-dir DOSSIER] [--database URL]

Le dossier des données contient Pbxtally.dat et Pbxtally.mdb : DOSSIER, sinon
PBXTALLY_DATA_DIR, sinon le dossier du programme.

--database ouvre à la place une base PostgreSQL, par une URL postgresql://
ou une chaîne de connexion (mots de passe dans ~/.pgpass) ; PBXTALLY_DATABASE
la choisit aussi. Le choix est gardé pour le démarrage suivant ; --database &quot;&quot;
revient aux fichiers du dossier des données.
</translation>
    </message>
</context>
<context>
    <name>ByExtensionPage</name>
    <message>
        <source>Calls by extension:</source>
        <translation>Appels par poste :</translation>
    </message>
    <message>
        <source>Search extension:</source>
        <translation>Chercher un poste :</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Search Extension</source>
        <translation>Chercher un poste</translation>
    </message>
    <message>
        <source>No extension begins with this.</source>
        <translation>Aucun poste ne commence ainsi.</translation>
    </message>
</context>
<context>
    <name>CountriesPage</name>
    <message>
        <source>Outgoing calls by country:</source>
        <translation>Appels sortants par pays :</translation>
    </message>
    <message>
        <source>Expand section</source>
        <translation>Déplier la section</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Replier la section</translation>
    </message>
    <message>
        <source>Incoming calls by country:</source>
        <translation>Appels entrants par pays :</translation>
    </message>
</context>
<context>
    <name>CsvExportCommand</name>
    <message>
        <source>Export Missed calls</source>
        <translation>Exporter Appels manqués</translation>
    </message>
    <message>
        <source>Export Calls details</source>
        <translation>Exporter Détail des appels</translation>
    </message>
    <message>
        <source>csv Files (*.csv)</source>
        <translation>Fichiers csv (*.csv)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export successfully performed !</source>
        <translation>Exportation réussie !</translation>
    </message>
    <message>
        <source>Export Follow-up</source>
        <translation>Exporter le suivi des rappels</translation>
    </message>
    <message>
        <source>Export Calls by extension</source>
        <translation>Exporter les appels par poste</translation>
    </message>
</context>
<context>
    <name>DashboardPage</name>
    <message>
        <source>Calls statistics:</source>
        <translation>Statistiques des appels :</translation>
    </message>
    <message>
        <source>Expand section</source>
        <translation>Déplier la section</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Replier la section</translation>
    </message>
    <message>
        <source>Top outgoing callers:</source>
        <translation>Principaux appelants sortants :</translation>
    </message>
    <message>
        <source>Top incoming callers:</source>
        <translation>Principaux appelants entrants :</translation>
    </message>
    <message>
        <source>Outgoing calls by destination:</source>
        <translation>Appels sortants par destination :</translation>
    </message>
    <message>
        <source>Missed calls:</source>
        <translation>Appels manqués :</translation>
    </message>
</context>
<context>
    <name>DetailsPage</name>
    <message>
        <source>Search Phone Number</source>
        <translation>Recherche d&apos;un numéro de téléphone</translation>
    </message>
    <message>
        <source>Phone number / ext. not found !</source>
        <translation>Numéro de téléphone / poste introuvable !</translation>
    </message>
    <message>
        <source>Calls details:</source>
        <translation>Détail des appels :</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Replier la section</translation>
    </message>
    <message>
        <source>Search phone number / ext:</source>
        <translation>Rechercher un numéro / poste :</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>FollowUpPage</name>
    <message>
        <source>Missed callers followed up:</source>
        <translation>Suivi des appelants manqués :</translation>
    </message>
    <message>
        <source>Search number:</source>
        <translation>Chercher un numéro :</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Search Number</source>
        <translation>Chercher un numéro</translation>
    </message>
    <message>
        <source>No missed caller has this number.</source>
        <translation>Aucun appelant manqué n&apos;a ce numéro.</translation>
    </message>
    <message>
        <source>Missed callers followed up: %1</source>
        <translation>Suivi des appelants manqués : %1</translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <source>The export was stopped.</source>
        <translation>L&apos;exportation a été interrompue.</translation>
    </message>
</context>
<context>
    <name>ImportPreviewJob</name>
    <message>
        <source>The preview was stopped.</source>
        <translation>L&apos;aperçu a été arrêté.</translation>
    </message>
</context>
<context>
    <name>TF_AboutBox</name>
    <message>
        <source>About ...</source>
        <translation>À propos ...</translation>
    </message>
    <message>
        <source>Call Ringledger</source>
        <translation>Call Ringledger</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Last update:</source>
        <translation>Dernière mise à jour :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TF_Calls</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Outgoing Calls from %1</source>
        <translation>Appels sortants de %1</translation>
    </message>
    <message>
        <source>Incoming Calls from %1</source>
        <translation>Appels entrants de %1</translation>
    </message>
    <message>
        <source>%1 Calls (%2)</source>
        <translation>Appels : %1 (%2)</translation>
    </message>
    <message>
        <source>International Outgoing Calls (%1)</source>
        <translation>Appels sortants internationaux (%1)</translation>
    </message>
    <message>
        <source>Mobile Outgoing Calls (%1)</source>
        <translation>Appels sortants vers mobiles (%1)</translation>
    </message>
    <message>
        <source>Local Outgoing Calls (%1)</source>
        <translation>Appels sortants locaux (%1)</translation>
    </message>
    <message>
        <source>International Incoming calls from %1 (%2)</source>
        <translation>Appels entrants internationaux de : %1 (%2)</translation>
    </message>
    <message>
        <source>International outgoing calls to %1 (%2)</source>
        <translation>Appels sortants internationaux vers : %1 (%2)</translation>
    </message>
    <message>
        <source>Call ID %1</source>
        <translation>N° d&apos;appel %1</translation>
    </message>
    <message>
        <source>Calls with %1</source>
        <translation>Appels avec %1</translation>
    </message>
    <message>
        <source>Calls of extension %1</source>
        <translation>Appels du poste %1</translation>
    </message>
</context>
<context>
    <name>TF_Import</name>
    <message>
        <source>Import Log File</source>
        <translation>Importer un fichier de journal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Stop the import</source>
        <translation>Arrêter l&apos;importation</translation>
    </message>
    <message>
        <source>Please wait during importation ...</source>
        <translation>Veuillez patienter pendant l&apos;importation ...</translation>
    </message>
    <message>
        <source>Import log file</source>
        <translation>Importer un fichier de journal</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Log Files (*.log)</source>
        <translation>Fichiers de journal (*.log)</translation>
    </message>
    <message>
        <source>Importing 1 file ...</source>
        <translation>Importation de 1 fichier ...</translation>
    </message>
    <message numerus="yes">
        <source>Importing %n files ...</source>
        <translation>
            <numerusform>Importation de %n fichier ...</numerusform>
            <numerusform>Importation de %n fichiers ...</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 lines imported from %2.</source>
        <translation>%1 lignes importées depuis %2.</translation>
    </message>
    <message>
        <source>Importation of 1 file finished.</source>
        <translation>Importation de 1 fichier terminée.</translation>
    </message>
    <message numerus="yes">
        <source>Importation of %n files finished.</source>
        <translation>
            <numerusform>Importation de %n fichier terminée.</numerusform>
            <numerusform>Importation de %n fichiers terminée.</numerusform>
        </translation>
    </message>
    <message>
        <source>Importation stopped: the lines sent before stay in the call log.</source>
        <translation>Importation arrêtée : les lignes déjà envoyées restent dans le journal des appels.</translation>
    </message>
    <message>
        <source>Line %1 of %2 is longer than %3 bytes: its first %3 bytes were sent, the rest was skipped.</source>
        <translation>La ligne %1 de %2 dépasse %3 octets : ses %3 premiers octets ont été envoyés, le reste a été ignoré.</translation>
    </message>
    <message>
        <source>Compare the files with the call log without importing anything</source>
        <translation>Comparer les fichiers au journal des appels sans rien importer</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Files chosen: %1</source>
        <translation>Fichiers choisis : %1</translation>
    </message>
    <message>
        <source>Preview stopped: nothing was compared.</source>
        <translation>Aperçu arrêté : rien n&apos;a été comparé.</translation>
    </message>
    <message>
        <source>Comparing the files with the call log ...</source>
        <translation>Comparaison des fichiers avec le journal des appels ...</translation>
    </message>
    <message>
        <source>New calls: %1</source>
        <translation>Nouveaux appels : %1</translation>
    </message>
    <message>
        <source>Calls updated: %1</source>
        <translation>Appels mis à jour : %1</translation>
    </message>
    <message>
        <source>Calls identical: %1</source>
        <translation>Appels identiques : %1</translation>
    </message>
    <message>
        <source>Lines rejected: %1</source>
        <translation>Lignes rejetées : %1</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 ligne %2</translation>
    </message>
    <message>
        <source>    %1: %2 (%3)</source>
        <translation>    %1 : %2 (%3)</translation>
    </message>
    <message>
        <source>Lines that hold no call: %1</source>
        <translation>Lignes sans appel : %1</translation>
    </message>
</context>
<context>
    <name>TF_Login</name>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Holvex Call Ringledger</source>
        <translation>Holvex Call Ringledger</translation>
    </message>
    <message>
        <source>for Avaya</source>
        <translation>pour Avaya</translation>
    </message>
    <message>
        <source>for Asterisk</source>
        <translation>pour Asterisk</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Incorrect username or password.</source>
        <translation>Nom d&apos;utilisateur ou mot de passe incorrect.</translation>
    </message>
    <message>
        <source>Please check it and try again</source>
        <translation>Veuillez vérifier et réessayer</translation>
    </message>
    <message>
        <source>Please enter your username and password !</source>
        <translation>Veuillez saisir votre nom d&apos;utilisateur et votre mot de passe !</translation>
    </message>
    <message>
        <source>Call log: %1</source>
        <translation>Journal des appels : %1</translation>
    </message>
</context>
<context>
    <name>TF_MainForm</name>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Date From:</source>
        <translation>Du :</translation>
    </message>
    <message>
        <source>Date To:</source>
        <translation>Au :</translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation>Appels entrants</translation>
    </message>
    <message>
        <source>Outgoing Calls</source>
        <translation>Appels sortants</translation>
    </message>
    <message>
        <source>Internal Calls</source>
        <translation>Appels internes</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>Phone Number / Ext.:</source>
        <translation>Numéro / poste :</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De :</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>À :</translation>
    </message>
    <message>
        <source>Stack calls types in bar charts</source>
        <translation>Empiler les types d&apos;appels</translation>
    </message>
    <message>
        <source>Cumulative hours in chart</source>
        <translation>Heures cumulées</translation>
    </message>
    <message>
        <source>Calculate Report</source>
        <translation>Calculer le rapport</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Replier la section</translation>
    </message>
    <message>
        <source>Calls by country</source>
        <translation>Appels par pays</translation>
    </message>
    <message>
        <source>Top duration</source>
        <translation>Plus longs appels</translation>
    </message>
    <message>
        <source>Calls details</source>
        <translation>Détail des appels</translation>
    </message>
    <message>
        <source>Chart by day</source>
        <translation>Graphe par jour</translation>
    </message>
    <message>
        <source>Chart by hour</source>
        <translation>Graphe par heure</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>If this is your first use of the program, please check the parameters by clicking this button.</source>
        <translation>Si c&apos;est la première fois que vous utilisez le programme, vérifiez les paramètres en cliquant sur ce bouton.</translation>
    </message>
    <message>
        <source>When the service attached to this program is running, it will collect logs and save them locally.</source>
        <translation>Lorsque le service associé à ce programme fonctionne, il collecte les journaux et les enregistre localement.</translation>
    </message>
    <message>
        <source>The service collecting the logs runs on port 9000.  Please adapt your Call Manager to send logs to that port.</source>
        <translation>Le service qui collecte les journaux écoute sur le port 9000.  Réglez votre autocommutateur pour qu&apos;il envoie ses journaux sur ce port.</translation>
    </message>
    <message>
        <source>When you have some logs, you can use the top bar for searching them.</source>
        <translation>Quand des journaux sont enregistrés, la barre du haut permet de les rechercher.</translation>
    </message>
    <message>
        <source>To start the search, click on this button.</source>
        <translation>Pour lancer la recherche, cliquez sur ce bouton.</translation>
    </message>
    <message>
        <source>(Rings = average number of seconds before the phone is picked up)</source>
        <translation>(Sonneries = nombre moyen de secondes avant que l&apos;on décroche)</translation>
    </message>
    <message>
        <source>You can print or export your report by clicking to that button.</source>
        <translation>Vous pouvez imprimer ou exporter votre rapport en cliquant sur ce bouton.</translation>
    </message>
    <message>
        <source>Always show this help at startup</source>
        <translation>Toujours afficher cette aide au démarrage</translation>
    </message>
    <message>
        <source>Close Help</source>
        <translation>Fermer l&apos;aide</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Parameters</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>&amp;Users</source>
        <translation>&amp;Utilisateurs</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Copy cell content</source>
        <translation>Copier le contenu de la cellule</translation>
    </message>
    <message>
        <source>Holvex Call Ringledger for Avaya</source>
        <translation>Holvex Call Ringledger pour Avaya</translation>
    </message>
    <message>
        <source>Welcome in %1</source>
        <translation>Bienvenue dans %1</translation>
    </message>
    <message>
        <source>Calculating the report ...</source>
        <translation>Calcul du rapport ...</translation>
    </message>
    <message>
        <source>Calls counted: %1 of %2</source>
        <translation>Appels comptés : %1 sur %2</translation>
    </message>
    <message>
        <source>Exporting the calls ...</source>
        <translation>Exportation des appels ...</translation>
    </message>
    <message>
        <source>Rows written: %1 of %2</source>
        <translation>Lignes écrites : %1 sur %2</translation>
    </message>
    <message>
        <source>Follow-up</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>By extension</source>
        <translation>Par poste</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Site :</translation>
    </message>
    <message>
        <source>All sites</source>
        <translation>Tous les sites</translation>
    </message>
</context>
<context>
    <name>TopDurationPage</name>
    <message>
        <source>Top 10 longest duration calls:</source>
        <translation>Les 10 appels les plus longs :</translation>
    </message>
    <message>
        <source>Collapse section</source>
        <translation>Replier la section</translation>
    </message>
</context>
</TS>
