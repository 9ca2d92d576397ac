<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Global1</name>
    <message>
        <source>Я попал</source>
        <translation>The enemy hit your ship</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your turn</translation>
    </message>
    <message>
        <source>Противник убил %1-трубный корабль</source>
        <translation>The enemy sank your %1-cell ship</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message numerus="yes">
        <source>%n клетка</source>
        <extracomment>A count of cells, the Russian form for 1, 21, 31…</extracomment>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n клетки</source>
        <extracomment>A count of cells, the Russian form for 2 to 4, 22 to 24…</extracomment>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n клеток</source>
        <extracomment>A count of cells, the Russian form for 0, 5 to 20, 25…</extracomment>
        <translation>
            <numerusform>%n cell</numerusform>
            <numerusform>%n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>корабль длиннее четырёх клеток</source>
        <extracomment>Why a run is refused: it is five cells long or more</extracomment>
        <translation>the ship is longer than four cells</translation>
    </message>
    <message>
        <source>корабль стоит на другом или касается его</source>
        <extracomment>Why a run is refused: it overlaps or touches a ship already placed</extracomment>
        <translation>it overlaps or touches another ship</translation>
    </message>
    <message>
        <source>блок клеток</source>
        <extracomment>A run of cells chosen two cells wide or more, which is no ship</extracomment>
        <translation>a block of cells</translation>
    </message>
    <message>
        <source>Сюда вы уже стреляли.</source>
        <translation>You have already fired here.</translation>
    </message>
    <message>
        <source>Новостей пока нет.</source>
        <translation>No news yet.</translation>
    </message>
    <message>
        <source>Противник ещё не стрелял.</source>
        <translation>The enemy has not fired yet.</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>рядом с убитым</source>
        <translation>next to a sunk ship</translation>
    </message>
    <message>
        <source>Последний выстрел противника</source>
        <translation>Enemy&apos;s last shot</translation>
    </message>
    <message>
        <source>мимо</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>ранен</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>убит</source>
        <translation>sunk</translation>
    </message>
    <message>
        <source>однотрубный</source>
        <translation>one cell ship</translation>
    </message>
    <message>
        <source>двухтрубный</source>
        <translation>two cell ship</translation>
    </message>
    <message>
        <source>трёхтрубный</source>
        <translation>three cell ship</translation>
    </message>
    <message>
        <source>четырёхтрубный</source>
        <translation>four cell ship</translation>
    </message>
    <message>
        <source>однотрубные</source>
        <translation>one cell ships</translation>
    </message>
    <message>
        <source>двухтрубные</source>
        <translation>two cell ships</translation>
    </message>
    <message>
        <source>трёхтрубные</source>
        <translation>three cell ships</translation>
    </message>
    <message>
        <source>четырёхтрубные</source>
        <translation>four cell ships</translation>
    </message>
    <message numerus="yes">
        <source>однотрубных %n</source>
        <extracomment>How many ships of one cell</extracomment>
        <translation>
            <numerusform>%n one cell ship</numerusform>
            <numerusform>%n one cell ships</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>двухтрубных %n</source>
        <extracomment>How many ships of two cells</extracomment>
        <translation>
            <numerusform>%n two cell ship</numerusform>
            <numerusform>%n two cell ships</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>трёхтрубных %n</source>
        <extracomment>How many ships of three cells</extracomment>
        <translation>
            <numerusform>%n three cell ship</numerusform>
            <numerusform>%n three cell ships</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>четырёхтрубных %n</source>
        <extracomment>How many ships of four cells</extracomment>
        <translation>
            <numerusform>%n four cell ship</numerusform>
            <numerusform>%n four cell ships</numerusform>
        </translation>
    </message>
    <message>
        <source>убит %1</source>
        <extracomment>A cell of a sunk ship; %1 is the ship: &quot;sunk, three cell ship&quot;</extracomment>
        <translation>sunk, %1</translation>
    </message>
    <message>
        <source>пусто</source>
        <comment>enemy&apos;s sea, not fired at</comment>
        <translation>unknown</translation>
    </message>
    <message>
        <source>ранен %1</source>
        <extracomment>One of the player&apos;s ships, hit and still afloat; %1 is the ship: &quot;hit, three cell ship&quot;</extracomment>
        <translation>%1, hit</translation>
    </message>
    <message>
        <source>Убит %1 корабль противника</source>
        <extracomment>An indicator under the enemy&apos;s sea; %1 is the ship: &quot;Enemy three cell ship sunk&quot;</extracomment>
        <translation>Enemy %1 sunk</translation>
    </message>
    <message>
        <source>Убит ваш %1</source>
        <extracomment>An indicator under the player&apos;s sea; %1 is the ship: &quot;Your three cell ship sunk&quot;</extracomment>
        <translation>Your %1 sunk</translation>
    </message>
    <message>
        <source>Ваши новости</source>
        <extracomment>What status panel 0 carries, said before its text</extracomment>
        <translation>Your news</translation>
    </message>
    <message>
        <source>Подсказки и ходы противника</source>
        <extracomment>What status panel 1 carries, said before its text</extracomment>
        <translation>Hints and the enemy&apos;s moves</translation>
    </message>
    <message>
        <source>Последний выстрел противника, %1</source>
        <extracomment>%1 is the cell of the computer&apos;s last shot: &quot;E6&quot;</extracomment>
        <translation>Enemy&apos;s last shot, %1</translation>
    </message>
    <message>
        <source>ничего</source>
        <extracomment>No ship of a fleet floats</extracomment>
        <translation>nothing</translation>
    </message>
    <message>
        <source>Расстановка. Стрелки, или буква и цифра, ведут к клетке, Shift со стрелками выбирает ряд клеток, Enter ставит корабль, F5 говорит, что осталось поставить, F6 повторяет новость, F9 читает новости назад, F10 открывает меню.</source>
        <extracomment>F1 during placement: the keys that work</extracomment>
        <translation>Placement. Press the arrows, or a letter and a digit, to go to a cell, Shift with the arrows to choose a run of cells, Enter to place the ship, F5 to hear what is left to place, F6 for the last news again, F9 to step back through the news, F10 for the menu.</translation>
    </message>
    <message>
        <source>Бой. Стрелки, или буква и цифра, ведут к клетке, Enter стреляет, F5 говорит о флотах, F6 повторяет новость, F7 читает эту клетку на другом поле, F8 выстрелы противника, F9 новости назад, F10 открывает меню.</source>
        <extracomment>F1 during the battle: the keys that work</extracomment>
        <translation>Battle. Press the arrows, or a letter and a digit, to go to a cell, Enter to fire, F5 to hear the fleets, F6 for the last news again, F7 for this cell on the other sea, F8 for the enemy&apos;s shots, F9 to step back through the news, F10 for the menu.</translation>
    </message>
    <message>
        <source>Игра окончена. Стрелки, или буква и цифра, читают клетки, Tab ведёт на другое поле, F5 говорит о флотах, F6 повторяет новость, F7 читает эту клетку на другом поле, F8 выстрелы противника, F9 новости назад, F10 открывает меню, в нём %1.</source>
        <extracomment>F1 after a game: the keys that work; %1 is the menu item that starts a new game</extracomment>
        <translation>Game over. Press the arrows, or a letter and a digit, to read the cells, Tab for the other sea, F5 to hear the fleets, F6 for the last news again, F7 for this cell on the other sea, F8 for the enemy&apos;s shots, F9 to step back through the news, F10 for the menu, with %1 in it.</translation>
    </message>
    <message>
        <source>У вас на плаву %1. У противника %2.</source>
        <extracomment>F5 in battle: %1 and %2 list the ships of each length afloat: &quot;1 four cell ship, 2 three cell ships&quot;</extracomment>
        <translation>You have %1 afloat. The enemy has %2.</translation>
    </message>
    <message>
        <source>На вашем поле %1.</source>
        <extracomment>F7: %1 is the same cell of the player&apos;s own sea in words: &quot;D5, sunk, one cell ship&quot;</extracomment>
        <translation>On your sea, %1.</translation>
    </message>
    <message>
        <source>На поле противника %1.</source>
        <extracomment>F7: %1 is the same cell of the enemy&apos;s sea in words: &quot;D5, miss&quot;</extracomment>
        <translation>On the enemy&apos;s sea, %1.</translation>
    </message>
    <message>
        <source>Раньше новостей нет.</source>
        <translation>No earlier news.</translation>
    </message>
    <message>
        <source>Выстрелов противника %1. %2.</source>
        <extracomment>F8, its first part: %1 is how many shots the computer has fired, %2 the latest: &quot;Enemy shots 23. E5 hit, B8 miss.&quot;</extracomment>
        <translation>Enemy shots %1. %2.</translation>
    </message>
    <message>
        <source>Раньше %1.</source>
        <translation>Before that %1.</translation>
    </message>
    <message>
        <source>Это все.</source>
        <translation>That is all.</translation>
    </message>
    <message>
        <source>Край поля.</source>
        <translation>Edge of the sea.</translation>
    </message>
    <message>
        <source>В бою клавиши только на поле противника. Ваше поле читает F7.</source>
        <translation>In the battle only the enemy&apos;s sea takes the keys. Press F7 to read your sea.</translation>
    </message>
    <message>
        <source>Корабли ставятся на ваше поле. Поле противника откроется в бою.</source>
        <translation>Your ships go on your sea. The enemy&apos;s sea opens in the battle.</translation>
    </message>
    <message>
        <source>Осталось поставить %1.</source>
        <extracomment>%1 lists the ships still to place: &quot;1 three cell ship, 2 one cell ships&quot;</extracomment>
        <translation>Still to place %1.</translation>
    </message>
    <message>
        <source>Поставлен %1 на %2.</source>
        <extracomment>%1 is the ship, %2 its cells: &quot;Placed a three cell ship on B2, B3, B4.&quot;</extracomment>
        <translation>Placed a %1 on %2.</translation>
    </message>
    <message>
        <source>блок клеток не корабль</source>
        <extracomment>Why a run is refused: it is two cells wide or more</extracomment>
        <translation>a block of cells is no ship</translation>
    </message>
    <message>
        <source>все %1 уже поставлены</source>
        <extracomment>Why a run is refused: %1 are the ships of its length, all placed: &quot;all three cell ships are placed already&quot;</extracomment>
        <translation>all %1 are placed already</translation>
    </message>
    <message>
        <source>Не поставлен, %1.</source>
        <extracomment>A ship offered and not placed; %1 is why</extracomment>
        <translation>Not placed, %1.</translation>
    </message>
    <message>
        <source>Выбрано от %1 до %2, %3.</source>
        <extracomment>The run chosen: %1 its first cell, %2 its last, %3 how many cells: &quot;Selected B2 to B4, 3 cells.&quot;</extracomment>
        <translation>Selected %1 to %2, %3.</translation>
    </message>
    <message>
        <source>Новая игра F10, затем %1, %2.</source>
        <extracomment>How to start again; %1 and %2 are the titles of the menu and of its item</extracomment>
        <translation>For a new game press F10, then %1, %2.</translation>
    </message>
    <message>
        <source>Ответ %1.</source>
        <extracomment>The computer&apos;s shot with its result: &quot;Enemy J10, miss.&quot;</extracomment>
        <translation>Enemy %1.</translation>
    </message>
    <message>
        <source>Победа.</source>
        <translation>You won.</translation>
    </message>
    <message>
        <source>Поражение.</source>
        <translation>You lost.</translation>
    </message>
    <message>
        <source>Вы убили %1.</source>
        <extracomment>%1 is the enemy ship the player sank: &quot;You sank a three cell ship.&quot;</extracomment>
        <translation>You sank a %1.</translation>
    </message>
    <message>
        <source>Противник убил ваш %1.</source>
        <extracomment>%1 is the player&apos;s ship the computer sank: &quot;The enemy sank your three cell ship.&quot;</extracomment>
        <translation>The enemy sank your %1.</translation>
    </message>
    <message>
        <source>Выстрел %1.</source>
        <extracomment>The player&apos;s shot with its result, told at another cell: &quot;Shot B2, hit.&quot;</extracomment>
        <translation>Shot %1.</translation>
    </message>
    <message>
        <source>Ваш выстрел %1.</source>
        <extracomment>The player&apos;s shot with its result, as F6 repeats it: &quot;Your shot B2, hit.&quot;</extracomment>
        <translation>Your shot %1.</translation>
    </message>
    <message>
        <source>Эта клетка рядом с убитым кораблём, там пусто.</source>
        <translation>This cell is next to a sunk ship, so it is empty.</translation>
    </message>
    <message>
        <source>Бой продолжается, ваш ход.</source>
        <translation>The battle goes on, your turn.</translation>
    </message>
    <message>
        <source>Игра окончена, вы победили.</source>
        <translation>Game over, you won.</translation>
    </message>
    <message>
        <source>Игра окончена, победил противник.</source>
        <translation>Game over, the enemy won.</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Залпонос</source>
        <translation>Zalponos</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Игра &quot;Залпонос&quot;</source>
        <translation>Zalponos</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Установить флот</source>
        <translation>Set up the fleet</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Начать игру</source>
        <translation>Start the game</translation>
    </message>
    <message>
        <source>РАССТАВИТЬ ФЛОТ ПРОТИВНИКА</source>
        <translation>PLACE THE ENEMY FLEET</translation>
    </message>
    <message>
        <source>Поле противника</source>
        <translation>Enemy&apos;s sea</translation>
    </message>
    <message>
        <source>Поле игрока</source>
        <translation>Your sea</translation>
    </message>
    <message>
        <source>1-трубн.</source>
        <translation>1-cell</translation>
    </message>
    <message>
        <source>2-трубн.</source>
        <translation>2-cell</translation>
    </message>
    <message>
        <source>3-трубн.</source>
        <translation>3-cell</translation>
    </message>
    <message>
        <source>4-трубн.</source>
        <translation>4-cell</translation>
    </message>
    <message>
        <source>Расставьте ваши корабли</source>
        <translation>Place your ships</translation>
    </message>
    <message>
        <source>АБВГДЕЖЗИК</source>
        <comment>the ten column letters, left to right, in ASCII</comment>
        <translation>ABCDEFGHIJ</translation>
    </message>
    <message>
        <source>Флот противника установлен</source>
        <translation>The enemy fleet is in place</translation>
    </message>
    <message>
        <source>Вы попали по кораблю противника</source>
        <translation>You hit an enemy ship</translation>
    </message>
    <message>
        <source>Вы убили %1 - трубный</source>
        <translation>You sank a %1-cell ship</translation>
    </message>
    <message>
        <source>Поздравляю вы победили!</source>
        <translation>Congratulations, you have won!</translation>
    </message>
    <message>
        <source>Победил противник!</source>
        <translation>The enemy has won!</translation>
    </message>
    <message>
        <source>Вы хотите прервать игру и начать заново?</source>
        <translation>Abandon this game and start a new one?</translation>
    </message>
    <message>
        <source>Расставьте свои корабли</source>
        <translation>Place your ships</translation>
    </message>
    <message>
        <source>Расставьте свои корабли.</source>
        <translation>Place your ships.</translation>
    </message>
    <message>
        <source>Корабли такого типа уже выбраны.</source>
        <translation>This ship cannot be placed: all your ships of this length are on the sea already.</translation>
    </message>
    <message>
        <source>Выбрана неправильная позиция корабля.</source>
        <translation>This ship cannot go here: it would overlap or touch another ship, even at a corner.</translation>
    </message>
    <message>
        <source>Флоты игрока и противника расставлены</source>
        <translation>Both fleets are in place.</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your turn</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Залпонос</source>
        <translation>Zalponos</translation>
    </message>
    <message>
        <source>Курсовая работа, группа ПИ-21</source>
        <translation>Student project, group PI-21</translation>
    </message>
    <message>
        <source>Автор: участник учебного проекта</source>
        <translation>Author: a member of the student project</translation>
    </message>
    <message>
        <source>Кафедра прикладной информатики</source>
        <translation>Department of Applied Informatics</translation>
    </message>
    <message>
        <source>Технический университет</source>
        <translation>Technical University</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>&lt;- Залпонос -&gt;</source>
        <translation>&lt;- Zalponos -&gt;</translation>
    </message>
    <message>
        <source>Версия 1.1</source>
        <translation>Version 1.1</translation>
    </message>
    <message>
        <source>User&apos;s Manual :))))</source>
        <translation>User&apos;s Manual :))))</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>---------------------------</source>
        <translation>---------------------------</translation>
    </message>
    <message>
        <source>Игра предназначена для детей от 3 до 32 лет</source>
        <translation>The game is meant for children aged 3 to 32</translation>
    </message>
    <message>
        <source>Игра ведётся с компьютером. </source>
        <translation>The game is played against the computer. </translation>
    </message>
    <message>
        <source>Использование программы</source>
        <translation>Using the program</translation>
    </message>
    <message>
        <source>-------------------------------------------------</source>
        <translation>-------------------------------------------------</translation>
    </message>
    <message>
        <source>Для начала игры необходимо расставить флоты</source>
        <translation>To begin the game, both fleets must be placed:</translation>
    </message>
    <message>
        <source>игрока и компьютера. Флот игрока устананавливается</source>
        <translation>yours and the computer&apos;s. You place yours at the</translation>
    </message>
    <message>
        <source>в пункте меню -&gt; новая игра. Для установки корабля </source>
        <translation>start of every new game (Game -&gt; New game). </translation>
    </message>
    <message>
        <source>выделите левой кнопкой мыши необходимый диапазон,</source>
        <translation>To place a ship, select its cells with the left</translation>
    </message>
    <message>
        <source>а затем подтвердите установку правой.</source>
        <translation>mouse button, then confirm it with the right one.</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>The game</translation>
    </message>
    <message>
        <source>----------</source>
        <translation>----------</translation>
    </message>
    <message>
        <source>Стрельба производится по очереди, не зависимо от </source>
        <translation>The sides fire in turn, one shot each, </translation>
    </message>
    <message>
        <source>того ранит или убит корабль.</source>
        <translation>even when a shot hits or sinks a ship.</translation>
    </message>
    <message>
        <source>Право первого хода принадлежит </source>
        <translation>The first shot </translation>
    </message>
    <message>
        <source>игроку. </source>
        <translation>is always yours. </translation>
    </message>
    <message>
        <source>Учебный проект кафедры прикладной информатики</source>
        <translation>A student project of the Department of Applied Informatics</translation>
    </message>
    <message>
        <source>Всё ясно %-)</source>
        <translation>Got it %-)</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Залпонос</source>
        <translation>Zalponos</translation>
    </message>
</context>
</TS>
