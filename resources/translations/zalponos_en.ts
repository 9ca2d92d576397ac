<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Global1</name>
    <message>
        <source>Я попал</source>
        <translation>I hit</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your move</translation>
    </message>
    <message>
        <source>Противник убил %1-трубный корабль</source>
        <translation>The enemy sank a %1-deck ship</translation>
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
        <translation>Game &quot;Zalponos&quot;</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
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
        <translation>Exit</translation>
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
        <translation>Rules of the game</translation>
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
        <translation>Player&apos;s sea</translation>
    </message>
    <message>
        <source>1-трубн.</source>
        <translation>1-deck</translation>
    </message>
    <message>
        <source>2-трубн.</source>
        <translation>2-deck</translation>
    </message>
    <message>
        <source>3-трубн.</source>
        <translation>3-deck</translation>
    </message>
    <message>
        <source>4-трубн.</source>
        <translation>4-deck</translation>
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
        <translation>The enemy fleet is placed</translation>
    </message>
    <message>
        <source>Вы попали по кораблю противника</source>
        <translation>You hit an enemy ship</translation>
    </message>
    <message>
        <source>Вы убили %1 - трубный</source>
        <translation>You sank a %1-deck ship</translation>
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
        <translation>Do you want to break off the game and start again?</translation>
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
        <translation>Ships of this kind have already been chosen.</translation>
    </message>
    <message>
        <source>Выбрана неправильная позиция корабля.</source>
        <translation>A wrong position has been chosen for the ship.</translation>
    </message>
    <message>
        <source>Флоты игрока и противника расставлены</source>
        <translation>The fleets of the player and the enemy are placed</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your move</translation>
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
        <translation>Course work, group PI-21</translation>
    </message>
    <message>
        <source>Автор: участник учебного проекта</source>
        <translation>Author: a member of the study project</translation>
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
        <translation>To begin the game, the fleets of the player</translation>
    </message>
    <message>
        <source>игрока и компьютера. Флот игрока устананавливается</source>
        <translation>and the computer must be placed. The player&apos;s</translation>
    </message>
    <message>
        <source>в пункте меню -&gt; новая игра. Для установки корабля </source>
        <translation>fleet is set up in the menu item -&gt; new game. </translation>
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
        <translation>Shots are fired in turn, no matter </translation>
    </message>
    <message>
        <source>того ранит или убит корабль.</source>
        <translation>whether a ship is hit or sunk.</translation>
    </message>
    <message>
        <source>Право первого хода принадлежит </source>
        <translation>The first move belongs </translation>
    </message>
    <message>
        <source>игроку. </source>
        <translation>to the player. </translation>
    </message>
    <message>
        <source>Учебный проект кафедры прикладной информатики</source>
        <translation>A study project of the Department of Applied Informatics</translation>
    </message>
    <message>
        <source>Всё ясно %-)</source>
        <translation>All clear %-)</translation>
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
