/*
 * Tests whether the boards, the shot map, the counters, the cell texts, the indicators and the
 * last-shot label agree with one another. CheckGame runs the whole set: it extracts both fleets
 * from the boards, derives the phase, which decides the enemy fleet to expect, and finally
 * compares what the grids show with what the boards hold. Problems are collected in a Checker
 * instead of stopping at the first, and ExpectNoProblems turns them into test failures. The checks
 * read the global boards and Form1, which must exist by then, and change neither; ExpectFleet
 * needs only the board it is given.
 */
#include "GameChecks.h"
#include "BattleDriver.h"
#include "SeaCells.h"
#include "game/Unit1.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

// Column 1 is at index 0, hence the col - 1 when a header is looked up. The letter Й is skipped,
// so the tenth column is К.
const QString ColumnLetters = QStringLiteral("АБВГДЕЖЗИК");

bool IsDigitText(const QString& text)
{
    // The size is tested first, so an empty text is never indexed. The range covers the ship
    // lengths 1 to 4.
    return text.size() == 1 && text[0] >= u'1' && text[0] <= u'4';
}

// The sea-model invariants of a fleet board; the ships found, as runs of
// code 10 joined at a side or a corner.
std::vector<FoundShip> Checker::CheckFleetBoard(const char* name, const TSea& board)
{
    // Positions off the board count as no ship, which lets the neighbour loops below run past the
    // edges.
    auto isShip = [&](int x, int y) {
        return InsideSea(x, y) && board(x, y).State == scShip;
    };
    for (const auto [x, y] : SeaCells()) {
        const uint8_t code = board(x, y).State;
        if (code != scFree && code != scHalo && code != scShip) {
            Fail(std::string(name) + ": code " + std::to_string(code) + " at "
                 + std::to_string(x) + "," + std::to_string(y));
            // An unknown code is reported once, without a second complaint about its surroundings.
            continue;
        }
        if (code != scShip) {
            bool touches = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    touches = touches || isShip(x + dx, y + dy);
            // The halo must be exact in both directions. A one-cell ship at 1,1 needs scHalo at
            // 2,1, at 1,2 and at 2,2, and scFree on the water everywhere else unless another ship
            // is near.
            if (touches != (code == scHalo))
                Fail(std::string(name) + ": cell " + std::to_string(x) + ","
                     + std::to_string(y) + " has code " + std::to_string(code)
                     + (touches ? " next to a ship" : " away from every ship"));
        }
    }
    std::vector<FoundShip> ships;
    for (std::vector<TCellPos>& cells : ShipsOn(board)) {
        FoundShip ship{std::move(cells)};
        // ShipsOn sorts by column, then row, so these are the two ends of a straight ship. Equal
        // ends alone do not prove it straight: cells 1,1, 1,2 and 2,1 begin and end in row 1, but
        // their span of 2 differs from their 3 cells, so the group is refused. A ship that fails
        // is still returned, and the later checks count it.
        const TCellPos first = ship.Cells.front(), last = ship.Cells.back();
        const bool row = first.Y == last.Y, column = first.X == last.X;
        const int span = std::max(last.X - first.X, last.Y - first.Y) + 1;
        if (!(row || column) || span != ship.Length() || ship.Length() > 4)
            Fail(std::string(name) + ": ships touch or bend at " + std::to_string(first.X)
                 + "," + std::to_string(first.Y) + " (" + std::to_string(ship.Length())
                 + " joined cells)");
        ships.push_back(std::move(ship));
    }
    return ships;
}

// Ship lengths found, against the composition of a fleet.
void Checker::CheckComposition(const char* name, const std::vector<FoundShip>& ships,
                      const std::array<int, 5>& expected)
{
    // Indexed by length, with entry 0 unused. A group longer than MaxShipLength would fall outside
    // the array; it is left out here, having been reported by CheckFleetBoard.
    std::array<int, 5> counts{};
    for (const FoundShip& ship : ships)
        if (ship.Length() >= 1 && ship.Length() <= MaxShipLength)
            ++counts[size_t(ship.Length())];
    for (int length = 1; length <= MaxShipLength; ++length)
        if (counts[size_t(length)] != expected[size_t(length)])
            Fail(std::string(name) + ": " + std::to_string(counts[size_t(length)])
                 + " ships of length " + std::to_string(length) + ", expected "
                 + std::to_string(expected[size_t(length)]));
}

