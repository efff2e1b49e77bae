#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

class QActionGroup;
class QMenu;

// The language of the analyzer's interface. Every library has its texts
// translated in <library>_<language>.qm files (translationsDirOf); a
// language is offered when such files exist for it, and English, the
// language of the sources, always. Choosing one installs a translator per
// library and Qt's own for the standard buttons, so every window receives
// QEvent::LanguageChange and retranslates at once. The choice is remembered
// for the user.
class InterfaceLanguage : public QObject
{
    Q_OBJECT

public:
    // Finds the languages in translationsDir (empty: translationsDirOf the
    // running program's directory) and switches to the remembered one, or
    // else to the system's language when it is offered, or else to English.
    explicit InterfaceLanguage(const QString &translationsDir = {}, QObject *parent = nullptr);
    ~InterfaceLanguage() override;

    // Language codes ("en", "de", "fr"), English first, the others by code.
    QStringList availableLanguages() const { return m_languages; }
    QString currentLanguage() const { return m_current; }

    // Switches every window to the language and remembers the choice; a
    // language that is not offered is ignored.
    void setLanguage(const QString &language);

    // Fills a menu with one radio entry per language, named in its own
    // language, the one in use ticked; choosing an entry switches.
    void fillMenu(QMenu *menu);

    // Where the language files of a program in programDir are: the folder
    // "translations" beside it, as the build tree has it, or else where an
    // installation puts them, share/pbxtally/translations beside bin/.
    static QString translationsDirOf(const QString &programDir);

    // The name of a language in that language: "English", "Français".
    static QString nativeName(const QString &language);

signals:
    void languageChanged(const QString &language);

private:
    void installTranslators(const QString &language);
    void removeTranslators();
    void tickMenuEntry();

    QString m_dir;
    QStringList m_languages;
    QString m_current;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QPointer<QActionGroup> m_menuEntries;
};
