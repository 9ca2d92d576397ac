// The battle window: its controls as laid out, its creation, and the menu
// commands that leave the game or open the side windows. The game's flow is
// in Unit1_GameFlow.cpp, the computer's placement in Unit1_EnemyFleet.cpp,
// the exchange of fire in Unit1_Exchange.cpp, the keyboard's way into both in
// Unit1_Keyboard.cpp, and what a screen reader hears of it all in the ear,
// BattleEar.h.
#include "Unit1.h"
#include "BattleEar.h"
#include "toolkit/Application.h"
#include "toolkit/CodePage.h"
#include "toolkit/Conversions.h"
#include "toolkit/Fonts.h"
#include "toolkit/Scale.h"
#include "Global1.h"
#include "Unit2.h"
#include "Unit3.h"
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

TForm1* Form1 = nullptr;
bool GameOn = false;
OneBased<unsigned char, SeaSize> ColLetters;

namespace {

// The named colours of the layout.
const QColor clMaroon(0x80, 0x00, 0x00);
const QColor clNavy(0x00, 0x00, 0x80);
const QColor clBlue(0x00, 0x00, 0xFF);
const QColor EnemyShapeColor(206, 0, 0);     // colour value 206
const QColor PlayerShapeColor(0, 101, 202);  // colour value 13264128

const QString WindowFontName = QStringLiteral("MS Sans Serif");

TLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new TLabel(parent);
    label->SetCaption(caption);
    SetDesignBounds(label, left, top, width, height);
    return label;
}

TStringGrid* MakeSeaGrid(QWidget* parent, int left, int top, int width, int height)
{
    auto* grid = new TStringGrid(parent);
    // The sea and its headers.
    grid->SetColCount(SeaSize + 1);
    grid->SetRowCount(SeaSize + 1);
    grid->SetDefaultColWidth(Scaled(20));
    grid->SetDefaultRowHeight(Scaled(20));
    grid->SetOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine);
    grid->setFont(DesignFont(WindowFontName, 13, true));
    SetDesignBounds(grid, left, top, width, height);
    return grid;
}

// Indicator shapes are all 12 pixels high and hidden until a ship sinks.
TShape* MakeShape(QWidget* parent, const QColor& color, int left, int top, int width)
{
    auto* shape = new TShape(parent);
    shape->SetBrushColor(color);
    SetDesignBounds(shape, left, top, width, 12);
    shape->hide();
    return shape;
}

TBitBtn* MakeHiddenButton(QWidget* parent, const QString& caption, int left, int top, int width,
                          int height, int fontHeight)
{
    auto* button = new TBitBtn(parent);
    button->SetCaption(caption);
    button->setFont(DesignFont(WindowFontName, fontHeight, true));
    SetFontColor(button, clBlue);
    SetDesignBounds(button, left, top, width, height);
    button->hide();
    return button;
}

}  // namespace

QString LetterText(unsigned char code)
{
    // The letters are kept in the program's code page, CP1251.
    const char byte = char(code);
    return FromCp1251(QByteArrayView(&byte, 1));
}

