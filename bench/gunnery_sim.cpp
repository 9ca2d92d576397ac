// Plays the computer against many fleets until its twentieth hit and checks
// the gunnery's promises on every shot; prints the shots-to-win distribution,
// the time per ComputerMove, and a digest of every fleet and shot, which a
// change meant to keep the gunnery as it is must leave as it was.
//
//   gunnery_sim [games] [first clock index]
#include "gunnery_harness.h"
#include "game/Marks.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts every breach but prints just the first 20, so a broken run doesn't flood the output; main
// takes its exit code from the full count.
struct Violations {
    long count = 0;
    void Report(long game, int shot, const std::string& what)
    {
        if (++count <= 20)
            std::printf("VIOLATION game %ld shot %d: %s\n", game, shot, what.c_str());
    }
};

// Ship number and length of every ship cell of PlayerSea.
struct Fleet {
    int id[11][11] = {};
    // Entry 0 here and in cells is an unused placeholder, so a ship number indexes both directly
    // and 0 in id can mean water.
    std::vector<int> length{0};  // by ship number, from 1
    std::vector<std::vector<TCellPos>> cells{{}};

    // Numbers the ships by appending, so it must run once on a fresh Fleet, after NewBattle has
    // filled PlayerSea.
    void Label()
    {
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y) {
                if (PlayerSea(x, y).State != scShip || id[x][y])
                    continue;
                const int ship = int(length.size());
                length.push_back(0);
                cells.emplace_back();
                // Ships are straight: walk right and down from the first cell.
                const bool alongRow = x < 10 && PlayerSea(x + 1, y).State == scShip;
                for (int cx = x, cy = y; cx <= 10 && cy <= 10 && PlayerSea(cx, cy).State == scShip;
                     alongRow ? ++cx : ++cy) {
                    id[cx][cy] = ship;
                    ++length[size_t(ship)];
                    cells.back().push_back({cx, cy});
                }
            }
    }
};

// FNV-1a over the values fed to it, in order.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    // Takes a whole int per step, not a byte, and each step depends on the last, so the same shots
    // in another order give another digest.
    void Add(int n)
    {
        value ^= uint64_t(uint32_t(n));
        value *= 1099511628211ull;
    }
};

