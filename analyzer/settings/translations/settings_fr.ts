<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TF_Params</name>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Internal numbers:</source>
        <translation>Numéros internes :</translation>
    </message>
    <message>
        <source>digits (max)</source>
        <translation>chiffres (max.)</translation>
    </message>
    <message>
        <source>Path to log database:</source>
        <translation>Chemin de la base des appels :</translation>
    </message>
    <message>
        <source>Answering machine name:</source>
        <translation>Nom du répondeur :</translation>
    </message>
    <message>
        <source>Top duration:</source>
        <translation>Durées les plus longues :</translation>
    </message>
    <message>
        <source>items</source>
        <translation>éléments</translation>
    </message>
    <message>
        <source>Top callers:</source>
        <translation>Principaux appelants :</translation>
    </message>
    <message>
        <source>Outgoing calls prefix:</source>
        <translation>Préfixe des appels sortants :</translation>
    </message>
    <message>
        <source>International code:</source>
        <translation>Code international :</translation>
    </message>
    <message>
        <source>Local country:</source>
        <translation>Pays local :</translation>
    </message>
    <message>
        <source>Show local country in listing &quot;Outgoing calls by country&quot;</source>
        <translation>Afficher le pays local dans la liste « Appels sortants par pays »</translation>
    </message>
    <message>
        <source>Grid font size:</source>
        <translation>Taille du texte des grilles :</translation>
    </message>
    <message>
        <source>Mail server:</source>
        <translation>Serveur de messagerie :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Mail from:</source>
        <translation>Expéditeur :</translation>
    </message>
    <message>
        <source>Mail to (for testing):</source>
        <translation>Destinataire (pour le test) :</translation>
    </message>
    <message>
        <source>Test Mail</source>
        <translation>Mail de test</translation>
    </message>
    <message>
        <source>Show unanswered calls with 0 second of rings</source>
        <translation>Afficher les appels sans réponse avec 0 seconde de sonnerie</translation>
    </message>
    <message>
        <source>Always show help at startup</source>
        <translation>Toujours afficher l&apos;aide au démarrage</translation>
    </message>
    <message>
        <source>Please check that the service &quot;Holvex Call Ringledger&quot; is running in Windows.</source>
        <translation>Veuillez vérifier que le service « Holvex Call Ringledger » est en cours d&apos;exécution sous Windows.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Save Parameters</source>
        <translation>Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>Send Test Mail</source>
        <translation>Envoyer le mail de test</translation>
    </message>
    <message>
        <source>You must fill in &quot;Mail Server&quot;, &quot;Mail From&quot; &amp; &quot;Mail To&quot; fields.</source>
        <translation>Vous devez remplir les champs « Serveur de messagerie », « Expéditeur » et « Destinataire ».</translation>
    </message>
    <message>
        <source>Select Folder to log files</source>
        <translation>Choisir le dossier de la base des appels</translation>
    </message>
    <message>
        <source>Plase select folder</source>
        <translation>Veuillez choisir un dossier</translation>
    </message>
    <message>
        <source>Call-back window:</source>
        <translation>Délai de rappel :</translation>
    </message>
    <message>
        <source>A missed caller counts as called back when a call reaches them within this time.</source>
        <translation>Un appelant manqué compte comme rappelé quand un appel l&apos;atteint dans ce délai.</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>heures</translation>
    </message>
    <message>
        <source>No-call alert</source>
        <translation>Alerte d&apos;absence d&apos;appels</translation>
    </message>
    <message>
        <source>Mail when no call record arrives for:</source>
        <translation>Envoyer un courriel si aucun enregistrement d&apos;appel n&apos;arrive pendant :</translation>
    </message>
    <message>
        <source>Minutes of business hours without any call record before the collector mails &quot;Mail to&quot;; Off never mails.</source>
        <translation>Minutes d&apos;heures ouvrées sans aucun enregistrement d&apos;appel avant que le collecteur n&apos;écrive à « Mail to » ; Désactivée n&apos;envoie jamais rien.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>minutes of business hours</source>
        <translation>minutes d&apos;heures ouvrées</translation>
    </message>
    <message>
        <source>Business hours:</source>
        <translation>Heures ouvrées :</translation>
    </message>
    <message>
        <source>The time the business hours begin, HH:MM.</source>
        <translation>L&apos;heure à laquelle commencent les heures ouvrées, HH:MM.</translation>
    </message>
    <message>
        <source>Business hours from</source>
        <translation>Heures ouvrées de</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>The time the business hours end, HH:MM; 24:00 for midnight.</source>
        <translation>L&apos;heure à laquelle finissent les heures ouvrées, HH:MM ; 24:00 pour minuit.</translation>
    </message>
    <message>
        <source>Business hours to</source>
        <translation>Heures ouvrées à</translation>
    </message>
    <message>
        <source>Business days:</source>
        <translation>Jours ouvrés :</translation>
    </message>
    <message>
        <source>Weekday digits, 1 for Monday to 7 for Sunday: 12345 is Monday to Friday.</source>
        <translation>Chiffres des jours, 1 pour lundi à 7 pour dimanche : 12345 va du lundi au vendredi.</translation>
    </message>
    <message>
        <source>Mail security:</source>
        <translation>Sécurité du courrier :</translation>
    </message>
    <message>
        <source>Mail user:</source>
        <translation>Utilisateur du courrier :</translation>
    </message>
    <message>
        <source>none: the server takes mail without a login</source>
        <translation>aucun : le serveur accepte le courrier sans connexion</translation>
    </message>
    <message>
        <source>Mail password:</source>
        <translation>Mot de passe du courrier :</translation>
    </message>
    <message>
        <source>Accept the mail server&apos;s self-signed certificate</source>
        <translation>Accepter le certificat auto-signé du serveur de courrier</translation>
    </message>
    <message>
        <source>None (plain text)</source>
        <translation>Aucune (en clair)</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>TLS on connect</source>
        <translation>TLS dès la connexion</translation>
    </message>
</context>
<context>
    <name>TF_Users</name>
    <message>
        <source>Manage users</source>
        <translation>Gérer les utilisateurs</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Add / Edit user:</source>
        <translation>Ajouter / modifier un utilisateur :</translation>
    </message>
    <message>
        <source>New user</source>
        <translation>Nouvel utilisateur</translation>
    </message>
    <message>
        <source>Modify user</source>
        <translation>Modifier l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Delete user</source>
        <translation>Supprimer l&apos;utilisateur</translation>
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
        <source>Administrator</source>
        <translation>Administrateur</translation>
    </message>
    <message>
        <source>Limited account</source>
        <translation>Compte limité</translation>
    </message>
    <message>
        <source>Phone number / ext (coma separated values):</source>
        <translation>Numéros / postes (séparés par des virgules) :</translation>
    </message>
    <message>
        <source>Save user</source>
        <translation>Enregistrer l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Cancel modification</source>
        <translation>Annuler la modification</translation>
    </message>
    <message>
        <source>Deleting User</source>
        <translation>Suppression d&apos;un utilisateur</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected user ?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;utilisateur sélectionné ?</translation>
    </message>
    <message>
        <source>Saving user</source>
        <translation>Enregistrement de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>You must speficy a phone number !</source>
        <translation>Vous devez indiquer un numéro de téléphone !</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Modification de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Add user</source>
        <translation>Ajout d&apos;un utilisateur</translation>
    </message>
</context>
<context>
    <name>UserListModel</name>
    <message>
        <source>True</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>Phones</source>
        <translation>Téléphones</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
</context>
</TS>
