#include "Unit3.h"
#include "../toolkit/Fonts.h"
#include "../toolkit/Scale.h"
#include <QPalette>

TForm3* Form3 = nullptr;

// The rules as shown, one centred line each; several lines end in a blank.
const QStringList RulesText = {
    QStringLiteral("<- Залпонос ->"),
    QStringLiteral("Версия 1.1"),
    QStringLiteral("User's Manual :))))"),
    QString(),
    QStringLiteral("Правила игры"),
    QStringLiteral("---------------------------"),
    QStringLiteral("Игра предназначена для детей от 3 до 32 лет"),
    QStringLiteral("Игра ведётся с компьютером. "),
    QString(),
    QStringLiteral("Использование программы"),
    QStringLiteral("-------------------------------------------------"),
    QStringLiteral("Для начала игры необходимо расставить флоты"),
    QStringLiteral("игрока и компьютера. Флот игрока устананавливается"),
    QStringLiteral("в пункте меню -> новая игра. Для установки корабля "),
    QStringLiteral("выделите левой кнопкой мыши необходимый диапазон,"),
    QStringLiteral("а затем подтвердите установку правой."),
    QString(),
    QString(),
    QString(),
    QStringLiteral("Игра"),
    QStringLiteral("----------"),
    QStringLiteral("Стрельба производится по очереди, не зависимо от "),
    QStringLiteral("того ранит или убит корабль."),
    QStringLiteral("Право первого хода принадлежит "),
    QStringLiteral("игроку. "),
    QString(),
    QString(),
    QString(),
    QString(),
    QStringLiteral("Учебный проект кафедры прикладной информатики"),
    QString(),
    QString(),
};

TForm3::TForm3()
{
    SetBorderStyle(bsDialog, false);
    SetCaption(QStringLiteral("Правила игры"));
    SetClientSize(395, 562);
    SetPosition(poScreenCenter);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 14));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    QWidget* client = ClientArea();

    // Docked to the top across the whole width; the window cannot be resized.
    Memo1 = new TMemo(client);
    SetDesignBounds(Memo1, 0, 0, 395, 513);
    Memo1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 13));
    QPalette white = Memo1->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(white);
    Memo1->SetCentered(true);
    Memo1->SetLines(RulesText);

    SpeedButton1 = new TSpeedButton(client);
    SetDesignBounds(SpeedButton1, 104, 522, 182, 31);
    SpeedButton1->setFont(DesignFont(QStringLiteral("Arial"), 20, true));
    SetFontColor(SpeedButton1, Qt::black);
    SpeedButton1->SetCaption(QStringLiteral("Всё ясно %-)"));
    SpeedButton1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    // The flat button takes no focus; Enter in the read-only text presses it,
    // and Escape too, since it is the window's one way out.
    SetDefaultButton(SpeedButton1);
    SetCancelButton(SpeedButton1);

    // First in the tab order: the text holds the focus, with its caret, when
    // the window opens.
    Memo1->setFocus();
}

void TForm3::Button1Click(QObject*)
{
    Close();
}
