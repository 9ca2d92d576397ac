#include "Fonts.h"
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <QStringList>

void InstallFontSubstitutes()
{
    // Liberation Sans is metric-compatible with Arial; the old bitmap
    // "MS Sans Serif" and Tahoma are closest to it among the fonts Debian
    // installs by default. DejaVu Sans is the fallback everywhere.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                           QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
}

void SetFontColor(QWidget* control, const QColor& color)
{
    // Labels draw with WindowText, buttons with ButtonText.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}
