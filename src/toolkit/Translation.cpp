#include "toolkit/Translation.h"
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

}  // namespace

QString ChooseLanguage(const QStringList& preferred, const QString& source,
                       const QStringList& catalogued)
{
    for (const QString& entry : preferred) {
        const QString name = LocaleName(entry.trimmed());
        for (const QString& candidate : {name, name.section(u'_', 0, 0)}) {
            if (candidate.isEmpty())
                continue;
            if (candidate == source || catalogued.contains(candidate))
                return candidate;
        }
    }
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
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QString LoadTranslation(const QString& baseName, const QString& source)
{
    const QString language = ChooseLanguage(QLocale::system().uiLanguages(), source,
                                            CataloguedLanguages(baseName));
    if (language == source || !InstallTranslation(baseName, language))
        return source;
    return language;
}
