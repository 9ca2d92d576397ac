// What the keys for the ear say, and the keys that would otherwise say
// nothing: Tab where only one sea takes the keys, an arrow against the edge
// of the sea, Enter after the game.
#include "BattleEar.h"
#include "toolkit/StringGrid.h"
#include "Global1.h"
#include "SpeechWords.h"
#include "Unit1.h"
#include <QStringList>
#include <algorithm>

namespace {

const QString Comma = QStringLiteral(", ");
// What a braille display of 32 cells shows in two lines.
constexpr int TwoBrailleLines = 64;

// How many ships of each length still float, longest first, one per
// indicator not yet shown; lengths none of which float are left out.
QString ShipsAfloat(const OneBased<std::vector<TShape*>, MaxShipLength>& indicators)
{
    QStringList counts;
    for (int length = MaxShipLength; length >= 1; --length) {
        const auto afloat = std::count_if(indicators[length].begin(), indicators[length].end(),
                                          [](const TShape* shape) { return shape->isHidden(); });
        if (afloat > 0)
            counts << ShipsCount(length, int(afloat));
    }
    //: No ship of a fleet floats
    return counts.isEmpty() ? Speech::tr("ничего") : counts.join(Comma);
}

}  // namespace

bool TBattleEar::KeyOnSea(const TStringGrid* sea, int key)
{
    const TForm1* const w = window_;
    const bool placing = !GameOn && w->PlacedCount < FleetShips;
    const bool over = !GameOn && !placing;
    switch (key) {
    case Qt::Key_F1:
        if (placing)
            //: F1 during placement: the keys that work
            Announce(Speech::tr("Расстановка. Стрелки, или буква и цифра, ведут к клетке, Shift со стрелками "
                                "выбирает ряд клеток, Enter ставит корабль, F5 говорит, что осталось поставить, "
                                "F6 повторяет новость, F9 читает новости назад, F10 открывает меню."));
        else if (GameOn)
            //: F1 during the battle: the keys that work
            Announce(Speech::tr("Бой. Стрелки, или буква и цифра, ведут к клетке, Enter стреляет, F5 говорит "
                                "о флотах, F6 повторяет новость, F7 читает эту клетку на другом поле, "
                                "F8 выстрелы противника, F9 новости назад, F10 открывает меню."));
        else
            //: F1 after a game: the keys that work; %1 is the menu item that starts a new game
            Announce(Speech::tr("Игра окончена. Стрелки, или буква и цифра, читают клетки, Tab ведёт на другое "
                                "поле, F5 говорит о флотах, F6 повторяет новость, F7 читает эту клетку на другом "
                                "поле, F8 выстрелы противника, F9 новости назад, F10 открывает меню, в нём %1.")
                         .arg(w->N2->Caption()));
        return true;
    case Qt::Key_F5:
        //: F5 in battle: %1 and %2 list the ships of each length afloat: "1 four cell ship, 2 three cell ships"
        Announce(placing ? ShipsToPlace()
                         : Speech::tr("У вас на плаву %1. У противника %2.")
                               .arg(ShipsAfloat(w->PlayerIndicators), ShipsAfloat(w->EnemyIndicators)));
        return true;
    case Qt::Key_F6:
        Announce(lastNews_.isEmpty() ? Speech::tr("Новостей пока нет.") : lastNews_);
        return true;
    case Qt::Key_F7: {
        const TStringGrid* other = sea == w->sgSea ? w->SgSea3 : w->sgSea;
        const QString cell = CellInWords(other, sea->Col(), sea->Row());
        if (other == w->sgSea)
            //: F7: %1 is the same cell of the player's own sea in words: "D5, sunk, one cell ship"
            Announce(Speech::tr("На вашем поле %1.").arg(cell));
        else
            //: F7: %1 is the same cell of the enemy's sea in words: "D5, miss"
            Announce(Speech::tr("На поле противника %1.").arg(cell));
        return true;
    }
    case Qt::Key_F8:
        Announce(ComputerShotsPart(sea));
        return true;
    case Qt::Key_F9:
        if (historyNext_ >= int(history_.size())) {
            historyNext_ = 0;
            Announce(history_.empty() ? Speech::tr("Новостей пока нет.") : Speech::tr("Раньше новостей нет."));
        } else {
            Announce(history_[history_.size() - 1 - size_t(historyNext_++)]);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // After the game the seas take no shot and no ship: say why.
        if (!over)
            return false;
        Announce(GameOverWords() + QStringLiteral(" ") + NewGameHow());
        return true;
    default:
        return false;
    }
}

QString TBattleEar::ComputerShotsPart(const TStringGrid* sea)
{
    const std::vector<TShotResult>& shots = computerShots_.Shots;
    if (shots.empty())
        return Speech::tr("Противник ещё не стрелял.");
    if (computerShotsNext_ >= int(shots.size()))
        computerShotsNext_ = 0;
    // As many shots, latest first, as fit with the cell's own words on two
    // lines of braille; the next press goes on from there.
    const int room = TwoBrailleLines - int(CellInWords(sea, sea->Col(), sea->Row()).size()) - 2;
    const bool first = computerShotsNext_ == 0;
    //: F8, its first part: %1 is how many shots the computer has fired, %2 the latest: "Enemy shots 23. E5 hit, B8 miss."
    const QString head = first ? Speech::tr("Выстрелов противника %1. %2.")
                               //: F8, its next parts: %1 the shots before those told
                               : Speech::tr("Раньше %1.");
    const QString all = QStringLiteral(" ") + Speech::tr("Это все.");
    auto part = [&](const QStringList& told, bool last) {
        const QString list = told.join(Comma);
        return (first ? head.arg(shots.size()).arg(list) : head.arg(list)) + (last ? all : QString());
    };
    QStringList told;
    for (int next = computerShotsNext_; next < int(shots.size()); ++next) {
        QStringList more = told;
        more << ShotResult(shots[shots.size() - 1 - size_t(next)]).remove(Comma.at(0));
        if (!told.isEmpty() && part(more, next + 1 == int(shots.size())).size() > room)
            break;
        told = more;
    }
    computerShotsNext_ += int(told.size());
    return part(told, computerShotsNext_ >= int(shots.size()));
}

void TBattleEar::AtEdge()
{
    Announce(Speech::tr("Край поля."));
}

void TBattleEar::TabStays()
{
    if (GameOn)
        Announce(Speech::tr("В бою клавиши только на поле противника. Ваше поле читает F7."));
    else
        Announce(Speech::tr("Корабли ставятся на ваше поле. Поле противника откроется в бою."));
}
