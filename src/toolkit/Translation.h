#pragma once
// The language of the program's texts, chosen from the desktop's list of
// languages. The texts in the code are the source language; a compiled
// catalogue in the program's resources gives another.
#include <QString>
#include <QStringList>

class QTranslator;

// The first language of `preferred` (in the form of QLocale::uiLanguages():
// "en-US", "en", "ru_RU", "C") that is `source` or one of `catalogued`; a
// region-qualified entry matches its own catalogue first, then its bare
// language. None of them: `fallback` where `preferred` names a language and
// `fallback` is catalogued (a user whose language a program lacks expects
// what such programs show, by convention English); `source` where it names
// none ("C", "POSIX", nothing). A pure function of its arguments.
QString ChooseLanguage(const QStringList& preferred, const QString& source,
                       const QStringList& catalogued, const QString& fallback);

// The languages that have a catalogue <baseName>_<language>.qm under the
// resource folder ":/i18n", as Qt's translation build puts them there.
QStringList CataloguedLanguages(const QString& baseName);

// Installs the catalogue of `language` for the rest of the run (or until
// QCoreApplication::removeTranslator): the translator, owned by the
// application, or nullptr where there is no such catalogue.
QTranslator* InstallTranslation(const QString& baseName, const QString& language);

// Chooses the language from the desktop's list (Qt reads LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG) as ChooseLanguage does and, unless it is `source`,
// installs its catalogue for the rest of the run. A QApplication must exist.
// Returns the language.
QString LoadTranslation(const QString& baseName, const QString& source, const QString& fallback);