void Checker::CheckHiddenRecord(const std::vector<FoundShip>& enemyShips)
{
    std::map<std::pair<int, int>, int> lengthAt;
    for (const FoundShip& ship : enemyShips)
        for (const TCellPos cell : ship.Cells)
            lengthAt[{cell.X, cell.Y}] = ship.Length();
    for (const auto [x, y] : SeaCells()) {
        const QString text = Form1->sgSea2->Cells(x, y);
        const auto ship = lengthAt.find({x, y});
        // Water must read as one space, not as an empty text. A ship cell shows the length of its
        // ship until it is hit: each cell of a three-deck ship reads "3", then "X".
        const bool good = ship == lengthAt.end()
                              ? text == u" "
                              : text == u"X" || text == QString::number(ship->second);
        if (!good)
            Fail("sgSea2: cell " + std::to_string(x) + "," + std::to_string(y) + " reads '"
                 + text.toStdString() + "'"
                 + (ship == lengthAt.end() ? std::string(" on water")
                                           : " on a ship of " + std::to_string(ship->second)));
    }
}

void Checker::CheckCounters()
{
    int sum = 0;
    for (int length = 1; length <= MaxShipLength; ++length) {
        // The fleet has 5 - length ships of each length: four single-deck ones down to one
        // four-deck. During placement the counts may still be lower, so only the upper limit is
        // tested.
        if (TypeCount[length] > 5 - length)
            Fail("TypeCount[" + std::to_string(length) + "] = "
                 + std::to_string(TypeCount[length]));
        sum += TypeCount[length];
    }
    if (sum != Form1->PlacedCount)
        Fail("TypeCount sums to " + std::to_string(sum) + ", PlacedCount is "
             + std::to_string(Form1->PlacedCount));
    if (Form1->PlacedCount > FleetShips)
        Fail("PlacedCount " + std::to_string(Form1->PlacedCount));
    if (Form1->SunkCount > FleetShips)
        Fail("SunkCount " + std::to_string(Form1->SunkCount));
    if (Form1->HitsTaken > FleetCells)
        Fail("HitsTaken " + std::to_string(Form1->HitsTaken));
}

void Checker::CheckShotMapCodes()
{
    for (const auto [x, y] : SeaCells()) {
        const uint8_t code = ShotMap(x, y).State;
        const bool known = code == scFree || code == scHalo || IsShotCode(code);
        if (!known)
            Fail("ShotMap: code " + std::to_string(code) + " at " + std::to_string(x)
                 + "," + std::to_string(y));
    }
}

// Only the vocabulary of cell texts, headers as made at creation.
void Checker::CheckGridTexts(const char* name, const TStringGrid* grid, bool withHeaders,
                    bool blankAllowed)
{
    for (const auto [col, row] : GridCells()) {
        const QString text = grid->Cells(col, row);
        const bool header = col == 0 || row == 0;
        if (header) {
            // Stays empty for the corner cell, and for every header of a grid made without them,
            // so any text found there is reported.
            QString expected;
            if (withHeaders && row == 0 && col >= 1)
                expected = ColumnLetters.mid(col - 1, 1);
            else if (withHeaders && col == 0 && row >= 1)
                expected = QString::number(row);
            if (text != expected)
                Fail(std::string(name) + ": header " + std::to_string(col) + ","
                     + std::to_string(row) + " reads '" + text.toStdString() + "'");
            continue;
        }
        // An empty text and a single space are different things here: only a grid checked with
        // blankAllowed may hold the space.
        const bool known = text.isEmpty() || IsDigitText(text) || text == u"X"
                           || text == u"*" || (blankAllowed && text == u" ");
        if (!known)
            Fail(std::string(name) + ": cell " + std::to_string(col) + ","
                 + std::to_string(row) + " reads '" + text.toStdString() + "'");
    }
    // The loop above walks a fixed set of cells whatever the grid's size, so surplus rows or
    // columns are noticed only here.
    if (grid->ColCount() != SeaSize + 1 || grid->RowCount() != SeaSize + 1)
        Fail(std::string(name) + ": not 11 x 11");
}
const char* PhaseName(Phase phase)
{
    switch (phase) {
    case Phase::Placement: return "placement";
    case Phase::Battle: return "battle";
    case Phase::Over: return "over";
    }
    return "?";
}

