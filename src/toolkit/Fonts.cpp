#include "toolkit/Fonts.h"
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace {

// Liberation Sans is metric-compatible with Arial; the old bitmap
// "MS Sans Serif" and Tahoma are closest to it among the fonts Debian
// installs by default. DejaVu Sans is the fallback everywhere.
const QStringList& SansSubstitutes()
{
    static const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("DejaVu Sans")};
    return sans;
}

const QStringList& LayoutFamilies()
{
    static const QStringList families{QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                      QStringLiteral("Tahoma")};
    return families;
}

bool IsInstalled(const QString& family)
{
    // Read once: the fonts installed do not change while the program runs.
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& name : QFontDatabase::families())
            names.insert(name.toCaseFolded());
        return names;
    }();
    return installed.contains(family.toCaseFolded());
}

}  // namespace

void InstallFontSubstitutes()
{
    for (const QString& family : LayoutFamilies())
        QFont::insertSubstitutions(family, SansSubstitutes());
}

QString InstalledFamily(const QString& family)
{
    // Qt tries the substitutes only after it has asked fontconfig for a
    // sorted list of fallbacks for the absent family, once per family and
    // script: the costliest step of loading a font. Asking for the substitute
    // that would be chosen anyway skips it and draws the very same font.
    if (!LayoutFamilies().contains(family, Qt::CaseInsensitive) || IsInstalled(family))
        return family;
    for (const QString& substitute : SansSubstitutes())
        if (IsInstalled(substitute))
            return substitute;
    return family;
}

void SetFontColor(QWidget* control, const QColor& color)
{
    // Labels draw with WindowText, buttons with ButtonText.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}
