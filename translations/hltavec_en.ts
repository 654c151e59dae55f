<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>texts</name>
    <message>
        <source>Hltavec</source>
        <translation>Hltavec</translation>
    </message>
    <message>
        <source>&amp;Hra</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Nová</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Pokracovat</source>
        <translation>&amp;Resume</translation>
    </message>
    <message>
        <source>&amp;Otevřít...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Uložit</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>N&amp;ačíst</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>Hra &amp;%1</source>
        <translation>Game &amp;%1</translation>
    </message>
    <message>
        <source>&amp;Konec</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Nastavení</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Zvuk</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>žádný</source>
        <translation>none</translation>
    </message>
    <message>
        <source>PC-speaker</source>
        <translation>PC speaker</translation>
    </message>
    <message>
        <source>Sound Blaster</source>
        <translation>Sound Blaster</translation>
    </message>
    <message>
        <source>&amp;Velikost</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;%1×</source>
        <translation>&amp;%1×</translation>
    </message>
    <message>
        <source>Z&amp;většit</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>Z&amp;menšit</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Celá obrazovka</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>&amp;Jazyk (Language)</source>
        <translation>&amp;Language (Jazyk)</translation>
    </message>
    <message>
        <source>&amp;Pauza při opuštění okna</source>
        <translation>&amp;Pause when the window is left</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Tabulka...</source>
        <translation>&amp;High scores...</translation>
    </message>
    <message>
        <source>&amp;O aplikaci...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>:-&gt;</source>
        <translation>:-&gt;</translation>
    </message>
    <message>
        <source>Rekord:</source>
        <translation>Record:</translation>
    </message>
    <message>
        <source>Body:</source>
        <translation>Score:</translation>
    </message>
    <message>
        <source>Tabulka nej...</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Nový rekord</source>
        <translation>New record</translation>
    </message>
    <message>
        <source>Vaše jméno:</source>
        <translation>Your name:</translation>
    </message>
    <message>
        <source>Hltavec 2.2</source>
        <translation>Hltavec 2.2</translation>
    </message>
    <message>
        <source>Volně šiřitelná hra, © 2026</source>
        <translation>Free to share, © 2026</translation>
    </message>
    <message>
        <source>Tým Hltavce</source>
        <translation>The Hltavec team</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>mapy</source>
        <translation>maps</translation>
    </message>
    <message>
        <source>všechny soubory</source>
        <translation>all files</translation>
    </message>
    <message>
        <source>Nepodařilo se najít kurzor!</source>
        <translation>The cursor could not be found!</translation>
    </message>
    <message>
        <source>Mapa nenalezena!!!</source>
        <translation>Map not found!!!</translation>
    </message>
    <message>
        <source>Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem...</source>
        <translation>No further levels were found... so the game goes on with the first level...</translation>
    </message>
    <message>
        <source>Nepovedlo se načíst soubor s nejlepšími výsledky!!</source>
        <translation>The high-score file could not be read!!</translation>
    </message>
    <message>
        <source>Nepovedlo se psát do souboru s nejlepšími výsledky!!</source>
        <translation>The high-score file could not be written!!</translation>
    </message>
    <message>
        <source>Soubor nelze otevřít!</source>
        <translation>The file cannot be opened!</translation>
    </message>
    <message>
        <source>Uloženou hru nelze nahrát, záznam je poškozený: %1</source>
        <translation>The saved game cannot be loaded, its record is damaged: %1</translation>
    </message>
    <message>
        <source>Hltavec nelze spustit: %1</source>
        <translation>Hltavec cannot start: %1</translation>
    </message>
    <message>
        <source>%1. Hra byla spuštěna z jiné složky: spouští se ze své složky (%2), nebo nainstalovaným příkazem hltavec.</source>
        <translation>%1. The game was started from another folder: start it from its own folder (%2), or with the installed command hltavec.</translation>
    </message>
    <message>
        <source>Použití: hltavec [volby]</source>
        <translation>Usage: hltavec [options]</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Bludišťová hra: sněz všechny tečky a vyhni se robotům.</source>
        <translation>A maze game: eat all the dots and keep away from the robots.</translation>
    </message>
    <message>
        <source>Velikost okna N× (1 až 4), jen pro toto spuštění.</source>
        <translation>Window zoom N× (1 to 4), for this run only.</translation>
    </message>
    <message>
        <source>Hrát na celé obrazovce, jen pro toto spuštění.</source>
        <translation>Play full screen, for this run only.</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Prints this help.</translation>
    </message>
    <message>
        <source>Otevře editor map na souboru MAPA (novou mapu, když soubor není).</source>
        <translation>Opens the map editor on the file MAP (a new map when there is no such file).</translation>
    </message>
    <message>
        <source>MAPA</source>
        <translation>MAP</translation>
    </message>
    <message>
        <source>Neplatná velikost &quot;%1&quot;: zadejte celé číslo 1 až 4.</source>
        <translation>Invalid zoom &quot;%1&quot;: give a whole number from 1 to 4.</translation>
    </message>
    <message>
        <source>Neznámá volba: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Nečekaný argument: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>Volba %1 potřebuje hodnotu.</source>
        <translation>The option %1 needs a value.</translation>
    </message>
    <message>
        <source>Seznam voleb vypíše: hltavec --help</source>
        <translation>For the list of options: hltavec --help</translation>
    </message>
    <message>
        <source>Soubor %1 nelze otevřít</source>
        <translation>The file %1 cannot be opened</translation>
    </message>
    <message>
        <source>Soubor %1 nelze číst</source>
        <translation>The file %1 cannot be read</translation>
    </message>
    <message>
        <source>Do souboru %1 nelze zapsat (%2)</source>
        <translation>The file %1 cannot be written (%2)</translation>
    </message>
    <message>
        <source>soubor je jen pro čtení</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>nelze jej vytvořit</source>
        <translation>it cannot be created</translation>
    </message>
    <message>
        <source>disk je plný</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>nelze jej nahradit</source>
        <translation>it cannot be replaced</translation>
    </message>
    <message>
        <source>zápis na disk se nezdařil</source>
        <translation>writing to the disk failed</translation>
    </message>
    <message>
        <source>není to obyčejný soubor</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>jiná spuštěná hra jej právě zapisuje</source>
        <translation>another running game is writing it</translation>
    </message>
    <message>
        <source>Soubor %1 je příliš velký</source>
        <translation>The file %1 is too large</translation>
    </message>
    <message>
        <source>%1. Hra poběží, ale nejlepší výsledky ani uložené hry se nezapíšou.</source>
        <translation>%1. The game will run, but neither high scores nor saved games will be written.</translation>
    </message>
    <message>
        <source>Nelze najít domovskou složku pro nejlepší výsledky a uložené hry</source>
        <translation>No home folder was found for the high scores and saved games</translation>
    </message>
    <message>
        <source>Nelze vytvořit složku %1 (%2)</source>
        <translation>The folder %1 cannot be created (%2)</translation>
    </message>
    <message>
        <source>Nelze zkopírovat tabulku nejlepších výsledků do %1 (%2).</source>
        <translation>The high-score table cannot be copied to %1 (%2).</translation>
    </message>
    <message>
        <source>Nelze otevřít soubor %1</source>
        <translation>The file %1 cannot be opened</translation>
    </message>
    <message>
        <source>Soubor %1 není obrázek</source>
        <translation>The file %1 is not a picture</translation>
    </message>
    <message>
        <source>Chybná mapa %1: %2 na řádku %3, ve sloupci %4</source>
        <translation>Bad map %1: %2 in row %3, column %4</translation>
    </message>
    <message>
        <source>konec souboru</source>
        <translation>end of file</translation>
    </message>
    <message>
        <source>znak &apos;%1&apos;</source>
        <translation>character &apos;%1&apos;</translation>
    </message>
    <message>
        <source>znak s kódem %1</source>
        <translation>character with code %1</translation>
    </message>
    <message>
        <source>%1 není platné políčko</source>
        <translation>%1 is not a valid cell</translation>
    </message>
    <message>
        <source>pátý robot (&apos;R&apos;)</source>
        <translation>a fifth robot (&apos;R&apos;)</translation>
    </message>
    <message>
        <source>chybí start hrdiny (&apos;P&apos;)</source>
        <translation>the hero&apos;s start (&apos;P&apos;) is missing</translation>
    </message>
    <message>
        <source>hrdina</source>
        <translation>hero</translation>
    </message>
    <message>
        <source>robot %1</source>
        <translation>robot %1</translation>
    </message>
    <message>
        <source>sloupec</source>
        <translation>column</translation>
    </message>
    <message>
        <source>řádek</source>
        <translation>row</translation>
    </message>
    <message>
        <source>startovní sloupec</source>
        <translation>start column</translation>
    </message>
    <message>
        <source>startovní řádek</source>
        <translation>start row</translation>
    </message>
    <message>
        <source>%1: fáze %2 mimo 1 až 4</source>
        <translation>%1: phase %2 outside 1 to 4</translation>
    </message>
    <message>
        <source>%1: směr %2 mimo 1 až 4</source>
        <translation>%1: direction %2 outside 1 to 4</translation>
    </message>
    <message>
        <source>%1: příznak zmrazení %2</source>
        <translation>%1: frozen flag %2</translation>
    </message>
    <message>
        <source>%1: %2 %3 mimo 0 až %4</source>
        <translation>%1: %2 %3 outside 0 to %4</translation>
    </message>
    <message>
        <source>%1: krok %2 je delší než políčko</source>
        <translation>%1: step %2 is longer than a cell</translation>
    </message>
    <message>
        <source>%1: stojí dál než políčko od svého políčka</source>
        <translation>%1: stands further than a cell from its cell</translation>
    </message>
    <message>
        <source>délka jména mapy %1 je větší než 200</source>
        <translation>map name length %1 is over 200</translation>
    </message>
    <message>
        <source>políčko na řádku %1, ve sloupci %2 má dlaždici %3</source>
        <translation>the cell in row %1, column %2 has tile %3</translation>
    </message>
    <message>
        <source>hrdina: příznak života %1</source>
        <translation>hero: alive flag %1</translation>
    </message>
    <message>
        <source>hrdina: počet životů %1 mimo -1 až 4</source>
        <translation>hero: lives %1 outside -1 to 4</translation>
    </message>
    <message>
        <source>hrdina: skóre %1 mimo 0 až %2</source>
        <translation>hero: score %1 outside 0 to %2</translation>
    </message>
    <message>
        <source>kolo %1 mimo -1 až %2</source>
        <translation>level %1 outside -1 to %2</translation>
    </message>
    <message>
        <source>živý hrdina stojí mimo hrací plochu (řádek %1, sloupec %2)</source>
        <translation>a living hero stands off the board (row %1, column %2)</translation>
    </message>
    <message>
        <source>&amp;Editor map...</source>
        <translation>Map &amp;editor...</translation>
    </message>
    <message>
        <source>Editor map – %1</source>
        <translation>Map editor – %1</translation>
    </message>
    <message>
        <source>nová mapa</source>
        <translation>new map</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
    <message>
        <source>&amp;Soubor</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Uložit &amp;jako...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>&amp;Hrát</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>&amp;Zavřít</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Úp&amp;ravy</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Zpět</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Z&amp;novu</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>S&amp;ymetrie</source>
        <translation>S&amp;ymmetry</translation>
    </message>
    <message>
        <source>Zrcadlit &amp;vlevo – vpravo</source>
        <translation>Mirror &amp;left – right</translation>
    </message>
    <message>
        <source>Zrcadlit &amp;nahoře – dole</source>
        <translation>Mirror &amp;top – bottom</translation>
    </message>
    <message>
        <source>Nástroje</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Problémy mapy</source>
        <translation>Map problems</translation>
    </message>
    <message>
        <source>Mapa je v pořádku.</source>
        <translation>The map is fine.</translation>
    </message>
    <message>
        <source>Levé tlačítko kreslí nástrojem, pravé podlahou. Psaním znaků mapy se kreslí na kurzor, šipky jím pohybují, Backspace maže.</source>
        <translation>The left button draws with the tool, the right one with floor. Typing map characters draws at the cursor, the arrows move it, Backspace erases.</translation>
    </message>
    <message>
        <source>Řádek %1, sloupec %2</source>
        <translation>Row %1, column %2</translation>
    </message>
    <message>
        <source>tečka</source>
        <translation>dot</translation>
    </message>
    <message>
        <source>prázdná podlaha</source>
        <translation>empty floor</translation>
    </message>
    <message>
        <source>start hrdiny</source>
        <translation>hero&apos;s start</translation>
    </message>
    <message>
        <source>start robota</source>
        <translation>robot&apos;s start</translation>
    </message>
    <message>
        <source>neviditelná zeď</source>
        <translation>invisible wall</translation>
    </message>
    <message>
        <source>zeď %1</source>
        <translation>wall %1</translation>
    </message>
    <message>
        <source>Řádek %2, sloupec %3: %1</source>
        <translation>Row %2, column %3: %1</translation>
    </message>
    <message>
        <source>Chybí start hrdiny (P).</source>
        <translation>The hero&apos;s start (P) is missing.</translation>
    </message>
    <message>
        <source>Další start hrdiny (P): hra použije poslední.</source>
        <translation>Another hero&apos;s start (P): the game uses the last one.</translation>
    </message>
    <message>
        <source>Pátý robot (R): mapu s více než čtyřmi roboty hra nenačte.</source>
        <translation>A fifth robot (R): the game does not read a map with more than four robots.</translation>
    </message>
    <message>
        <source>Tečky nedosažitelné ze startu: %1.</source>
        <translation>Dots out of reach from the start: %1.</translation>
    </message>
    <message>
        <source>Robot (R) nemůže opustit své políčko.</source>
        <translation>The robot (R) cannot leave its cell.</translation>
    </message>
    <message>
        <source>Mapa %1 má neuložené změny. Uložit je?</source>
        <translation>The map %1 has unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Neukládat</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Mapa je uložena, ale má problémy (%1):
