/*
 * Finds the interface languages from the .qm files in a translations folder and chooses a starting
 * one from the user's settings, the system locale, or English. It installs a QTranslator for every
 * file of the chosen language, plus Qt's own, and removes them before installing another set.
 * setLanguage swaps the translators, stores the choice in the user's settings, ticks the matching
 * menu entry and emits languageChanged. The translators are owned in m_translators and taken out
 * of the application before they are destroyed.
 */
#include "components/interfacelanguage.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QSettings>

namespace {

// The language of the sources, offered without any file.
QString englishLanguage()
{
    return QStringLiteral("en");
}

// The user's own settings file, beside the window placement values.
QString rememberedLanguage()
{
    // An INI file in the user's scope. rememberLanguage writes the same key that is read here.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Holvex"),
                             QStringLiteral("Pbxtally"));
    return settings.value(QStringLiteral("Interface/Language")).toString();
}

void rememberLanguage(const QString &language)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Holvex"),
                       QStringLiteral("Pbxtally"));
    settings.setValue(QStringLiteral("Interface/Language"), language);
}

// "windows_fr.qm" is of the language "fr".
QString languageOfFile(const QString &fileName)
{
    // For a file with several underscores, such as "a_b_de.qm", only the part after the last one
    // counts: "de".
    return QFileInfo(fileName).completeBaseName().section(QLatin1Char('_'), -1);
}

} // namespace

QString InterfaceLanguage::translationsDirOf(const QString &programDir)
{
    const QString built = programDir + QStringLiteral("/translations");
    if (QFileInfo(built).isDir())
        return built;
    // The path relative to the program folder comes from a macro fixed at build time.
    return QDir::cleanPath(programDir + u'/'
                           + QLatin1StringView(PBXTALLY_TRANSLATIONS_FROM_BINDIR));
}

InterfaceLanguage::InterfaceLanguage(const QString &translationsDir, QObject *parent)
    : QObject(parent)
    , m_dir(translationsDir.isEmpty() ? translationsDirOf(QCoreApplication::applicationDirPath())
                                      : translationsDir)
{
    QStringList found;
    const QStringList files
        = QDir(m_dir).entryList({QStringLiteral("*_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString language = languageOfFile(file);
        // English files are skipped, since English is always offered first. A language with files
        // for several libraries is counted once.
        if (language != englishLanguage() && !found.contains(language))
            found.append(language);
    }
    found.sort();
    m_languages = QStringList {englishLanguage()} + found;

    QString chosen = rememberedLanguage();
    if (!m_languages.contains(chosen)) {
        // Only the language part of the locale: "de_DE" gives "de".
        const QString system = QLocale::system().name().section(QLatin1Char('_'), 0, 0);
        chosen = m_languages.contains(system) ? system : englishLanguage();
    }
    installTranslators(chosen);
}

InterfaceLanguage::~InterfaceLanguage()
{
    removeTranslators();
}

void InterfaceLanguage::setLanguage(const QString &language)
{
    if (!m_languages.contains(language))
        return;
    // For the current language the translators stay installed, but the choice is still saved, the
    // menu ticked and the signal emitted.
    if (language != m_current)
        installTranslators(language);
    rememberLanguage(language);
    tickMenuEntry();
    emit languageChanged(language);
}

void InterfaceLanguage::fillMenu(QMenu *menu)
{
    // The group is a child of the menu it filled, so the QPointer is null if that menu is gone,
    // and deleting null does nothing.
    delete m_menuEntries;
    m_menuEntries = new QActionGroup(menu);
    m_menuEntries->setExclusive(true);
    for (const QString &language : std::as_const(m_languages)) {
        QAction *entry = menu->addAction(nativeName(language));
        entry->setCheckable(true);
        entry->setData(language);
        m_menuEntries->addAction(entry);
        // The language is captured by value, so each entry keeps its own code.
        connect(entry, &QAction::triggered, this, [this, language] { setLanguage(language); });
    }
    tickMenuEntry();
}

QString InterfaceLanguage::nativeName(const QString &language)
{
    // Qt names the English of its default territory "American English".
    if (language == englishLanguage())
        return QStringLiteral("English");
    const QLocale locale(language);
    QString name = locale.nativeLanguageName();
    // The first letter is capitalised by the locale's own rules: "français" becomes "Français".
    if (!name.isEmpty())
        name[0] = locale.toUpper(name.left(1)).at(0);
    return name;
}

void InterfaceLanguage::installTranslators(const QString &language)
{
    // Removing the old translators first leaves only one language's set installed. m_current is
    // set even for English, where no file is loaded.
    removeTranslators();
    m_current = language;
    if (language == englishLanguage())
        return;
    QStringList files;
    // One file per library, named "<library>_<language>.qm".
    const QStringList ours = QDir(m_dir).entryList(
        {QStringLiteral("*_") + language + QStringLiteral(".qm")}, QDir::Files, QDir::Name);
    for (const QString &file : ours)
        files.append(QDir(m_dir).filePath(file));
    // Qt's own texts: the standard buttons of message boxes and dialogs.
    const QString qtFile = QLibraryInfo::path(QLibraryInfo::TranslationsPath)
        + QStringLiteral("/qtbase_") + language + QStringLiteral(".qm");
    if (QFileInfo::exists(qtFile))
        files.append(qtFile);
    for (const QString &file : std::as_const(files)) {
        auto translator = std::make_unique<QTranslator>();
        // A translator that fails to load or to install is dropped.
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            m_translators.push_back(std::move(translator));
    }
}

void InterfaceLanguage::removeTranslators()
{
    // Each translator is taken out of the application before its unique_ptr destroys it.
    for (const std::unique_ptr<QTranslator> &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();
}

void InterfaceLanguage::tickMenuEntry()
{
    // Nothing is ticked before fillMenu has run, or after the group has been deleted with its
    // menu.
    if (!m_menuEntries)
        return;
    for (QAction *entry : m_menuEntries->actions())
        entry->setChecked(entry->data().toString() == m_current);
}
