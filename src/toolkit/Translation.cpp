#include "toolkit/Translation.h"
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace {

const QString CatalogueFolder = QStringLiteral(":/i18n");

// "en-US" and "en_us" alike become "en_US"; "C" and "POSIX" become "c" and
// "posix", which name no language.
QString LocaleName(QString entry)
{
    entry.replace(u'-', u'_');
    const qsizetype split = entry.indexOf(u'_');
    if (split < 0)
        return entry.toLower();
    return entry.left(split).toLower() + u'_' + entry.mid(split + 1).toUpper();
}

// A language's code is letters; "c" and "posix" are letters too but name the
// locale that asks for no language.
bool NamesALanguage(const QString& name)
{
    const QString language = name.section(u'_', 0, 0);
    if (language.isEmpty() || language == u"c" || language == u"posix")
        return false;
    return std::all_of(language.begin(), language.end(),
                       [](QChar c) { return c >= u'a' && c <= u'z'; });
}

}  // namespace

// Not QTranslator::load(QLocale, …), which walks the same list but only
// through the catalogues there are: the source language has none, so a
// desktop that asks for it first would get the next language it lists.
QString ChooseLanguage(const QStringList& preferred, const QString& source,
                       const QStringList& catalogued, const QString& fallback)
{
    bool languageAsked = false;
    for (const QString& entry : preferred) {
        const QString name = LocaleName(entry.trimmed());
        for (const QString& candidate : {name, name.section(u'_', 0, 0)}) {
            if (candidate.isEmpty())
                continue;
            if (candidate == source || catalogued.contains(candidate))
                return candidate;
        }
        languageAsked = languageAsked || NamesALanguage(name);
    }
    if (languageAsked && catalogued.contains(fallback))
        return fallback;
    return source;
}

QStringList CataloguedLanguages(const QString& baseName)
{
    const QString prefix = baseName + u'_';
    const QString suffix = QStringLiteral(".qm");
    QStringList languages;
    const QStringList files = QDir(CatalogueFolder).entryList({prefix + u'*' + suffix}, QDir::Files);
    for (const QString& file : files)
        languages << file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
    return languages;
}

QTranslator* InstallTranslation(const QString& baseName, const QString& language)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(baseName + u'_' + language, CatalogueFolder)) {
        // On success the application owns the translator as its parent; a failed one would
        // otherwise linger until exit.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QString LoadTranslation(const QString& baseName, const QString& source, const QString& fallback)
{
    const QString language = ChooseLanguage(QLocale::system().uiLanguages(), source,
                                            CataloguedLanguages(baseName), fallback);
    if (language == source || !InstallTranslation(baseName, language))
        return source;
    return language;
}
