// What a screen reader says of the battle window: the seas' cells in words,
// and the names of the indicators, the status panels and Label3. Nothing
// here changes what the window shows or does.
#include "../toolkit/Conversions.h"
#include "Global1.h"
#include "Marks.h"
#include "Unit1.h"
#include <QStringList>

namespace {

// A ship by its length, as the indicator captions count them.
QString DecksWord(int length)
{
    return IntToStr(length) + QStringLiteral("-палубный");
}

}  // namespace

QString TForm1::CellCoordinate(int col, int row)
{
    return LetterText(ColLetters[col]) + IntToStr(row);
}

QString TForm1::CellInWords(const TStringGrid* grid, int col, int row)
{
    const QString text = grid->Cells(col, row);
    QString words;
    if (text.isEmpty())
        words = QStringLiteral("пусто");
    else if (text == MissMark)
        words = QStringLiteral("промах");
    else if (text == HitMark)
        words = QStringLiteral("попадание");
    else if (const int length = StrToInt(text); length >= 1 && length <= 4)
        words = DecksWord(length);
    else
        words = text;
    return CellCoordinate(col, row) + QStringLiteral(", ") + words;
}

void TForm1::NameForScreenReader()
{
    // The seas say their cells in words. Each reads only its own grid:
    // the enemy's sea knows nothing of the hidden record of the enemy fleet.
    SgSea3->OnAccessibleCellName = [this](int col, int row) { return CellInWords(SgSea3, col, row); };
    sgSea->OnAccessibleCellName = [this](int col, int row) { return CellInWords(sgSea, col, row); };

    for (int length = 1; length <= 4; ++length) {
        for (TShape* shape : EnemyIndicators[length])
            shape->setAccessibleName(QStringLiteral("Потоплен ") + DecksWord(length)
                                     + QStringLiteral(" корабль противника"));
        for (TShape* shape : PlayerIndicators[length])
            shape->setAccessibleName(QStringLiteral("Потоплен ваш ") + DecksWord(length)
                                     + QStringLiteral(" корабль"));
    }

    status1->SetPanelLabel(0, QStringLiteral("Новости игрока"));
    status1->SetPanelLabel(1, QStringLiteral("Подсказки и новости противника"));
    NameLastEnemyShot();
}

void TForm1::NameLastEnemyShot()
{
    // The caption reads "(Е 6)"; the name says "Е6".
    QString cell = Label3->Caption();
    cell.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char(' '));
    const QString name = QStringLiteral("Последний выстрел противника");
    Label3->setAccessibleName(cell.isEmpty() ? name : name + QStringLiteral(": ") + cell);
}