// Needs a sorted, non-empty vector. Picks the nearest rank without interpolating: with 10000
// values and p = 0.05, 0.05 * 9999 + 0.5 = 500.45, so index 500.
double Percentile(const std::vector<int>& sorted, double p)
{
    const size_t index = size_t(p * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv)
{
    const long games = argc > 1 ? std::atol(argv[1]) : 10000;
    // Runs on through all the games, so each game depends on those before it; another starting
    // index gives other fleets and shots.
    uint64_t reading = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;

    gunnery::UseOffscreenPlatform();
    QApplication app(argc, argv);
    TApplication application;
    gunnery::CreateForms();
    SetRandomClock([&reading] { return gunnery::ClockReading(reading++); });

    // The top row goes to the even entries (2n) and the left column to the odd ones (2n + 1); the
    // check after each game relies on this layout.
    std::vector<QString> headers;
    for (int n = 0; n <= 10; ++n) {
        headers.push_back(Form1->sgSea->Cells(n, 0));
        headers.push_back(Form1->sgSea->Cells(0, n));
    }

    Violations violations;
    std::vector<int> shotsToWin;
    std::map<int, long> modeAtEnd;
    long calls = 0;
    std::chrono::nanoseconds inComputerMove{0};
    Digest gamesDigest;

    for (long game = 1; game <= games; ++game) {
        gunnery::NewBattle();
        Fleet fleet;
        fleet.Label();
        // The fleet enters the digest ahead of its shots, so a change in placement shows even if
        // the shots stay the same.
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y)
                gamesDigest.Add(PlayerSea(x, y).State);
        // Ten ships plus the placeholder make 11. Two ships lying end to end would be labelled as
        // one and show up here as a lower count.
        if (fleet.length.size() != 11)
            violations.Report(game, 0, "placement gave " + std::to_string(fleet.length.size() - 1) + " ships");
        std::vector<int> shipHits(fleet.length.size(), 0);

        int shots = 0;
        // The sea has 100 cells, so a gunner that never repeats a cell must have won by then; the
        // limit also ends a game that would otherwise go on for ever.
        while (Form1->HitsTaken < 20 && shots < 100) {
            ++shots;
            if (FireMode == 4)
                violations.Report(game, shots, "mode 4 before the twentieth hit");
            // Copied before the move, because ComputerMove is handed ShotMap itself and the check
            // for a used cell needs the state from before the shot.
            const TSea before = ShotMap;
            // Starts outside the sea, so a move that sets no shot is caught by the range check.
            TCellPos shot{0, 0};

            // Only the move itself is timed; the window's answer and the checks stay outside.
            const auto start = std::chrono::steady_clock::now();
            ComputerMove(ShotMap, shot);
            inComputerMove += std::chrono::steady_clock::now() - start;
            ++calls;
            gamesDigest.Add(shot.X);
            gamesDigest.Add(shot.Y);

            // Has to come before the shot is used as an index into the boards and fleet.id, hence
            // the break.
            if (shot.X < 1 || shot.X > 10 || shot.Y < 1 || shot.Y > 10) {
                violations.Report(game, shots, "shot outside the sea");
                break;
            }
            if (before(shot.X, shot.Y).State != scFree)
                violations.Report(game, shots, "fired at a used cell");
            if (Target.Count > 4)
                violations.Report(game, shots, "target of " + std::to_string(Target.Count) + " cells");

            // The answer comes first: the cell code, TargetDone and FireMode are judged as they
            // stand after it.
            const bool hit = gunnery::AnswerShot(shot);
            const uint8_t code = ShotMap(shot.X, shot.Y).State;
            if (!hit) {
                if (code != scMiss)
                    violations.Report(game, shots, "miss recorded as " + std::to_string(code));
            } else {
                const int ship = fleet.id[shot.X][shot.Y];
                const int length = fleet.length[size_t(ship)];
                // Hits are counted here independently of the game. For a three-cell ship the first
                // two must leave scHit, an unfinished target and mode 3; the third must turn all
                // three of its cells to 3.
                if (++shipHits[size_t(ship)] == length) {
                    bool wreck = TargetDone && code == length && Target.Count == length;
                    for (const TCellPos& c : fleet.cells[size_t(ship)])
                        wreck &= ShotMap(c.X, c.Y).State == length;
                    if (!wreck)
                        violations.Report(game, shots, "ship not sunk at its last hit");
                } else if (code != scHit || TargetDone || FireMode != 3) {
                    violations.Report(game, shots, "ship sunk or lost before its last hit");
                }
            }
            // Checked again after the answer, since mode 4 is allowed from the twentieth hit on.
            if (FireMode == 4 && Form1->HitsTaken != 20)
                violations.Report(game, shots, "mode 4 before the twentieth hit");
        }
        if (Form1->HitsTaken != 20)
            violations.Report(game, shots, "no victory within 100 shots");

        // The ring of marks: every indicator shown, no digit overwritten,
        // headers untouched.
        for (int length = 1; length <= 4; ++length)
            for (TShape* shape : Form1->PlayerIndicators[length])
                if (shape->isHidden())
                    violations.Report(game, shots, "an indicator still hidden after the last sinking");
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y) {
                const QString text = Form1->sgSea->Cells(x, y);
                // NewBattle wrote digits into the ship cells, and by now each must have become
                // HitMark; water may hold a miss mark or nothing.
                const bool ok = PlayerSea(x, y).State == scShip ? text == HitMark : text.isEmpty() || text == MissMark;
                if (!ok)
                    violations.Report(game, shots, "sgSea cell " + std::to_string(x) + "," + std::to_string(y));
            }
        for (int n = 0; n <= 10; ++n)
            if (Form1->sgSea->Cells(n, 0) != headers[size_t(2 * n)] || Form1->sgSea->Cells(0, n) != headers[size_t(2 * n + 1)])
                violations.Report(game, shots, "a header cell was written");

        // Games that broke a promise or stopped early are counted in the distribution too.
        shotsToWin.push_back(shots);
        ++modeAtEnd[FireMode];
    }

    // Percentile, front and back below all rely on this order.
    std::sort(shotsToWin.begin(), shotsToWin.end());
    double sum = 0;
    for (int s : shotsToWin)
        sum += s;

    std::printf("games: %ld, ComputerMove calls: %ld\n", games, calls);
    std::printf("violations: %ld\n", violations.count);
    std::printf("shots to win: mean %.2f, median %.0f, p5 %.0f, p95 %.0f, min %d, max %d\n",
                sum / double(shotsToWin.size()), Percentile(shotsToWin, 0.5), Percentile(shotsToWin, 0.05),
                Percentile(shotsToWin, 0.95), shotsToWin.front(), shotsToWin.back());
    std::printf("search mode after the twentieth hit:");
    for (const auto& [mode, count] : modeAtEnd)
        std::printf(" %d: %ld", mode, count);
    std::printf("\n");
    // Comparable only between runs with the same number of games and the same first clock index.
    std::printf("digest of the fleets and shots: %016llx\n", static_cast<unsigned long long>(gamesDigest.value));
    std::printf("time per ComputerMove: %.0f ns (mean over all calls)\n",
                double(inComputerMove.count()) / double(calls));
    // A non-zero exit code lets a script notice a breach without reading the output.
    return violations.count == 0 ? 0 : 1;
}