// The phase the counters name, and whether the window agrees with it.
Phase CheckPhase(Checker& check)
{
    TForm1* f = Form1;
    const bool range = f->sgSea->Options().testFlag(goRangeSelect);
    const bool own = f->sgSea->isEnabled(), enemy = f->SgSea3->isEnabled();
    Phase phase;
    // GameOn decides first. With no battle on, fewer than ten placed ships mean placement, and a
    // full fleet means the game has ended, so PlacedCount has to stay at ten after the last shot.
    // The switch below then tests the widgets and counters against this choice.
    if (GameOn)
        phase = Phase::Battle;
    else if (f->PlacedCount < 10)
        phase = Phase::Placement;
    else
        phase = Phase::Over;

    auto expect = [&](bool condition, const char* what) {
        if (!condition)
            check.Fail(std::string(PhaseName(phase)) + ": " + what);
    };
    switch (phase) {
    case Phase::Placement:
        expect(own && !enemy, "sgSea enabled, SgSea3 disabled");
        expect(range, "range selection on");
        expect(f->SunkCount == 0 && f->HitsTaken == 0, "no shots counted");
        break;
    case Phase::Battle:
        expect(!own && enemy, "sgSea disabled, SgSea3 enabled");
        expect(!range, "range selection off");
        expect(f->PlacedCount == FleetShips, "all ten ships placed");
        // Both counts must be short of their totals, since reaching either one ends the game; the
        // Over case accepts either for the same reason.
        expect(f->SunkCount < FleetShips && f->HitsTaken < FleetCells, "nobody has won yet");
        break;
    case Phase::Over:
        expect(!own && !enemy, "both grids disabled");
        expect(!range, "range selection off");
        expect(f->SunkCount == FleetShips || f->HitsTaken == FleetCells, "somebody has won");
        break;
    }
    return phase;
}

// Every cell around the ship, inside the sea, marked "*" on the enemy's sea.
bool RingedOnTheEnemysSea(const FoundShip& ship)
{
    // Ship cells are skipped, which covers the ship's own cells, as no other ship may touch it. A
    // one-cell ship in mid-sea needs 8 marks and one in a corner 3; a single missing mark gives
    // false.
    for (const TCellPos cell : ship.Cells)
        for (int x = cell.X - 1; x <= cell.X + 1; ++x)
            for (int y = cell.Y - 1; y <= cell.Y + 1; ++y)
                if (InsideSea(x, y) && EnemySea(x, y).State != scShip
                    && Form1->SgSea3->Cells(x, y) != u"*")
                    return false;
    return true;
}

