"""The texts of the program's windows that the tests look for, in the language
the program speaks under the environment these tests were started with: the
same desktop variables, read the same way (LANGUAGE, then LC_ALL,
LC_MESSAGES and LANG; the first language the program has wins, English when
it has none of them, Russian when they name no language: C, POSIX or
nothing). Import the names from here, never the literals."""
import os

# The languages the program has: its code's Russian and its catalogues.
LANGUAGES = ("ru", "en")


def desktop_language(environment=os.environ):
    """The language the program chooses under `environment`."""
    entries = [entry for entry in environment.get("LANGUAGE", "").split(":") if entry]
    if not entries:
        for name in ("LC_ALL", "LC_MESSAGES", "LANG"):
            if environment.get(name):
                entries = [environment[name]]
                break
    named = False
    for entry in entries:
        language = entry.split(".")[0].split("@")[0].replace("-", "_").split("_")[0].lower()
        if language in LANGUAGES:
            return language
        named = named or (language.isalpha() and language not in ("c", "posix"))
    return "en" if named else "ru"


LANGUAGE = desktop_language()
_ENGLISH = LANGUAGE == "en"

# Window titles and names. The splash's title and the boxes' captions are the
# same in both languages. In English the battle window is titled with the
# game's name alone, "Zalponos"; the plain boxes' caption, the program's file
# name with all but its first letter in lower case, is "zalponos", told apart
# from it by case alone (the titles are compared exactly).
BATTLE_TITLE = 'Zalponos' if _ENGLISH else 'Игра "Залпонос"'
SPLASH_TITLE = " "
# The splash has no title bar; assistive tools know it by the game's name.
SPLASH_NAME = "Zalponos" if _ENGLISH else "Залпонос"
ABOUT_TITLE = "About" if _ENGLISH else "О программе"
RULES_TITLE = "Rules of the game" if _ENGLISH else "Правила игры"
CONFIRM_TITLE = "Confirm"
WARNING_TITLE = "Warning"

# The battle window's captions.
COLUMN_LETTERS = "ABCDEFGHIJ" if _ENGLISH else "АБВГДЕЖЗИК"
SEA_NAMES = ({"enemy": "Enemy's sea", "player": "Your sea"} if _ENGLISH
             else {"enemy": "Поле противника", "player": "Поле игрока"})
INDICATOR_CAPTIONS = [("%d-cell" if _ENGLISH else "%d-трубн.") % n for n in range(1, 5)]
NEVER_VISIBLE = (("PLACE THE ENEMY FLEET", "Start the game", "Set up the fleet") if _ENGLISH
                 else ("РАССТАВИТЬ ФЛОТ ПРОТИВНИКА", "Начать игру", "Установить флот"))

# The battle window's boxes and status texts.
PLACE_SHIPS = "Place your ships" if _ENGLISH else "Расставьте свои корабли"
YOUR_MOVE = "Your turn" if _ENGLISH else "Ваш ход"
FLEETS_PLACED = ("Both fleets are in place." if _ENGLISH
                 else "Флоты игрока и противника расставлены")
KIND_COMPLETE = ("This ship cannot be placed: all your ships of this length are on the sea already."
                 if _ENGLISH else "Корабли такого типа уже выбраны.")
WRONG_POSITION = ("This ship cannot go here: it would overlap or touch another ship, even at a corner."
                  if _ENGLISH else "Выбрана неправильная позиция корабля.")
BREAK_OFF = ("Abandon this game and start a new one?" if _ENGLISH
             else "Вы хотите прервать игру и начать заново?")
VICTORY = "Congratulations, you have won!" if _ENGLISH else "Поздравляю вы победили!"
DEFEAT = "The enemy has won!" if _ENGLISH else "Победил противник!"

# What assistive tools are told of the battle window: a ship of each length
# as a cell names it, a cell's words for each mark it shows, and what the
# status panels, Label3 and the indicator shapes are.
SHIPS = (["one cell ship", "two cell ship", "three cell ship", "four cell ship"] if _ENGLISH
         else ["однотрубный", "двухтрубный", "трёхтрубный", "четырёхтрубный"])
CELL_EMPTY, CELL_MISS, CELL_BESIDE_WRECK = (("empty", "miss", "next to a sunk ship") if _ENGLISH
                                            else ("пусто", "мимо", "рядом с убитым"))
# A cell of the enemy's sea not fired at.
CELL_UNKNOWN = "unknown" if _ENGLISH else "пусто"
# A hit on a ship afloat and on a sunk ship, its length not said (the enemy's
# wounded ship; the cell fired at, whose news names the ship); then with the
# ship named.
CELL_DAMAGED = "hit" if _ENGLISH else "ранен"
CELL_SUNK = "sunk" if _ENGLISH else "убит"
DAMAGED_SHIP = "%s, hit" if _ENGLISH else "ранен %s"
SUNK_SHIP = "sunk, %s" if _ENGLISH else "убит %s"
PANEL_LABELS = (["Your news", "Hints and the enemy's moves"] if _ENGLISH
                else ["Ваши новости", "Подсказки и ходы противника"])
LAST_SHOT = "Enemy's last shot" if _ENGLISH else "Последний выстрел противника"
SUNK_ENEMY = "Enemy %s sunk" if _ENGLISH else "Убит %s корабль противника"
SUNK_OURS = "Your %s sunk" if _ENGLISH else "Убит ваш %s"
