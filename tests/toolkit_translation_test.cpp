// The choice of the program's language from the desktop's list of languages.
// Each list is the one Qt 6.4 gives (QLocale::system().uiLanguages()) for the
// desktop named beside it; shell_language_test goes through the environment.
#include "toolkit/Translation.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Desktop {
    const char* Name;
    const char* Environment;
    QStringList UiLanguages;
    const char* Chosen;
};

// The test's name in CTest tells the desktop.
void PrintTo(const Desktop& desktop, std::ostream* out)
{
    *out << desktop.Environment;
}

class LanguageChoice : public ::testing::TestWithParam<Desktop> {};

TEST_P(LanguageChoice, FirstLanguageWithTextsWinsThenTheFallbackOrTheSource)
{
    const Desktop& desktop = GetParam();
    EXPECT_EQ(ChooseLanguage(desktop.UiLanguages, QStringLiteral("ru"), {QStringLiteral("en")},
                             QStringLiteral("en")),
              QString::fromLatin1(desktop.Chosen))
        << desktop.Environment;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, LanguageChoice,
    ::testing::Values(
        Desktop{"EnglishUS", "LANG=en_US.UTF-8", {"en-US", "en-Latn-US", "en"}, "en"},
        // No bare "en" in Qt's list for a region other than the US.
        Desktop{"EnglishGB", "LANG=en_GB.UTF-8", {"en-GB", "en-Latn-GB"}, "en"},
        Desktop{"EnglishThenRussian", "LANGUAGE=en:ru LANG=ru_RU.UTF-8", {"en", "en-Latn-US", "en-US", "ru", "ru-Cyrl-RU", "ru-RU"}, "en"},
        Desktop{"RussianThenEnglish", "LANGUAGE=ru:en", {"ru", "ru-Cyrl-RU", "ru-RU", "en", "en-Latn-US", "en-US"}, "ru"},
        Desktop{"Russian", "LANG=ru_RU.UTF-8", {"ru-RU", "ru-Cyrl-RU", "ru"}, "ru"},
        // A desktop that names no language gets the code's own.
        Desktop{"C", "LANG=C, POSIX or C.UTF-8, or nothing set", {"C"}, "ru"},
        Desktop{"Posix", "POSIX as a desktop may write it", {"POSIX"}, "ru"},
        // A language the program lacks: English, as programs without a
        // user's language show it.
        Desktop{"German", "LANG=de_DE.UTF-8", {"de-DE", "de-Latn-DE", "de"}, "en"},
        Desktop{"French", "LANG=fr_FR.UTF-8", {"fr-FR", "fr-Latn-FR", "fr"}, "en"},
        Desktop{"Ukrainian", "LANG=uk_UA.UTF-8", {"uk-UA", "uk-Cyrl-UA", "uk"}, "en"},
        Desktop{"GermanThenC", "LANGUAGE=de LC_ALL=C", {"de", "de-Latn-DE", "de-DE"}, "en"},
        // Russian anywhere in the list before English wins over the fallback.
        Desktop{"GermanThenRussian", "LANGUAGE=de:ru", {"de", "de-Latn-DE", "de-DE", "ru", "ru-Cyrl-RU", "ru-RU"}, "ru"},
        Desktop{"UkrainianThenRussian", "LANGUAGE=uk:ru", {"uk", "uk-Cyrl-UA", "uk-UA", "ru", "ru-Cyrl-RU", "ru-RU"}, "ru"},
        // German first, then English: the first language the program has.
        Desktop{"GermanThenEnglish", "LANGUAGE=de:en", {"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"}, "en"},
        Desktop{"LanguageOverLcAll", "LC_ALL=en_US.UTF-8 LANGUAGE=ru", {"ru", "ru-Cyrl-RU", "ru-RU"}, "ru"},
        Desktop{"Nothing", "no list at all", {}, "ru"},
        Desktop{"Malformed", "blank and malformed entries", {"", " ", "-", "_"}, "ru"}),
    [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.Name); });

TEST(LanguageChoice, ARegionsOwnCatalogueBeforeItsLanguages)
{
    const QStringList catalogued{QStringLiteral("en"), QStringLiteral("en_GB")};
    EXPECT_EQ(ChooseLanguage({QStringLiteral("en-GB")}, QStringLiteral("ru"), catalogued, QStringLiteral("en")),
              QStringLiteral("en_GB"));
    EXPECT_EQ(ChooseLanguage({QStringLiteral("en-US")}, QStringLiteral("ru"), catalogued, QStringLiteral("en")),
              QStringLiteral("en"));
    // Letter case as some desktops write it.
    EXPECT_EQ(ChooseLanguage({QStringLiteral("EN_gb")}, QStringLiteral("ru"), catalogued, QStringLiteral("en")),
              QStringLiteral("en_GB"));
}

TEST(LanguageChoice, NoCatalogueAtAllIsTheSource)
{
    // Not even the fallback's: a desktop in English or in German alike.
    for (const QString& entry : {QStringLiteral("en-US"), QStringLiteral("de-DE")})
        EXPECT_EQ(ChooseLanguage({entry}, QStringLiteral("ru"), {}, QStringLiteral("en")),
                  QStringLiteral("ru"))
            << qPrintable(entry);
}

TEST(LanguageChoice, NoCatalogueInAProgramWithoutOne)
{
    // The toolkit's tests carry no catalogue: nothing is installed.
    EXPECT_TRUE(CataloguedLanguages(QStringLiteral("zalponos")).isEmpty());
    EXPECT_EQ(InstallTranslation(QStringLiteral("zalponos"), QStringLiteral("en")), nullptr);
}

}  // namespace