TForm1::TForm1()
{
    // The window.
    SetCaption(tr("Игра \"Залпонос\""));
    SetBorderStyle(bsSingle, true);
    SetClientSize(681, 474);
    SetPosition(poDesigned);
    SetDesignedPosition(239, 171);
    setFont(DesignFont(WindowFontName, 13));
    {
        QPalette face = palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        setPalette(face);
        setAutoFillBackground(true);
    }

    // The menu bar.
    MainMenu1 = new TMainMenu(this);
    N1 = new TMenuItem(MainMenu1, tr("Меню"));
    miSetNavy = new TMenuItem(MainMenu1, tr("Установить флот"));
    miSetNavy->SetVisible(false);
    N2 = new TMenuItem(MainMenu1, tr("Новая игра"));
    N3 = new TMenuItem(MainMenu1, tr("Выход"));
    N1->Add(miSetNavy);
    N1->Add(N2);
    N1->Add(N3);
    N4 = new TMenuItem(MainMenu1, tr("Справка"));
    N5 = new TMenuItem(MainMenu1, tr("О программе"));
    N6 = new TMenuItem(MainMenu1, tr("Правила игры"));
    N4->Add(N5);
    N4->Add(N6);
    MainMenu1->Add(N1);
    MainMenu1->Add(N4);
    SetMenu(MainMenu1);

    // Kept for completeness of the layout; no control opens it.
    PopupMenu1 = new TPopupMenu(this);

    // Panel1 fills the client area.
    Panel1 = new TPanel(ClientArea());
    Panel1->SetBevels(bvLowered, bvNone);
    SetDesignBounds(Panel1, 0, 0, 681, 474);
    auto* fill = new QVBoxLayout(ClientArea());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Panel1);

    BitBtn2 = MakeHiddenButton(Panel1, tr("Начать игру"), 10, 360, 255, 49, 20);
    BitBtn1 = MakeHiddenButton(Panel1, tr("РАССТАВИТЬ ФЛОТ ПРОТИВНИКА"), 388, 360,
                               269, 47, 15);

    Panel2 = new TPanel(Panel1);
    SetDesignBounds(Panel2, 10, 10, 661, 439);

    Label1 = new TLabel(Panel2);
    Label1->move(Scaled(17), Scaled(10));
    Label1->setFont(DesignFont(WindowFontName, 17, true));
    SetFontColor(Label1, clMaroon);
    Label1->SetCaption(tr("Поле противника"));
    Label2 = new TLabel(Panel2);
    Label2->move(Scaled(355), Scaled(10));
    Label2->setFont(DesignFont(WindowFontName, 17, true));
    SetFontColor(Label2, clNavy);
    Label2->SetCaption(tr("Поле игрока"));

    SgSea3 = MakeSeaGrid(Panel2, 18, 30, 239, 237);
    sgSea = MakeSeaGrid(Panel2, 354, 30, 239, 237);
    sgSea2 = MakeSeaGrid(Panel2, 639, 312, 18, 21);
    // A screen reader tells the two seas apart by the captions above them,
    // counts their cells from А1 under the letters and numbers, hears one
    // cell per move (its name says its place), and brailles the news with
    // the cell.
    SgSea3->setAccessibleName(Label1->Caption());
    sgSea->setAccessibleName(Label2->Caption());
    for (TStringGrid* sea : {SgSea3, sgSea}) {
        sea->SetFixedCellsAsHeaders(true);
        sea->SetNewsInCellName(true);
        sea->SetCellsAsItems(true);
    }
    sgSea2->hide();

    Label3 = MakeLabel(Panel2, QString(), 559, 280, 0, 0);

    // The indicator panel.
    Panel3 = new TPanel(Panel2);
    Panel3->SetBevels(bvNone, bvNone);
    SetDesignBounds(Panel3, 16, 275, 577, 81);

    Label4 = MakeLabel(Panel3, tr("1-трубн."), 8, 9, 54, 16);
    Label5 = MakeLabel(Panel3, tr("2-трубн."), 8, 25, 54, 16);
    Label6 = MakeLabel(Panel3, tr("3-трубн."), 8, 41, 54, 16);
    Label7 = MakeLabel(Panel3, tr("4-трубн."), 8, 57, 54, 16);
    sngl1 = MakeShape(Panel3, EnemyShapeColor, 67, 13, 13);
    sngl2 = MakeShape(Panel3, EnemyShapeColor, 83, 13, 12);
    sngl3 = MakeShape(Panel3, EnemyShapeColor, 99, 13, 12);
    sngl4 = MakeShape(Panel3, EnemyShapeColor, 115, 13, 12);
    dbl3 = MakeShape(Panel3, EnemyShapeColor, 115, 29, 21);
    dbl2 = MakeShape(Panel3, EnemyShapeColor, 90, 29, 20);
    dbl1 = MakeShape(Panel3, EnemyShapeColor, 67, 29, 19);
    tri1 = MakeShape(Panel3, EnemyShapeColor, 67, 45, 35);
    tri2 = MakeShape(Panel3, EnemyShapeColor, 106, 45, 35);
    four1 = MakeShape(Panel3, EnemyShapeColor, 67, 61, 78);

    Label8 = MakeLabel(Panel3, tr("1-трубн."), 336, 9, 54, 16);
    Label9 = MakeLabel(Panel3, tr("2-трубн."), 336, 25, 54, 16);
    Label10 = MakeLabel(Panel3, tr("3-трубн."), 336, 41, 54, 16);
    Label11 = MakeLabel(Panel3, tr("4-трубн."), 336, 57, 54, 16);
    psngl1 = MakeShape(Panel3, PlayerShapeColor, 393, 13, 12);
    psngl2 = MakeShape(Panel3, PlayerShapeColor, 409, 13, 12);
    psngl3 = MakeShape(Panel3, PlayerShapeColor, 425, 13, 12);
    psngl4 = MakeShape(Panel3, PlayerShapeColor, 441, 13, 12);
    pdbl3 = MakeShape(Panel3, PlayerShapeColor, 441, 29, 21);
    pdbl2 = MakeShape(Panel3, PlayerShapeColor, 416, 29, 20);
    pdbl1 = MakeShape(Panel3, PlayerShapeColor, 393, 29, 19);
    ptri1 = MakeShape(Panel3, PlayerShapeColor, 393, 45, 35);
    ptri2 = MakeShape(Panel3, PlayerShapeColor, 432, 45, 35);
    pfour1 = MakeShape(Panel3, PlayerShapeColor, 393, 61, 78);
    EnemyIndicators[1] = {sngl1, sngl2, sngl3, sngl4};
    EnemyIndicators[2] = {dbl1, dbl2, dbl3};
    EnemyIndicators[3] = {tri1, tri2};
    EnemyIndicators[4] = {four1};
    PlayerIndicators[1] = {psngl1, psngl2, psngl3, psngl4};
    PlayerIndicators[2] = {pdbl1, pdbl2, pdbl3};
    PlayerIndicators[3] = {ptri1, ptri2};
    PlayerIndicators[4] = {pfour1};

    // Label3 lies over Panel3's area and must be drawn in front of it.
    Label3->raise();

    status1 = new TStatusBar(Panel1);
    SetDesignBounds(status1, 1, 448, 679, 25);
    status1->AddPanel(Scaled(340));
    status1->AddPanel(Scaled(50));
    status1->SetPanelText(0, QString());
    status1->SetPanelText(1, tr("Расставьте ваши корабли"));

    // Handlers.
    OnCreate = [this](QObject* Sender) { FormCreate(Sender); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };
    OnActivate = [this](QObject* Sender) { FormActivate(Sender); };
    OnClose = [this](QObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    SgSea3->OnMouseDown = [this](QObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y) { sgSea2MouseDown(Sender, Button, Shift, X, Y); };
    sgSea2->OnMouseDown = SgSea3->OnMouseDown;
    sgSea->OnMouseDown = [this](QObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) { sgSeaMouseDown(Sender, Button, Shift, X, Y); };
    sgSea->OnKeyDown = [this](QObject* Sender, int& Key, TShiftState Shift) {
        sgSeaKeyDown(Sender, Key, Shift);
    };
    SgSea3->OnKeyDown = [this](QObject* Sender, int& Key, TShiftState Shift) {
        SgSea3KeyDown(Sender, Key, Shift);
    };
    BitBtn1->OnClick = [this](QObject* Sender) { BitBtn1Click(Sender); };
    BitBtn2->OnClick = [this](QObject* Sender) { BitBtn2Click(Sender); };
    N2->OnClick = [this](QObject* Sender) { N2Click(Sender); };
    N3->OnClick = [this](QObject* Sender) { N3Click(Sender); };
    N5->OnClick = [this](QObject* Sender) { N5Click(Sender); };
    N6->OnClick = [this](QObject* Sender) { N6Click(Sender); };

    Ear = new TBattleEar(this);
}

