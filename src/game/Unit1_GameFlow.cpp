// The course of a game up to the first shot: a new game, the prompt at
// activation, the player's placement of ships, and the start of the battle.
#include "toolkit/Dialogs.h"
#include "BattleEar.h"
#include "Global1.h"
#include "Unit1.h"
#include <QChar>

void TForm1::N2Click(QObject*)
{
    // A battle under way is broken off only on an explicit Yes.
    if (GameOn) {
        if (MessageDlg(tr("Вы хотите прервать игру и начать заново?"), mtWarning,
                       TMsgDlgButtons(mbYes) | mbNo)
            != mrYes)
            return;
    }

    Label3->SetCaption(QString());
    // Nothing of the last game is told again, and the enemy's sea is aimed
    // from А1. The player's sea keeps its selection: it is offered again by
    // a right press before any other.
    Ear->NewGame();
    SgSea3->SetSelection(TGridRect{1, 1, 1, 1});

    SunkCount = 0;
    HitsTaken = 0;
    BitBtn2->setEnabled(false);

    PlacedCount = 0;
    GameOn = false;

    ClearShotMap();
    ClearFleets();

    // The header cells keep their letters and numbers.
    for (int col = 1; col <= SeaSize; ++col)
        for (int row = 1; row <= SeaSize; ++row) {
            sgSea->SetCells(col, row, QString());
            sgSea2->SetCells(col, row, QString());
            SgSea3->SetCells(col, row, QString());
        }

    for (const auto* block : {&EnemyIndicators, &PlayerIndicators})
        for (int length = 1; length <= MaxShipLength; ++length)
            for (TShape* shape : (*block)[length])
                shape->hide();

    sgSea->SetOptions(sgSea->Options() | goRangeSelect);

    sgSea->setEnabled(true);
    SgSea3->setEnabled(false);
    // The keyboard starts where the placement does.
    KeyboardHome();

    status1->SetPanelText(0, QString());
    status1->SetPanelText(1, tr("Расставьте свои корабли"));
}

void TForm1::FormShow(QObject* Sender)
{
    N2Click(Sender);
}

void TForm1::FormActivate(QObject*)
{
    // Shown at every activation, during a battle as well.
    MessageDlg(tr("Расставьте свои корабли."), mtConfirmation, mbOK);
    status1->SetPanelText(0, QString());
    status1->SetPanelText(1, tr("Расставьте свои корабли"));
    KeyboardHome();
    Ear->Activated();
}

void TForm1::KeyboardHome()
{
    // The sea that takes input has the keyboard; after a game, when neither
    // does, the window takes the keys and reads the enemy's sea with them.
    if (sgSea->isEnabled() || SgSea3->isEnabled()) {
        for (TStringGrid* sea : {SgSea3, sgSea})
            sea->LendKeyboard(false);
        (sgSea->isEnabled() ? sgSea : SgSea3)->setFocus();
    } else {
        // The sea read last, or the enemy's.
        const TStringGrid* read = SeaReadByKeys();
        ReadSeasByKeys(read == sgSea ? sgSea : SgSea3);
    }
}

void TForm1::sgSeaMouseDown(QObject*, TMouseButton Button, TShiftState, int, int)
{
    // The left button only selects; the right one offers the selection.
    if (Button != mbRight)
        return;
    if (!(PlacedCount < FleetShips))
        return;

    // The grid's selection as it stands, possibly left over from an earlier game.
    const TGridRect selection = sgSea->Selection();
    TShipSize ship;
    ship.Cols = selection.Right - selection.Left + 1;
    ship.Rows = selection.Bottom - selection.Top + 1;

    // A block of cells is no ship. These refusals show no box; a screen
    // reader still says why nothing happened.
    if (ship.Cols > 1 && ship.Rows > 1) {
        Ear->Refused(TRefusal::Block, ship);
        return;
    }
    if (ship.Rows > MaxShipLength || ship.Cols > MaxShipLength) {
        Ear->Refused(TRefusal::TooLong, ship);
        return;
    }

    // The refusals shown in a box are told with their reason when it has gone.
    const uint8_t length = ShipLength(ship);
    if (TypeCount[length] >= ShipsOfLength(length)) {
        MessageDlg(tr("Корабли такого типа уже выбраны."), mtWarning, mbOK);
        Ear->Refused(TRefusal::KindComplete, ship);
        return;
    }

    const auto left = static_cast<uint8_t>(selection.Left);
    const auto top = static_cast<uint8_t>(selection.Top);
    if (!ShipFits(PlayerSea, left, top, ship)) {
        MessageDlg(tr("Выбрана неправильная позиция корабля."), mtWarning, mbOK);
        Ear->Refused(TRefusal::BadPosition, ship);
        return;
    }

    PlaceShip(sgSea, PlayerSea, left, top, ship);
    Ear->Placed(left, top, ship);

    TypeCount[length] += 1;
    PlacedCount += 1;

    // The tenth ship hands over to the computer's placement, which starts the battle.
    if (PlacedCount == FleetShips) {
        TGridOptions options = sgSea->Options();
        options.setFlag(goRangeSelect, false);
        sgSea->SetOptions(options);
        BitBtn1->Click();
    }
}

void TForm1::BitBtn2Click(QObject*)
{
    BitBtn1->setEnabled(false);
    sgSea->setEnabled(false);
    SgSea3->setEnabled(true);
    // The keyboard aims from А1.
    SgSea3->setFocus();

    // Two lines split by a lone carriage return.
    ShowMessage(tr("Флоты игрока и противника расставлены") + QChar(13) + tr("Ваш ход"));

    status1->SetPanelText(0, tr("Ваш ход"));
    status1->SetPanelText(1, QString());

    // Nothing of an earlier battle's target carries over.
    ClearTarget();

    GameOn = true;
}
