// One whole game, played through the window as a player plays it, for
// valgrind's memcheck: the splash's OK, the fleet dragged in (with refused
// runs), shots until the game ends, the boxes answered, a second game broken
// off, and the About and Rules windows opened and closed. Then the JPEG fuzz
// corpus through the decoder: libjpeg is not built with the sanitizers, so
// memcheck is what watches its writes into our pictures.
#include "support/BattleDriver.h"
#include "support/GameForms.h"
#include "support/RandomClock.h"
#include "game/Global1.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Jpeg.h"
#include <QDir>
#include <QFile>
#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Shots at every cell in turn, column by column, until the game ends.
void FireUntilTheEnd()
{
    for (int col = 1; col <= 10 && GameOn; ++col)
        for (int row = 1; row <= 10 && GameOn; ++row) {
            ClickCell(Form1->SgSea3, Qt::LeftButton, col, row);
            Settle();
        }
}

TEST(ScriptedGame, PlaysToTheEndAndAgain)
{
    ScopedRandomClock clock(1000, 7919);
    BoxRecorder boxes;

    CreateGameForms();
    Form4->Show();
    // On a real X server the window is mapped later; only then does it paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
    Settle();
    // The splash's photograph goes through libjpeg at its first paint.
    Form4->repaint();
    auto* photograph = dynamic_cast<TJPEGImage*>(Form4->Image1->Picture());
    ASSERT_NE(photograph, nullptr);
    EXPECT_TRUE(photograph->Decoded());
    EXPECT_FALSE(photograph->Image().isNull());
    QTest::mouseClick(Form4->SpeedButton1, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(Form1->isVisible());
    ASSERT_FALSE(GameOn);

    // Refused first: a run of five, then a ship touching a placed one.
    OfferShip(Form1->sgSea, 1, 10, 5, 10);
    const std::vector<ShipRun>& fleet = StandardFleet();
    OfferShip(Form1->sgSea, fleet[0]);
    OfferShip(Form1->sgSea, 5, 2, 5, 2);
    EXPECT_EQ(Form1->PlacedCount, 1);
    for (size_t i = 1; i < fleet.size(); ++i) {
        OfferShip(Form1->sgSea, fleet[i]);
        Settle();
    }
    ASSERT_TRUE(GameOn);

    FireUntilTheEnd();
    EXPECT_FALSE(GameOn);
    EXPECT_TRUE(Form1->SunkCount == 10 || Form1->HitsTaken == 20);
    std::printf("first game: %s, %d enemy ships sunk, %d hits taken\n",
                Form1->SunkCount == 10 ? "won" : "lost", Form1->SunkCount, Form1->HitsTaken);

    // The side windows, opened from the menu and closed with their buttons.
    Form1->N5->Action()->trigger();
    Settle();
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    Settle();
    Form1->N6->Action()->trigger();
    Settle();
    QTest::mouseClick(Form3->SpeedButton1, Qt::LeftButton);
    Settle();

    // A second game, broken off in the middle of its battle.
    Form1->N2->Action()->trigger();
    for (const ShipRun& ship : fleet)
        OfferShip(Form1->sgSea, ship);
    ASSERT_TRUE(GameOn);
    for (int row = 1; row <= 5; ++row)
        ClickCell(Form1->SgSea3, Qt::RightButton, 3, row);
    boxes.YesNoAnswer = mrNo;
    Form1->N2->Action()->trigger();
    EXPECT_TRUE(GameOn);
    boxes.YesNoAnswer = mrYes;
    Form1->N2->Action()->trigger();
    EXPECT_FALSE(GameOn);
    EXPECT_EQ(Form1->PlacedCount, 0);
    Settle();
}

// JPEG_CORPUS names another directory to decode, such as the inputs a long
// fuzzing run has gathered.
TEST(DamagedPictures, DecodeOrAreRefusedWhole)
{
    const QDir corpus(qEnvironmentVariable("JPEG_CORPUS", QStringLiteral(ZALPONOS_FUZZ_CORPUS)));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    int decoded = 0;
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const QImage image =
            DecodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
        // The undamaged downscaled copies of the splash must decode.
        if (name.startsWith(QStringLiteral("splash_"))) {
            EXPECT_FALSE(image.isNull()) << name.toStdString();
        }
        decoded += image.isNull() ? 0 : 1;
    }
    std::printf("%d of %lld pictures decoded, the rest refused\n", decoded,
                static_cast<long long>(names.size()));
}

}  // namespace
