<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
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
</context>
</TS>