void TForm1::FormCreate(QObject*)
{
    ClearShotMap();

    PlacedCount = 0;
    GameOn = false;

    for (int n = 1; n <= SeaSize; ++n) {
        SgSea3->SetCells(0, n, IntToStr(n));
        sgSea->SetCells(0, n, IntToStr(n));
    }

    // A translation letters the columns itself, A to J in English. Its
    // letters are ASCII, whose codes CP1251 reads as the same letters, so
    // ColLetters keeps CP1251 codes in every language.
    const QString lettering = tr("АБВГДЕЖЗИК", "the ten column letters, left to right, in ASCII");
    const bool translatedLettering = lettering.size() == SeaSize
                                     && std::all_of(lettering.begin(), lettering.end(),
                                                    [](QChar letter) { return letter.unicode() < 128; });
    const auto letterColumn = [&](int col, unsigned char code) {
        ColLetters[col] = translatedLettering ? static_cast<unsigned char>(lettering[col - 1].unicode()) : code;
        const QString letter = LetterText(ColLetters[col]);
        SgSea3->SetCells(col, 0, letter);
        sgSea->SetCells(col, 0, letter);
    };
    for (int i = 1; i < SeaSize; ++i)
        letterColumn(i, static_cast<unsigned char>(191 + i));
    // Code 201 is skipped: the last column is lettered К.
    letterColumn(SeaSize, 202);

    SgSea3->resize(SgSea3->DefaultColWidth() * (SeaSize + 1) + 15,
                   SgSea3->DefaultRowHeight() * (SeaSize + 1) + 15);
    sgSea->resize(sgSea->DefaultColWidth() * (SeaSize + 1) + 15,
                  sgSea->DefaultRowHeight() * (SeaSize + 1) + 15);

    Panel3->move(Panel3->x(), SgSea3->y() + SgSea3->height() + 10);
}

void TForm1::N3Click(QObject*)
{
    Application->Terminate();
}

void TForm1::N5Click(QObject*)
{
    Form2->Show();
}

void TForm1::N6Click(QObject*)
{
    Form3->Show();
}

void TForm1::FormClose(QObject*, TCloseAction&)
{
    Application->Terminate();
}
