#include "Unit3.h"
#include "toolkit/Fonts.h"
#include "toolkit/Scale.h"
#include <QPalette>
#include <QStringList>

TForm3* Form3 = nullptr;

namespace {

// The rules as shown, one centred line each, in the Russian that their
// translations are made from; several lines end in a blank, and nullptr is
// an empty line.
const char* const RulesText[] = {
    QT_TRANSLATE_NOOP("TForm3", "<- Залпонос ->"),
    QT_TRANSLATE_NOOP("TForm3", "Версия 1.1"),
    QT_TRANSLATE_NOOP("TForm3", "User's Manual :))))"),
    nullptr,
    QT_TRANSLATE_NOOP("TForm3", "Правила игры"),
    QT_TRANSLATE_NOOP("TForm3", "---------------------------"),
    QT_TRANSLATE_NOOP("TForm3", "Игра предназначена для детей от 3 до 32 лет"),
    QT_TRANSLATE_NOOP("TForm3", "Игра ведётся с компьютером. "),
    nullptr,
    QT_TRANSLATE_NOOP("TForm3", "Использование программы"),
    QT_TRANSLATE_NOOP("TForm3", "-------------------------------------------------"),
    QT_TRANSLATE_NOOP("TForm3", "Для начала игры необходимо расставить флоты"),
    QT_TRANSLATE_NOOP("TForm3", "игрока и компьютера. Флот игрока устананавливается"),
    QT_TRANSLATE_NOOP("TForm3", "в пункте меню -> новая игра. Для установки корабля "),
    QT_TRANSLATE_NOOP("TForm3", "выделите левой кнопкой мыши необходимый диапазон,"),
    QT_TRANSLATE_NOOP("TForm3", "а затем подтвердите установку правой."),
    nullptr,
    nullptr,
    nullptr,
    QT_TRANSLATE_NOOP("TForm3", "Игра"),
    QT_TRANSLATE_NOOP("TForm3", "----------"),
    QT_TRANSLATE_NOOP("TForm3", "Стрельба производится по очереди, не зависимо от "),
    QT_TRANSLATE_NOOP("TForm3", "того ранит или убит корабль."),
    QT_TRANSLATE_NOOP("TForm3", "Право первого хода принадлежит "),
    QT_TRANSLATE_NOOP("TForm3", "игроку. "),
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    QT_TRANSLATE_NOOP("TForm3", "Учебный проект кафедры прикладной информатики"),
    nullptr,
    nullptr,
};

}  // namespace

TForm3::TForm3()
{
    SetBorderStyle(bsDialog, false);
    SetCaption(tr("Правила игры"));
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
    QStringList rules;
    for (const char* line : RulesText)
        rules << (line ? tr(line) : QString());
    Memo1->SetLines(rules);

    SpeedButton1 = new TSpeedButton(client);
    SetDesignBounds(SpeedButton1, 104, 522, 182, 31);
    SpeedButton1->setFont(DesignFont(QStringLiteral("Arial"), 20, true));
    SetFontColor(SpeedButton1, Qt::black);
    SpeedButton1->SetCaption(tr("Всё ясно %-)"));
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