%2</source>
        <translation>The map is saved, but it has problems (%1):
%2</translation>
    </message>
    <message>
        <source>Mapu hra nenačte, znaky jsou ukázány, kam až sahají: %1</source>
        <translation>The game will not read this map; its characters are shown as far as they go: %1</translation>
    </message>
    <message>
        <source>Uloženo: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Hra běží: %1 nebo klik na plochu je pauza</source>
        <translation>Playing: %1 or a click on the board pauses</translation>
    </message>
    <message>
        <source>Pauza: %1 nebo klik na plochu pokračuje</source>
        <translation>Paused: %1 or a click on the board goes on</translation>
    </message>
    <message>
        <source>Konec hry: %1 je nová hra</source>
        <translation>Game over: %1 starts a new game</translation>
    </message>
    <message>
        <source>Uloženo do Hra %1</source>
        <translation>Saved to Game %1</translation>
    </message>
    <message>
        <source>Držitel rekordu: nejlepší hráč tabulky</source>
        <translation>Record holder: the best player in the table</translation>
    </message>
    <message>
        <source>Hra &amp;%1 — kolo %2, %3</source>
        <translation>Game &amp;%1 — level %2, %3</translation>
    </message>
    <message>
        <source>Hra &amp;%1 — vlastní mapa, %2</source>
        <translation>Game &amp;%1 — own map, %2</translation>
    </message>
    <message>
        <source>Zatím nebylo nic uloženo: hru uložíte v nabídce Hra → Uložit.</source>
        <translation>Nothing has been saved yet: Game → Save saves the game.</translation>
    </message>
    <message>
        <source>%1 bod</source>
        <translation>%1 point</translation>
    </message>
    <message>
        <source>%1 body</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>%1 bodů</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>Velikost %1× se na obrazovku nevejde: okno má %2×.</source>
        <translation>Size %1× does not fit on the screen: the window is %2×.</translation>
    </message>
    <message>
        <source>do jeho složky nelze zapisovat</source>
        <translation>its folder cannot be written to</translation>
    </message>
    <message>
        <source>jeho složka neexistuje</source>
        <translation>its folder does not exist</translation>
    </message>
    <message>
        <source>Varování: robotů (R) je %1 ze čtyř. Ostatní začnou tam, kde začínali naposledy; dokud je žádná mapa nepostavila, stojí v levém horním rohu.</source>
        <translation>Warning: %1 of the four robots (R). The others start where they last started; until a map has placed them, they stand in the top-left corner.</translation>
    </message>
    <message>
        <source>&amp;Klávesy...</source>
        <translation>&amp;Keys...</translation>
    </message>
    <message>
        <source>Klávesy</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Klepněte na klávesu a stiskněte tu, kterou chcete místo ní.</source>
        <translation>Click a key, then press the one you want in its place.</translation>
    </message>
    <message>
        <source>Stiskněte klávesu...</source>
        <translation>Press a key...</translation>
    </message>
    <message>
        <source>Š&amp;ipky</source>
        <translation>A&amp;rrows</translation>
    </message>
    <message>
        <source>&amp;WASD</source>
        <translation>&amp;WASD</translation>
    </message>
    <message>
        <source>Nahoru</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Dolů</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Doleva</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Doprava</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Pauza</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Nová hra</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Klávesu %1 už má %2.</source>
        <translation>The key %1 is already used for %2.</translation>
    </message>
    <message>
        <source>Klávesa %1 patří položce menu „%2“, hra ji potřebuje.</source>
        <translation>The key %1 belongs to the menu item “%2”, which the game needs.</translation>
    </message>
    <message>
        <source>Klávesu %1 nelze použít samotnou.</source>
        <translation>The key %1 cannot be used on its own.</translation>
    </message>
    <message>
        <source>&amp;Nápověda</source>
        <translation>Hel&amp;p</translation>
    </message>
    <message>
        <source>&amp;Ztlumit</source>
        <translation>&amp;Mute</translation>
    </message>
    <message>
        <source>&amp;Hlasitost</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Hlasitost %1 %</source>
        <translation>Volume %1 %</translation>
    </message>
    <message>
        <source>Ztlumeno: M zvuk vrátí</source>
        <translation>Muted: M brings the sound back</translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Klávesnice</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>klik na plochu</source>
        <translation>click on the board</translation>
    </message>
    <message>
        <source>Ovladač</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Kříž a levá páčka řídí jako šipky, Start je pauza a pokračování, Back dvakrát do dvou sekund začne novou hru, A odpoví na zprávu.</source>
        <translation>The d-pad and the left stick steer like the arrows, Start pauses and resumes, Back twice within two seconds starts a new game, A answers a message.</translation>
    </message>
    <message>
        <source>Pravidla</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Proveďte hltavce bludištěm a sežerte všechny tečky, každá je bod. Čtyři roboti vás honí a jejich dotek stojí život; životů je pět. Po poslední tečce přijde další kolo. Na začátku kola hra chvíli čeká, stisk směru ji spustí hned. Nejlepší skóre se zapíší do tabulky; hra z otevřené mapy nebo nahraná hra se nezapisuje.</source>
        <translation>Steer the hero through the maze and eat every dot; each is a point. Four robots chase you, and their touch costs a life; you have five. After the last dot the next level follows. At the start of a level the game waits a moment; a direction key starts it at once. The best scores go into the table; a game from an opened map or a loaded game does not.</translation>
    </message>
    <message>
        <source>Soubory</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Tabulka rekordů</source>
        <translation>High-score table</translation>
    </message>
    <message>
        <source>Uložené hry</source>
        <translation>Saved games</translation>
    </message>
    <message>
        <source>Mapy kol</source>
        <translation>Level maps</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Soubor %1 je prázdný: mapa v něm začíná jako nová.</source>
        <translation>The file %1 is empty: it starts as a new map.</translation>
    </message>
    <message>
        <source>Pero</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Obdélník</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Výplň</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Přehraje v okně hry záznam ze souboru ZÁZNAM; Esc pak vrátí hru.</source>
        <translation>Plays the replay in the file REPLAY in the game&apos;s window; Esc then gives the game back.</translation>
    </message>
    <message>
        <source>ZÁZNAM</source>
        <translation>REPLAY</translation>
    </message>
    <message>
        <source>Přehrát &amp;záznam...</source>
        <translation>&amp;Watch a replay...</translation>
    </message>
    <message>
        <source>Záznamy her (*.replay)</source>
        <translation>Game replays (*.replay)</translation>
    </message>
    <message>
        <source>Záznam %1 nelze přehrát: %2</source>
        <translation>The replay %1 cannot be played: %2</translation>
    </message>
    <message>
        <source>Záznam se dál přehrát nedá: %1</source>
        <translation>The replay cannot be played further: %1</translation>
    </message>
    <message>
        <source>&amp;Přehrát</source>
        <translation>&amp;Watch</translation>
    </message>
    <message>
        <source>Záznamy her</source>
        <translation>Game replays</translation>
    </message>
    <message>
        <source>Záznam %1 skončil · %2 · S uložit hru, Esc zpět do hry</source>
        <translation>Replay %1 has ended · %2 · S save game, Esc back to the game</translation>
    </message>
    <message>
        <source>záznam nemá hru %1</source>
        <translation>the replay holds no game %1</translation>
    </message>
    <message>
        <source>hra %1 navazuje na stav z předchozí hry a sama by se nepřehrála stejně</source>
        <translation>game %1 goes on from what an earlier game left and would not play the same alone</translation>
    </message>
    <message>
        <source>Hru nelze uložit jako záznam: %1</source>
        <translation>The game cannot be saved as a replay: %1</translation>
    </message>
    <message>
        <source>Uložit záznam této hry</source>
        <translation>Save this game&apos;s replay</translation>
    </message>
    <message>
        <source>Hra %1 uložena jako záznam %2</source>
        <translation>Game %1 saved as the replay %2</translation>
    </message>
    <message>
        <source>Záznam %1 · %2 · mezerník pauza, PgDn další hra, End konec, Shift+→ +10 s, Esc zpět</source>
        <translation>Replay %1 · %2 · Space pause, PgDn next game, End the end, Shift+→ +10 s, Esc back</translation>
    </message>
    <message>
        <source>Záznam %1 · %2 · pozastaven · → krok, S uložit hru, Esc zpět</source>
        <translation>Replay %1 · %2 · paused · → step, S save this game, Esc back</translation>
    </message>
    <message>
        <source>záznam neoznačuje, kde začínají jeho hry (je ze starší verze)</source>
        <translation>the replay does not mark where its games begin (it is from an older version)</translation>
    </message>
    <message>
        <source>Celou obrazovku v&amp;yplnit</source>
        <translation>F&amp;ill the screen</translation>
    </message>
    <message>
        <source>Při hře</source>
        <translation>In play</translation>
    </message>
    <message>
        <source>Při sledování záznamu</source>
        <translation>Watching a replay</translation>
    </message>
    <message>
        <source>Na celé obrazovce</source>
        <translation>In full screen</translation>
    </message>
    <message>
        <source>V editoru map</source>
        <translation>In the map editor</translation>
    </message>
    <message>
        <source>Pauza a dál</source>
        <translation>Pause and go on</translation>
    </message>
    <message>
        <source>Krok</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Rychlost ½×, 1×, 2×, 4×</source>
        <translation>Speed ½×, 1×, 2×, 4×</translation>
    </message>
    <message>
        <source>Zpět do hry</source>
        <translation>Back to the game</translation>
    </message>
    <message>
        <source>Zpět do okna</source>
        <translation>Back to the window</translation>
    </message>
    <message>
        <source>Nabídka</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Pohyb kurzoru</source>
        <translation>Move the cursor</translation>
    </message>
    <message>
        <source>Smazat políčko před kurzorem</source>
        <translation>Clear the cell before the cursor</translation>
    </message>
    <message>
        <source>Kreslit na kurzor</source>
        <translation>Draw at the cursor</translation>
    </message>
    <message>
        <source>znak mapy</source>
        <translation>a map character</translation>
    </message>
    <message>
        <source>%1 nebo %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>Složka</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Další hra</source>
        <translation>Next game</translation>
    </message>
    <message>
        <source>O 10 s dál</source>
        <translation>10 s ahead</translation>
    </message>
    <message>
        <source>Na konec</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Uložit tuto hru jako záznam</source>
        <translation>Save this game as a replay</translation>
    </message>
    <message>
        <source>Připravte se: hru spustí %1, jinak začne sama</source>
        <translation>Get ready: %1 starts the game, or it starts itself</translation>
    </message>
    <message>
        <source>šipka</source>
        <translation>an arrow key</translation>
    </message>
    <message>
        <source>Pauza, okno opuštěno: %1 nebo klik pokračuje</source>
        <translation>Paused, the window was left: %1 or a click goes on</translation>
    </message>
    <message>
        <source>Kolo %1 · %2</source>
        <translation>Level %1 · %2</translation>
    </message>
    <message>
        <source>Vlastní mapa (mimo tabulku) · %1</source>
        <translation>Own map (not ranked) · %1</translation>
    </message>
    <message>
        <source>Kolo %1 (nahraná, mimo tabulku) · %2</source>
        <translation>Level %1 (loaded, not ranked) · %2</translation>
    </message>
    <message>
        <source>Nový rekord: napište jméno a potvrďte klávesou Enter</source>
        <translation>New record: type your name and confirm with Enter</translation>
    </message>
    <message>
        <source>Váš právě zapsaný výsledek</source>
        <translation>Your score, just entered</translation>
    </message>
    <message>
        <source>Záznam hry nelze zapsat (%1), hra se nenahrává</source>
        <translation>The game&apos;s replay cannot be written (%1), this game is not recorded</translation>
    </message>
    <message>
        <source>Hráč %1</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>&amp;Soubory</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>&amp;Záznamy</source>
        <translation>&amp;Replays</translation>
    </message>
    <message>
        <source>Přepnout do angličtiny</source>
        <translation>Switch to English</translation>
    </message>
    <message>
        <source>Přepnout do češtiny</source>
        <translation>Switch to Czech</translation>
    </message>
    <message>
        <source>Nápověda (F1)</source>
        <translation>Help (F1)</translation>
    </message>
    <message>
        <source>Stáhnout tabulku (HiScore.dat)</source>
        <translation>Download the table (HiScore.dat)</translation>
    </message>
    <message>
        <source>Stáhnout uložené hry (saves.sav)</source>
        <translation>Download the saved games (saves.sav)</translation>
    </message>
    <message>
        <source>Nahrát tabulku…</source>
        <translation>Load a table…</translation>
    </message>
    <message>
        <source>Nahrát uložené hry…</source>
        <translation>Load saved games…</translation>
    </message>
    <message>
        <source>Soubor %1 zatím není: hra ho ještě nezapsala.</source>
        <translation>There is no %1 yet: the game has not written it.</translation>
    </message>
    <message>
        <source>Nahráno: %1.</source>
        <translation>Loaded: %1.</translation>
    </message>
    <message>
        <source>Soubor %1 je prázdný.</source>
        <translation>The file %1 is empty.</translation>
    </message>
    <message>
        <source>Soubor %1 je příliš velký.</source>
        <translation>The file %1 is too large.</translation>
    </message>
    <message>
        <source>Soubor %1 není tabulka nejlepších: %2. místo nemá číslo skóre.</source>
        <translation>The file %1 is no high-score table: place %2 has no number for a score.</translation>
    </message>
    <message>
        <source>Soubor %1 není soubor uložených her: jeho délka není celý počet her.</source>
        <translation>The file %1 holds no saved games: its length is no whole number of games.</translation>
    </message>
    <message>
        <source>V souboru %1 je hra %2 poškozená: %3</source>
        <translation>In the file %1, game %2 is damaged: %3</translation>
    </message>
    <message>
        <source>Nic se nezměnilo.</source>
        <translation>Nothing was changed.</translation>
    </message>
    <message>
        <source>Prohlížeč nic neuchová: tabulka a uložené hry zmizí se stránkou.</source>
        <translation>The browser keeps nothing: the table and the saved games go with the page.</translation>
    </message>
    <message>
        <source>Vybrat mapu…</source>
        <translation>Choose a map…</translation>
    </message>
    <message>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Hru nelze spustit.</source>
        <translation>The game could not start.</translation>
    </message>
    <message>
        <source>Konec.</source>
        <translation>The end.</translation>
    </message>
    <message>
        <source>Hra skončila. Hrát znovu: tlačítko níže, Enter nebo F2 (stránka se načte znovu).</source>
        <translation>The game has ended. To play again: the button below, Enter or F2 (the page loads again).</translation>
    </message>
    <message>
        <source>Hrát znovu</source>
        <translation>Play again</translation>
    </message>
    <message>
        <source>Dotyk</source>
        <translation>Touch</translation>
    </message>
    <message>
        <source>Tah prstem kdekoli po stránce řídí jako šipky (jeden tah může zatočit i víckrát), klepnutí na plochu je pauza a pokračování. Tlačítka pod plochou začnou novou hru a dají pauzu.</source>
        <translation>A swipe anywhere on the page steers as the arrows do (one swipe can turn more than one corner); a tap on the board pauses and resumes. The buttons under the board start a new game and pause.</translation>
    </message>
    <message>
        <source>Zatím žádný záznam: každá hra se tu zaznamená.</source>
        <translation>No replay yet: every game played here is recorded.</translation>
    </message>
    <message>
        <source>skóre %1</source>
        <translation>score %1</translation>
    </message>
    <message>
        <source>Stáhnout</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Přehrát záznam z disku…</source>
        <translation>Watch a replay from my disk…</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>+10 s</source>
        <translation>+10 s</translation>
    </message>
    <message>
        <source>Stáhnout tuto hru</source>
        <translation>Download this game</translation>
    </message>
    <message>
        <source>Závod s &amp;duchem</source>
        <translation>Race a &amp;ghost</translation>
    </message>
    <message>
        <source>Světová tabulka: hra čeká na odeslání</source>
        <translation>World table: waiting to be sent</translation>
    </message>
    <message>
        <source>Odesláno do světové tabulky, čeká na ověření</source>
        <translation>Sent to the world table, being checked</translation>
    </message>
    <message>
        <source>Odesláno do světové tabulky: %1 z %2</source>
        <translation>Sent to the world table: %1 of %2</translation>
    </message>
    <message>
        <source>Světová tabulka hru odmítla: %1</source>
        <translation>Refused by the world table: %1</translation>
    </message>
    <message>
        <source>Posílat vaše hry do světové tabulky? Posílá se jen záznam hry a jméno.</source>
        <translation>Send your games to the world table? Only the game&apos;s replay and a name are sent.</translation>
    </message>
    <message>
        <source>Jméno ve světové tabulce (nejvýš 8 znaků):</source>
        <translation>Your name on the world table (at most 8 characters):</translation>
    </message>
    <message>
        <source>Hry posílá do světové tabulky na této adrese (jen pro toto spuštění).</source>
        <translation>Sends games to the world table at this address (for this run only).</translation>
    </message>
    <message>
        <source>ADRESA</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>&amp;Světová tabulka...</source>
        <translation>&amp;World table...</translation>
    </message>
    <message>
        <source>Světová tabulka</source>
        <translation>World table</translation>
    </message>
    <message>
        <source>Pořadí</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>&amp;Předchozí</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>&amp;Další</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Pře&amp;hrát</source>
        <translation>&amp;Watch</translation>
    </message>
    <message>
        <source>&amp;Stáhnout záznam</source>
        <translation>&amp;Download replay</translation>
    </message>
    <message>
        <source>Místa %1–%2 z %3</source>
        <translation>Places %1–%2 of %3</translation>
    </message>
    <message>
        <source>vaše místo: %1.</source>
        <translation>your place: %1</translation>
    </message>
    <message>
        <source>Světová tabulka neodpovídá.</source>
        <translation>The world table does not answer.</translation>
    </message>
    <message>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Svět</source>
        <translation>World</translation>
    </message>
    <message>
        <source>Jméno:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Posílat</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Neposílat</source>
        <translation>Don&apos;t send</translation>
    </message>
    <message>
        <source>Posílat mé hry pod jménem:</source>
        <translation>Send my games under the name:</translation>
    </message>
    <message>
        <source>Hlavní tabulka</source>
        <translation>Main board</translation>
    </message>
    <message>
        <source>Tabulka této mapy</source>
        <translation>This map&apos;s board</translation>
    </message>
    <message>
        <source>Předchozí</source>
        <translation>Earlier</translation>
    </message>
    <message>
        <source>Další</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Vaše místo: %1 z %2</source>
        <translation>Your place: %1 of %2</translation>
    </message>
    <message>
        <source>Tabulka je zatím prázdná.</source>
        <translation>The board is empty so far.</translation>
    </message>
    <message>
        <source>Tento prohlížeč neumí hry podepsat (Ed25519): zůstávají jen zde.</source>
        <translation>This browser cannot sign games (Ed25519): they stay here only.</translation>
    </message>
    <message>
        <source>Kopírovat odkaz</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Odkaz na záznam je ve schránce.</source>
        <translation>The replay&apos;s link is on the clipboard.</translation>
    </message>
    <message>
        <source>Odkaz na záznam:</source>
        <translation>The replay&apos;s link:</translation>
    </message>
    <message>
        <source>Odkaz nenese čitelný záznam.</source>
        <translation>The link holds no readable replay.</translation>
    </message>
    <message>
        <source>Světová &amp;tabulka...</source>
        <translation>&amp;World table...</translation>
    </message>
    <message>
        <source>&amp;Posílat mé hry do světové tabulky</source>
        <translation>&amp;Send my games to the world table</translation>
    </message>
    <message>
        <source>&amp;Jméno (nejvýš 8 znaků):</source>
        <translation>&amp;Name (at most 8 characters):</translation>
    </message>
    <message>
        <source>&amp;Adresa serveru:</source>
        <translation>Server &amp;address:</translation>
    </message>
    <message>
        <source>Váš kód pro obnovení:</source>
        <translation>Your recovery code:</translation>
    </message>
    <message>
        <source>&amp;Kód z jiné instalace:</source>
        <translation>&amp;Code from another install:</translation>
    </message>
    <message>
        <source>Tento kód není kód pro obnovení: zkontrolujte každou skupinu.</source>
        <translation>This is not a recovery code: check every group.</translation>
    </message>
    <message>
        <source>Hraná mapa</source>
        <translation>The map being played</translation>
    </message>
    <message>
        <source>Převzít kód</source>
        <translation>Take the code</translation>
    </message>
    <message>
        <source>Kód převzat: tato stránka teď posílá hry jako hráč tohoto kódu.</source>
        <translation>Code taken: this page now sends its games as the player of this code.</translation>
    </message>
    <message>
        <source>Klíč této stránky vznikl dřív, než šlo klíč ukázat jako kód: hry dál posílá, ale kód nemá. Kód z jiné instalace ho nahradí.</source>
        <translation>This page&apos;s key was made before keys could be shown as a code: it goes on sending your games but has no code. A code from another install replaces it.</translation>
    </message>
</context>
</TS>
