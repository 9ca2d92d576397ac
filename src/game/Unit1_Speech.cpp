// What a screen reader says of the battle window: the seas' cells in words,
// the names of the indicators, the status panels and Label3, and the news
// of the placement and of each exchange of fire, spoken at the sea that has
// the focus. Nothing here changes what the window shows or does.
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

QString DecksOfShips(int length)
{
    return IntToStr(length) + QStringLiteral("-палубных");
}

// How many ships of each length are still afloat: one per shape not yet shown.
QString FleetState(const QString& whose, const OneBased<std::vector<TShape*>, MaxShipLength>& indicators)
{
    QStringList counts;
    for (int length = MaxShipLength; length >= 1; --length) {
        int afloat = 0;
        for (const TShape* shape : indicators[length])
            if (shape->isHidden())
                ++afloat;
        counts << DecksOfShips(length) + QStringLiteral(" ") + IntToStr(afloat);
    }
    return whose + QStringLiteral(": ") + counts.join(QStringLiteral(", ")) + QStringLiteral(".");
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
    else if (const int length = StrToInt(text); length >= 1 && length <= MaxShipLength)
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

    for (int length = 1; length <= MaxShipLength; ++length) {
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

void TForm1::Announce(const QString& news)
{
    for (TStringGrid* sea : {SgSea3, sgSea})
        if (sea->hasFocus())
            sea->Announce(news);
}

void TForm1::AnnouncePlacement(int left, int top, const TShipSize& ship)
{
    QStringList cells;
    for (int col = left; col < left + ship.Cols; ++col)
        for (int row = top; row < top + ship.Rows; ++row)
            cells << CellCoordinate(col, row);
    LastNews = QStringLiteral("Поставлен ") + DecksWord(ShipLength(ship)) + QStringLiteral(" корабль: ")
               + cells.join(QStringLiteral(", ")) + QStringLiteral(".");
    Announce(LastNews);
}

void TForm1::AnnounceRefusal(const QString& reason)
{
    LastNews = QStringLiteral("Не принято: ") + reason + QStringLiteral(".");
    Announce(LastNews);
}

void TForm1::NoteShot(int C, int R, int sunkLength)
{
    ExchangeNews.Col = C;
    ExchangeNews.Row = R;
    ExchangeNews.Shot = QStringLiteral("Ваш выстрел: ") + CellInWords(SgSea3, C, R) + QStringLiteral(".");
    ExchangeNews.Sunk = sunkLength > 0 ? QStringLiteral("Потоплен ") + DecksWord(sunkLength)
                                             + QStringLiteral(" корабль противника.")
                                       : QString();
}

void TForm1::AnnounceExchange(const TCellPos* answer)
{
    QStringList news;
    if (!ExchangeNews.Sunk.isEmpty())
        news << ExchangeNews.Sunk;
    if (answer != nullptr) {
        const bool hit = PlayerSea(answer->X, answer->Y).State == scShip;
        news << QStringLiteral("Ответ противника: ") + CellCoordinate(answer->X, answer->Y)
                    + (hit ? QStringLiteral(", попадание.") : QStringLiteral(", промах."));
        // The computer records a wreck on its board by the ship's length.
        const uint8_t lost = ShotMap(answer->X, answer->Y).State;
        if (hit && IsWreckCode(lost))
            news << QStringLiteral("Противник потопил ваш ") + DecksWord(lost) + QStringLiteral(" корабль.");
    }
    const QString rest = news.join(QStringLiteral(" "));
    LastNews = ExchangeNews.Shot.isEmpty() ? rest : ExchangeNews.Shot + QStringLiteral(" ") + rest;
    // The cell fired at, when it is the current one, says its own result.
    const bool atCurrentCell = SgSea3->Col() == ExchangeNews.Col && SgSea3->Row() == ExchangeNews.Row;
    Announce(atCurrentCell ? rest : LastNews);
    ExchangeNews = {};
}

bool TForm1::SpeechKey(int Key)
{
    if (Key == Qt::Key_F5) {
        Announce(FleetState(QStringLiteral("Ваш флот"), PlayerIndicators) + QStringLiteral(" ")
                 + FleetState(QStringLiteral("Флот противника"), EnemyIndicators));
        return true;
    }
    if (Key == Qt::Key_F6) {
        Announce(LastNews.isEmpty() ? QStringLiteral("Новостей пока нет.") : LastNews);
        return true;
    }
    return false;
}