// What the grids show against what the boards hold.
void CheckRecords(Checker& check, Phase phase, const std::vector<FoundShip>& playerShips,
                  const std::vector<FoundShip>& enemyShips)
{
    TForm1* f = Form1;
    auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };

    // The player's sea: ship digits and hits on ship cells, misses and ring
    // marks exactly where the computer knows the water.
    int hitsShown = 0;
    // Each cell is judged from PlayerSea and ShotMap together. On a ship, "X" must appear exactly
    // where the shot code is a hit, and a digit elsewhere. On water, "*" must appear exactly where
    // the code is scMiss or scHalo, and an empty text elsewhere.
    for (const auto [x, y] : SeaCells()) {
        const QString text = f->sgSea->Cells(x, y);
        const uint8_t shot = ShotMap(x, y).State;
        if (PlayerSea(x, y).State == scShip) {
            const bool hit = IsHitCode(shot);
            if (text == u"X")
                ++hitsShown;
            if (hit != (text == u"X") || !(text == u"X" || IsDigitText(text)))
                check.Fail("sgSea: ship cell " + at(x, y) + " reads '" + text.toStdString()
                           + "' with ShotMap " + std::to_string(shot));
            // Tested apart from the text, because a ship cell that still shows its digit would
            // pass the check above even with a water code in ShotMap.
            if (shot == scMiss || shot == scHalo)
                check.Fail("ShotMap: code " + std::to_string(shot) + " on ship cell "
                           + at(x, y));
        } else {
            const bool water = shot == scMiss || shot == scHalo;
            if (water != (text == u"*") || !(text.isEmpty() || text == u"*"))
                check.Fail("sgSea: water cell " + at(x, y) + " reads '"
                           + text.toStdString() + "' with ShotMap " + std::to_string(shot));
            if (IsHitCode(shot))
                check.Fail("ShotMap: hit code " + std::to_string(shot) + " on water "
                           + at(x, y));
        }
    }
    if (hitsShown != f->HitsTaken)
        check.Fail("sgSea shows " + std::to_string(hitsShown) + " hits, HitsTaken is "
                   + std::to_string(f->HitsTaken));
    // The loop above accepts any digit from 1 to 4; here the digit must be the length of the very
    // ship the cell belongs to.
    for (const FoundShip& ship : playerShips)
        for (const TCellPos cell : ship.Cells) {
            const QString text = f->sgSea->Cells(cell.X, cell.Y);
            if (text != u"X" && text != QString::number(ship.Length()))
                check.Fail("sgSea: cell " + at(cell.X, cell.Y) + " of a ship of "
                           + std::to_string(ship.Length()) + " reads '" + text.toStdString()
                           + "'");
        }

    // The enemy's record and the enemy's sea as the player sees it.
    const bool enemyPlaced = !enemyShips.empty();
    for (const auto [x, y] : SeaCells()) {
        const QString record = f->sgSea2->Cells(x, y);
        const QString seen = f->SgSea3->Cells(x, y);
        const bool ship = EnemySea(x, y).State == scShip;
        // Until the enemy fleet exists, sgSea2 holds empty texts and not the spaces that mark its
        // water later, so both grids must be blank and CheckHiddenRecord is not run.
        if (!enemyPlaced) {
            if (!record.isEmpty() || !seen.isEmpty())
                check.Fail("before the enemy fleet: cell " + at(x, y) + " reads '"
                           + record.toStdString() + "' / '" + seen.toStdString() + "'");
            continue;
        }
        if (!(seen.isEmpty() || seen == u"*" || seen == u"X"))
            check.Fail("SgSea3: cell " + at(x, y) + " reads '" + seen.toStdString() + "'");
        // An "X" on water needs no test of its own: it has to stand in both grids to pass here,
        // and CheckHiddenRecord then refuses it in sgSea2.
        if ((seen == u"X") != (record == u"X"))
            check.Fail("SgSea3 and sgSea2 disagree on a hit at " + at(x, y));
        if (ship && seen == u"*")
            check.Fail("SgSea3: a ship cell " + at(x, y) + " is marked as water");
    }
    if (enemyPlaced)
        check.CheckHiddenRecord(enemyShips);

    // Sunk ships against the counters and the indicators, length by length.
    std::array<int, 5> enemySunk{}, playerSunk{};
    // A ship counts as sunk when every cell reads "X". This is worked out from the grids alone, so
    // it can be held against SunkCount and the indicators.
    const auto allHit = [](const FoundShip& ship, TStringGrid* grid) {
        return std::all_of(ship.Cells.begin(), ship.Cells.end(), [grid](TCellPos cell) {
            return grid->Cells(cell.X, cell.Y) == u"X";
        });
    };
    int enemyUnringed = 0;
    for (const FoundShip& ship : enemyShips) {
        const bool sunk = allHit(ship, f->sgSea2);
        if (sunk && ship.Length() <= MaxShipLength)
            ++enemySunk[size_t(ship.Length())];
        if (sunk && !RingedOnTheEnemysSea(ship))
            ++enemyUnringed;
    }
    // Every sunk enemy ship has its ring of marks; only the last, whose
    // sinking wins the game, goes without.
    const bool won = phase == Phase::Over && f->SunkCount == FleetShips;
    // The exception holds only when the player has won. If the computer wins, every sunk enemy
    // ship still needs its ring.
    if (enemyUnringed > (won ? 1 : 0))
        check.Fail(std::to_string(enemyUnringed) + " sunk enemy ships without their ring of marks");
    for (const FoundShip& ship : playerShips) {
        if (allHit(ship, f->sgSea) && ship.Length() <= MaxShipLength)
            ++playerSunk[size_t(ship.Length())];
    }
    const int totalEnemySunk = enemySunk[1] + enemySunk[2] + enemySunk[3] + enemySunk[4];
    if (totalEnemySunk != f->SunkCount)
        check.Fail(std::to_string(totalEnemySunk) + " enemy ships wholly hit, SunkCount is "
                   + std::to_string(f->SunkCount));
    auto shown = [](std::initializer_list<TShape*> row) {
        int n = 0;
        for (TShape* shape : row)
            n += shape->isHidden() ? 0 : 1;
        return n;
    };
    // Entry 0 is a filler that lets the length serve as index. The shapes are named one by one, so
    // this count does not rest on the EnemyIndicators and PlayerIndicators tables that
    // TakeSnapshot reads.
    const std::array<int, 5> enemyShown{0, shown({f->sngl1, f->sngl2, f->sngl3, f->sngl4}),
                                        shown({f->dbl1, f->dbl2, f->dbl3}),
                                        shown({f->tri1, f->tri2}), shown({f->four1})};
    const std::array<int, 5> playerShown{0, shown({f->psngl1, f->psngl2, f->psngl3, f->psngl4}),
                                         shown({f->pdbl1, f->pdbl2, f->pdbl3}),
                                         shown({f->ptri1, f->ptri2}), shown({f->pfour1})};
    // Only the number of shapes shown for each length is compared, not which of them are shown.
    for (int length = 1; length <= MaxShipLength; ++length) {
        if (enemyShown[size_t(length)] != enemySunk[size_t(length)])
            check.Fail("left indicators of length " + std::to_string(length) + ": "
                       + std::to_string(enemyShown[size_t(length)]) + " shown, "
                       + std::to_string(enemySunk[size_t(length)]) + " sunk");
        if (playerShown[size_t(length)] != playerSunk[size_t(length)])
            check.Fail("right indicators of length " + std::to_string(length) + ": "
                       + std::to_string(playerShown[size_t(length)]) + " shown, "
                       + std::to_string(playerSunk[size_t(length)]) + " sunk");
    }

    // The last shot's coordinates: "(letter number)", nothing before a shot.
    const QString label = f->Label3->Caption();
    if (phase == Phase::Placement && !label.isEmpty())
        check.Fail("Label3 reads '" + label.toStdString() + "' during placement");
    if (!label.isEmpty()) {
        // The shortest valid label, "(А 1)", has 5 characters, and the size is tested before
        // positions 1 and 2 are read. The number lies between the space and the closing bracket:
        // "(К 10)" has 6 characters, so mid(3, 2) gives "10". Text that is no number converts to
        // 0, which the range check refuses.
        bool good = label.startsWith(u'(') && label.endsWith(u')') && label.size() >= 5
                    && ColumnLetters.contains(label[1]) && label[2] == u' ';
        const int row = label.mid(3, label.size() - 4).toInt();
        good = good && row >= 1 && row <= SeaSize;
        if (!good)
            check.Fail("Label3 reads '" + label.toStdString() + "'");
    }
}

