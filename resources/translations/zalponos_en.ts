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
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>промах</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>попадание, убит %1-трубный</source>
        <extracomment>%1 is the ship&apos;s length in cells: &quot;hit, sunk 3-deck ship&quot;</extracomment>
        <translation>hit, sunk %1-deck ship</translation>
    </message>
    <message numerus="yes">
        <source>%1-трубных %n</source>
        <extracomment>%1 is the ships&apos; length in cells, %n how many there are: &quot;2 3-deck ships&quot;</extracomment>
        <translation>
            <numerusform>%n %1-deck ship</numerusform>
            <numerusform>%n %1-deck ships</numerusform>
        </translation>
    </message>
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
        <source>блок клеток — не корабль</source>
        <extracomment>Why a run is refused: it is two cells wide or more</extracomment>
        <translation>a block of cells is not a ship</translation>
    </message>
    <message>
        <source>корабль длиннее четырёх клеток</source>
        <extracomment>Why a run is refused: it is five cells long or more</extracomment>
        <translation>the ship is longer than four cells</translation>
    </message>
    <message>
        <source>%1-трубные уже все поставлены</source>
        <extracomment>Why a run is refused: %1 is the ships&apos; length in cells, and all of that length are placed</extracomment>
        <translation>all %1-deck ships are placed already</translation>
    </message>
    <message>
        <source>корабль стоит на другом или касается его</source>
        <extracomment>Why a run is refused: it overlaps or touches a ship already placed</extracomment>
        <translation>the ship overlaps or touches another</translation>
    </message>
    <message>
        <source>Осталось поставить: %1.</source>
        <extracomment>%1 lists the ships still to place: &quot;1 3-deck ship, 2 1-deck ships&quot;</extracomment>
        <translation>Still to place: %1.</translation>
    </message>
    <message>
        <source>Поставлен %1-трубный корабль: %2.</source>
        <extracomment>%1 is the ship&apos;s length in cells, %2 its cells: &quot;3-deck ship placed: B2, B3, B4.&quot;</extracomment>
        <translation>%1-deck ship placed: %2.</translation>
    </message>
    <message>
        <source>Не принято: %1.</source>
        <extracomment>A ship offered and not placed; %1 is why</extracomment>
        <translation>Refused: %1.</translation>
    </message>
    <message>
        <source>блок клеток</source>
        <extracomment>A run of cells chosen two cells wide or more, which is no ship</extracomment>
        <translation>a block of cells</translation>
    </message>
    <message>
        <source>Выбрано: %1–%2, %3.</source>
        <extracomment>The run chosen: %1 its first cell, %2 its last, %3 how many cells: &quot;Selected: B2–B4, 3 cells.&quot;</extracomment>
        <translation>Selected: %1–%2, %3.</translation>
    </message>
    <message>
        <source>Вы убили %1-трубный корабль.</source>
        <extracomment>%1 is the length in cells of the enemy ship the player sank</extracomment>
        <translation>You sank a %1-deck ship.</translation>
    </message>
    <message>
        <source>Ответ противника: %1</source>
        <extracomment>%1 is the computer&apos;s shot with its result: &quot;G7, miss.&quot;</extracomment>
        <translation>Enemy&apos;s shot: %1</translation>
    </message>
    <message>
        <source>Противник убил ваш %1-трубный корабль.</source>
        <extracomment>%1 is the length in cells of the player&apos;s ship the computer sank</extracomment>
        <translation>The enemy sank your %1-deck ship.</translation>
    </message>
    <message>
        <source>Игра окончена: вы победили.</source>
        <translation>Game over: you won.</translation>
    </message>
    <message>
        <source>Игра окончена: победил противник.</source>
        <translation>Game over: the enemy won.</translation>
    </message>
    <message>
        <source>Новая игра: F10, затем «%1», «%2».</source>
        <extracomment>How to start again; %1 and %2 are the titles of the menu and of its item</extracomment>
        <translation>New game: F10, then “%1”, “%2”.</translation>
    </message>
    <message>
        <source>Ваш выстрел: %1</source>
        <extracomment>%1 is the player&apos;s shot with its result: &quot;B2, hit.&quot;</extracomment>
        <translation>Your shot: %1</translation>
    </message>
    <message>
        <source>Сюда вы уже стреляли.</source>
        <translation>You have already fired here.</translation>
    </message>
    <message>
        <source>Эта клетка рядом с убитым кораблём: там пусто.</source>
        <translation>This cell is next to a sunk ship: it is empty.</translation>
    </message>
    <message>
        <source>Расстановка. Стрелки — клетка, Shift со стрелками — ряд клеток, Enter — поставить корабль, F5 — что осталось поставить, F6 — последняя новость, F10 — меню.</source>
        <extracomment>F1 during placement: the keys that work</extracomment>
        <translation>Placement. Arrows — a cell, Shift with the arrows — a run of cells, Enter — place the ship, F5 — what is left to place, F6 — the last news, F10 — the menu.</translation>
    </message>
    <message>
        <source>Бой. Стрелки — клетка, Enter — выстрел, F5 — флоты, F6 — последняя новость, F7 — эта клетка на другом поле, F8 — выстрелы противника, F10 — меню.</source>
        <extracomment>F1 during the battle: the keys that work</extracomment>
        <translation>Battle. Arrows — a cell, Enter — fire, F5 — the fleets, F6 — the last news, F7 — this cell on the other sea, F8 — the enemy&apos;s shots, F10 — the menu.</translation>
    </message>
    <message>
        <source>Игра окончена. Стрелки — читать клетки, Tab — другое поле, F5 — флоты, F6 — последняя новость, F7 — эта клетка на другом поле, F8 — выстрелы противника, F10 — меню, в нём «%1».</source>
        <extracomment>F1 after a game: the keys that work; %1 is the menu item that starts a new game</extracomment>
        <translation>Game over. Arrows — read the cells, Tab — the other sea, F5 — the fleets, F6 — the last news, F7 — this cell on the other sea, F8 — the enemy&apos;s shots, F10 — the menu, with “%1” in it.</translation>
    </message>
    <message>
        <source>Ваш флот: %1. Флот противника: %2.</source>
        <extracomment>F5 in battle: %1 and %2 list the ships of each length still afloat: &quot;1 4-deck ship, 2 3-deck ships, …&quot;</extracomment>
        <translation>Your fleet: %1. Enemy fleet: %2.</translation>
    </message>
    <message>
        <source>Новостей пока нет.</source>
        <translation>No news yet.</translation>
    </message>
    <message>
        <source>Ваше поле: %1.</source>
        <extracomment>F7: %1 is the same cell of the player&apos;s own sea in words: &quot;D5, hit, sunk 1-deck ship&quot;</extracomment>
        <translation>Your sea: %1.</translation>
    </message>
    <message>
        <source>Поле противника: %1.</source>
        <extracomment>F7: %1 is the same cell of the enemy&apos;s sea in words: &quot;D5, miss&quot;</extracomment>
        <translation>Enemy&apos;s sea: %1.</translation>
    </message>
    <message>
        <source>Противник ещё не стрелял.</source>
        <translation>The enemy has not fired yet.</translation>
    </message>
    <message>
        <source>Выстрелы противника: %1.</source>
        <extracomment>F8: %1 lists the computer&apos;s shots, the latest first: &quot;E5, hit; B8, miss&quot;</extracomment>
        <translation>Enemy&apos;s shots: %1.</translation>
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
        <source>попадание, ранен %1-трубный</source>
        <extracomment>One of the player&apos;s ships, hit and still afloat; %1 is its length in cells</extracomment>
        <translation>hit, damaged %1-deck ship</translation>
    </message>
    <message>
        <source>попадание, ранен</source>
        <extracomment>An enemy ship hit and still afloat, its length unknown</extracomment>
        <translation>hit, damaged</translation>
    </message>
    <message>
        <source>%1-трубный</source>
        <extracomment>A cell of one of the player&apos;s ships; %1 is its length in cells</extracomment>
        <translation>%1-deck ship</translation>
    </message>
    <message>
        <source>Убит %1-трубный корабль противника</source>
        <extracomment>An indicator under the enemy&apos;s sea; %1 is the ship&apos;s length in cells</extracomment>
        <translation>Enemy %1-deck ship sunk</translation>
    </message>
    <message>
        <source>Убит ваш %1-трубный корабль</source>
        <extracomment>An indicator under the player&apos;s sea; %1 is the ship&apos;s length in cells</extracomment>
        <translation>Your %1-deck ship sunk</translation>
    </message>
    <message>
        <source>Новости игрока</source>
        <extracomment>What status panel 0 carries, said before its text</extracomment>
        <translation>Player&apos;s news</translation>
    </message>
    <message>
        <source>Подсказки и новости противника</source>
        <extracomment>What status panel 1 carries, said before its text</extracomment>
        <translation>Prompts and the enemy&apos;s news</translation>
    </message>
    <message>
        <source>Последний выстрел противника</source>
        <translation>Enemy&apos;s last shot</translation>
    </message>
    <message>
        <source>Последний выстрел противника: %1</source>
        <extracomment>%1 is the cell of the computer&apos;s last shot: &quot;E6&quot;</extracomment>
        <translation>Enemy&apos;s last shot: %1</translation>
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
