#pragma once
// The battle window.
#include "toolkit/Buttons.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Menus.h"
#include "toolkit/StringGrid.h"
#include "Global1.h"
#include "OneBased.h"
#include "ShotResult.h"
#include <QPoint>
#include <cstdint>
#include <optional>
#include <vector>

class TBattleEar;

class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();

    TPanel* Panel1;
    TMainMenu* MainMenu1;
    TMenuItem* N1;
    TMenuItem* N2;
    TMenuItem* N3;
    TMenuItem* N4;
    TMenuItem* N5;
    TBitBtn* BitBtn1;
    TPanel* Panel2;
    TStringGrid* sgSea;
    TStringGrid* sgSea2;
    TPopupMenu* PopupMenu1;
    TMenuItem* miSetNavy;
    TMenuItem* N6;
    TLabel* Label1;
    TLabel* Label2;
    TBitBtn* BitBtn2;
    TStringGrid* SgSea3;
    TStatusBar* status1;
    TLabel* Label3;
    TPanel* Panel3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TShape* sngl1;
    TShape* sngl2;
    TShape* sngl3;
    TShape* sngl4;
    TShape* dbl3;
    TShape* dbl2;
    TShape* dbl1;
    TShape* tri1;
    TShape* tri2;
    TShape* four1;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label10;
    TLabel* Label11;
    TShape* psngl1;
    TShape* psngl2;
    TShape* psngl3;
    TShape* psngl4;
    TShape* pdbl3;
    TShape* pdbl2;
    TShape* pdbl1;
    TShape* ptri1;
    TShape* ptri2;
    TShape* pfour1;

    // The two blocks of sunk-ship indicators, a row for each ship length with
    // its shapes from left to right: the enemy's ships on the left, the
    // player's on the right.
    OneBased<std::vector<TShape*>, MaxShipLength> EnemyIndicators;
    OneBased<std::vector<TShape*>, MaxShipLength> PlayerIndicators;

    // Unit1.cpp: the window's creation, the menu's Exit, About and Rules, and
    // closing the window.
    void FormCreate(QObject* Sender);
    void N3Click(QObject* Sender);
    void N5Click(QObject* Sender);
    void N6Click(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);

    // Unit1_GameFlow.cpp: a new game, the player's placement, the start of
    // the battle.
    void N2Click(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void sgSeaMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BitBtn2Click(QObject* Sender);

    // Unit1_EnemyFleet.cpp: the computer's placement.
    void BitBtn1Click(QObject* Sender);

    // Unit1_Exchange.cpp: one exchange of fire. TakesShot says whether a
    // press at (col, row) of the enemy's sea is a shot: in the battle, at a
    // sea cell not yet fired at or marked. ShowComputerShot is the
    // exchange's end: the computer's shot shown on the player's sea and
    // counted, the twentieth hit ending the game; it gives the shot's
    // result, none when the cell lies outside the sea.
    void sgSea2MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    bool TakesShot(int col, int row) const;
    std::optional<TShotResult> ShowComputerShot(TCellPos shot);

    // Unit1_Keyboard.cpp: the keyboard's way to the two mouse-down handlers.
    void sgSeaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
    void SgSea3KeyDown(QObject* Sender, int& Key, TShiftState Shift);

    // Unit1_GameFlow.cpp: the keyboard always has a home. The sea that takes
    // input has it; after a game the window takes the keys and reads a sea.
    void KeyboardHome();

    uint8_t PlacedCount = 0;
    uint8_t SunkCount = 0;
    uint8_t HitsTaken = 0;

protected:
    // After a game (Unit1_Keyboard.cpp): the keys for the ear and the seas'
    // moving keys on the sea being read, and Tab to the other sea.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Unit1_Keyboard.cpp: after a game the window reads a sea by keys, this
    // one; SeaReadByKeys gives it, none before.
    void ReadSeasByKeys(TStringGrid* sea);
    TStringGrid* SeaReadByKeys() const;

    // The keys the two seas share (Unit1_Keyboard.cpp): the keys for the ear
    // speak, and Enter or Space is a press at the sea's current cell, whose
    // point this gives. Either way the key is taken (set to 0); any other is
    // the grid's.
    std::optional<QPoint> SeaKey(TStringGrid* sea, int& Key, TShiftState Shift);
    // A column's letter or a row's digit (SeaKeys.h) moves the sea's current
    // cell there; true when the key was one of them.
    bool JumpKey(TStringGrid* sea, int Key, TShiftState Shift);
    // An arrow against the edge of the sea: true, and the ear says so.
    bool EdgeKey(TStringGrid* sea, int Key);

    // What a screen reader hears of the game (BattleEar.h), fed by the
    // handlers and the keyboard.
    TBattleEar* Ear = nullptr;
};

extern TForm1* Form1;
extern bool GameOn;
extern OneBased<unsigned char, SeaSize> ColLetters;  // CP1251 codes of the column letters

// The one-character text of a CP1251 letter code.
QString LetterText(unsigned char code);