// Everything checked after each input. The phase is returned for the driver.
Phase CheckGame(Checker& check)
{
    const std::vector<FoundShip> playerShips = check.CheckFleetBoard("PlayerSea", PlayerSea);
    const std::vector<FoundShip> enemyShips = check.CheckFleetBoard("EnemySea", EnemySea);
    // TypeCount counts the ships placed so far, so this comparison also holds for a half-placed
    // fleet.
    check.CheckComposition("PlayerSea", playerShips,
                           {0, TypeCount[1], TypeCount[2], TypeCount[3], TypeCount[4]});
    const Phase phase = CheckPhase(check);
    // The enemy board must stay empty until the battle starts; from then on it must hold the full
    // fleet, also after the game is over, because hit ships keep their scShip code.
    if (phase == Phase::Placement)
        check.CheckComposition("EnemySea", enemyShips, {0, 0, 0, 0, 0});
    else
        check.CheckComposition("EnemySea", enemyShips, {0, 4, 3, 2, 1});
    check.CheckCounters();
    check.CheckShotMapCodes();
    check.CheckGridTexts("sgSea", Form1->sgSea, true, false);
    check.CheckGridTexts("SgSea3", Form1->SgSea3, true, false);
    // The hidden record has no headers, and its water is written as a space, hence the opposite
    // flags.
    check.CheckGridTexts("sgSea2", Form1->sgSea2, false, true);
    CheckRecords(check, phase, playerShips, enemyShips);
    return phase;
}

void ExpectNoProblems(const Checker& check)
{
    // ADD_FAILURE does not end the test, so all the problems found are reported together.
    for (const std::string& problem : check.Problems)
        ADD_FAILURE() << problem;
}

std::vector<FoundShip> ExpectFleet(const char* name, const TSea& board, const Composition& expected)
{
    // A fresh Checker keeps earlier problems out of this report. The ships are returned even when
    // some check failed, so a caller should not take their number or shape for granted.
    Checker check;
    std::vector<FoundShip> ships = check.CheckFleetBoard(name, board);
    check.CheckComposition(name, ships, expected);
    ExpectNoProblems(check);
    return ships;
}
