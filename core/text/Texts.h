#pragma once

#include <string>
#include <vector>

// Every text the player sees, in one table, in Czech (UTF-8). A "%1" … "%9"
// stands for a value filled in by Format. The window and the runner show these
// and nothing else, so that a translation has one place to start from.

// Marks a text of the table for Qt's translation tools (lupdate finds them by
// this name); the text itself stays as written.
#define GAME_TEXT(text) text

namespace texts {

// The main window and its menu; "&" marks a menu item's access key.
inline constexpr const char* kTitle = GAME_TEXT("Hltavec");
inline constexpr const char* kMenuGame = GAME_TEXT("&Hra");
inline constexpr const char* kMenuNew = GAME_TEXT("&Nová");
inline constexpr const char* kMenuPause = GAME_TEXT("&Pause");
inline constexpr const char* kMenuResume = GAME_TEXT("&Pokracovat");
inline constexpr const char* kMenuOpen = GAME_TEXT("&Otevřít...");
inline constexpr const char* kMenuSave = GAME_TEXT("&Uložit");
inline constexpr const char* kMenuLoad = GAME_TEXT("N&ačíst");
inline constexpr const char* kMenuSlot = GAME_TEXT("Hra &%1");
// A slot with what it holds: its level (or a map opened by hand) and score.
inline constexpr const char* kMenuSlotLevel = GAME_TEXT("Hra &%1 — kolo %2, %3");
inline constexpr const char* kMenuSlotMap = GAME_TEXT("Hra &%1 — vlastní mapa, %2");
// A score by Czech number: 1, 2 to 4, other.
inline constexpr const char* kPointsOne = GAME_TEXT("%1 bod");
inline constexpr const char* kPointsFew = GAME_TEXT("%1 body");
inline constexpr const char* kPointsMany = GAME_TEXT("%1 bodů");
inline constexpr const char* kMenuQuit = GAME_TEXT("&Konec");
inline constexpr const char* kMenuSettings = GAME_TEXT("&Nastavení");
inline constexpr const char* kMenuSound = GAME_TEXT("&Zvuk");
inline constexpr const char* kMenuSoundNone = GAME_TEXT("žádný");
inline constexpr const char* kMenuSoundSpeaker = GAME_TEXT("PC-speaker");
inline constexpr const char* kMenuSoundWave = GAME_TEXT("Sound Blaster");
inline constexpr const char* kMenuZoom = GAME_TEXT("&Velikost");
inline constexpr const char* kMenuZoomFactor = GAME_TEXT("&%1×");
inline constexpr const char* kMenuZoomIn = GAME_TEXT("Z&většit");
inline constexpr const char* kMenuZoomOut = GAME_TEXT("Z&menšit");
inline constexpr const char* kMenuFullScreen = GAME_TEXT("&Celá obrazovka");
inline constexpr const char* kMenuFillScreen = GAME_TEXT("Celou obrazovku v&yplnit");
inline constexpr const char* kMenuLanguage = GAME_TEXT("&Jazyk (Language)");
// Each language by its own name, whatever the language shown: not translated.
inline constexpr const char* kLanguageCzech = "&Čeština";
inline constexpr const char* kLanguageEnglish = "&English";
inline constexpr const char* kMenuPauseOnLeave = GAME_TEXT("&Pauza při opuštění okna");
// The player's own best game shown faintly beside the hero.
inline constexpr const char* kMenuRaceGhost = GAME_TEXT("Závod s &duchem");
inline constexpr const char* kMenuInfo = GAME_TEXT("&Info");
inline constexpr const char* kMenuTable = GAME_TEXT("&Tabulka...");
inline constexpr const char* kMenuAbout = GAME_TEXT("&O aplikaci...");

// The status strip.
inline constexpr const char* kHolderLabel = GAME_TEXT(":->");
inline constexpr const char* kRecordLabel = GAME_TEXT("Rekord:");
inline constexpr const char* kPointsLabel = GAME_TEXT("Body:");

// The line under the picture: what the game is doing and how to go on. It
// fits the picture's width in both languages with the longest key names.
inline constexpr const char* kStateGetReady =
    GAME_TEXT("Připravte se: hru spustí %1, jinak začne sama");
inline constexpr const char* kStateArrowKey = GAME_TEXT("šipka");
inline constexpr const char* kStatePlaying = GAME_TEXT("Hra běží: %1 nebo klik na plochu je pauza");
inline constexpr const char* kStatePaused = GAME_TEXT("Pauza: %1 nebo klik na plochu pokračuje");
inline constexpr const char* kStatePausedOnLeave =
    GAME_TEXT("Pauza, okno opuštěno: %1 nebo klik pokračuje");
inline constexpr const char* kStateGameOver = GAME_TEXT("Konec hry: %1 je nová hra");
inline constexpr const char* kStateLevel = GAME_TEXT("Kolo %1 · %2");
inline constexpr const char* kStateUnrankedMap = GAME_TEXT("Vlastní mapa (mimo tabulku) · %1");
inline constexpr const char* kStateUnrankedLoaded =
    GAME_TEXT("Kolo %1 (nahraná, mimo tabulku) · %2");
inline constexpr const char* kStateNameEntry =
    GAME_TEXT("Nový rekord: napište jméno a potvrďte klávesou Enter");
inline constexpr const char* kSavedToSlot = GAME_TEXT("Uloženo do Hra %1");
inline constexpr const char* kHolderTip = GAME_TEXT("Držitel rekordu: nejlepší hráč tabulky");

// The other windows.
inline constexpr const char* kTableTitle = GAME_TEXT("Tabulka nej...");
inline constexpr const char* kPlace = GAME_TEXT("%1.");
inline constexpr const char* kTableJustEntered = GAME_TEXT("Váš právě zapsaný výsledek");
inline constexpr const char* kNameTitle = GAME_TEXT("Nový rekord");
inline constexpr const char* kNameLabel = GAME_TEXT("Vaše jméno:");
inline constexpr const char* kAboutVersion = GAME_TEXT("Hltavec 2.2");
inline constexpr const char* kAboutNotice = GAME_TEXT("Volně šiřitelná hra, © 2026");
inline constexpr const char* kAboutAuthors = GAME_TEXT("Tým Hltavce");
inline constexpr const char* kOk = GAME_TEXT("OK");
inline constexpr const char* kMapFiles = GAME_TEXT("mapy");
inline constexpr const char* kAllFiles = GAME_TEXT("všechny soubory");

// Messages.
inline constexpr const char* kCursorMissing = GAME_TEXT("Nepodařilo se najít kurzor!");
inline constexpr const char* kMapMissing = GAME_TEXT("Mapa nenalezena!!!");
inline constexpr const char* kNoMoreLevels =
    GAME_TEXT("Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem...");
inline constexpr const char* kTableUnreadable =
    GAME_TEXT("Nepovedlo se načíst soubor s nejlepšími výsledky!!");
inline constexpr const char* kTableUnwritable =
    GAME_TEXT("Nepovedlo se psát do souboru s nejlepšími výsledky!!");
inline constexpr const char* kSavesUnreadable = GAME_TEXT("Soubor nelze otevřít!");
// Names the path through the menu in words, so it has to follow kMenuGame and kMenuSave when
// either is renamed, here and in the translations.
inline constexpr const char* kNothingSaved =
    GAME_TEXT("Zatím nebylo nic uloženo: hru uložíte v nabídce Hra → Uložit.");
// %1 is a reason such as DecodeSavedGame returns. The reasons further down begin in lower case and
// carry no full stop, so that they read on after the colon.
inline constexpr const char* kSavedGameDamaged =
    GAME_TEXT("Uloženou hru nelze nahrát, záznam je poškozený: %1");
inline constexpr const char* kCannotStart = GAME_TEXT("Hltavec nelze spustit: %1");
// The full stop after %1 belongs to this pattern, so the first value must come without one, as
// kCannotOpenFile does. %2 is the folder shown in brackets.
inline constexpr const char* kStartFromFolder = GAME_TEXT(
    "%1. Hra byla spuštěna z jiné složky: spouští se ze své složky (%2), nebo "
    "nainstalovaným příkazem hltavec.");

// The command line of the game's window.
inline constexpr const char* kUsage = GAME_TEXT("Použití: hltavec [volby]");
inline constexpr const char* kOptionsTitle = GAME_TEXT("Volby:");
inline constexpr const char* kOptionsAbout =
    GAME_TEXT("Bludišťová hra: sněz všechny tečky a vyhni se robotům.");
inline constexpr const char* kOptionZoom =
    GAME_TEXT("Velikost okna N× (1 až 4), jen pro toto spuštění.");
inline constexpr const char* kOptionFullScreen =
    GAME_TEXT("Hrát na celé obrazovce, jen pro toto spuštění.");
inline constexpr const char* kOptionHelp = GAME_TEXT("Vypíše tuto nápovědu.");
inline constexpr const char* kOptionEdit =
    GAME_TEXT("Otevře editor map na souboru MAPA (novou mapu, když soubor není).");
inline constexpr const char* kOptionEditValue = GAME_TEXT("MAPA");
inline constexpr const char* kOptionReplay =
    GAME_TEXT("Přehraje v okně hry záznam ze souboru ZÁZNAM; Esc pak vrátí hru.");
inline constexpr const char* kOptionReplayValue = GAME_TEXT("ZÁZNAM");
inline constexpr const char* kOptionWorld =
    GAME_TEXT("Hry posílá do světové tabulky na této adrese (jen pro toto spuštění).");
inline constexpr const char* kOptionWorldValue = GAME_TEXT("ADRESA");
inline constexpr const char* kBadZoom =
    GAME_TEXT("Neplatná velikost \"%1\": zadejte celé číslo 1 až 4.");
inline constexpr const char* kZoomDoesNotFit =
    GAME_TEXT("Velikost %1× se na obrazovku nevejde: okno má %2×.");
inline constexpr const char* kBadOption = GAME_TEXT("Neznámá volba: %1");
inline constexpr const char* kUnexpectedArgument = GAME_TEXT("Nečekaný argument: %1");
inline constexpr const char* kMissingValue = GAME_TEXT("Volba %1 potřebuje hodnotu.");
inline constexpr const char* kSeeHelp = GAME_TEXT("Seznam voleb vypíše: hltavec --help");

// Files.
inline constexpr const char* kCannotOpenFile = GAME_TEXT("Soubor %1 nelze otevřít");
inline constexpr const char* kCannotReadFile = GAME_TEXT("Soubor %1 nelze číst");
// %2 is the reason, set in brackets. The texts from kFileReadOnly to kFileBusy are worded for that
// spot, in lower case and without a full stop.
inline constexpr const char* kCannotWriteFile = GAME_TEXT("Do souboru %1 nelze zapsat (%2)");
inline constexpr const char* kFileReadOnly = GAME_TEXT("soubor je jen pro čtení");
// The pronoun "jej" agrees with "soubor", as it does in kFileNotReplaced and kFileBusy. In a
// message about a folder, which is feminine in Czech, it would be the wrong form.
inline constexpr const char* kFileNotCreated = GAME_TEXT("nelze jej vytvořit");
inline constexpr const char* kFolderReadOnly = GAME_TEXT("do jeho složky nelze zapisovat");
inline constexpr const char* kNoSuchFolder = GAME_TEXT("jeho složka neexistuje");
inline constexpr const char* kDiskFull = GAME_TEXT("disk je plný");
inline constexpr const char* kFileNotReplaced = GAME_TEXT("nelze jej nahradit");
inline constexpr const char* kFileNotWritten = GAME_TEXT("zápis na disk se nezdařil");
inline constexpr const char* kNotAFile = GAME_TEXT("není to obyčejný soubor");
inline constexpr const char* kFileBusy = GAME_TEXT("jiná spuštěná hra jej právě zapisuje");
inline constexpr const char* kFileTooLarge = GAME_TEXT("Soubor %1 je příliš velký");
// Adds the full stop after %1 itself, like kStartFromFolder. kNoHomeFolder and kCannotCreateFolder
// end without one and fit in here.
inline constexpr const char* kPlaysWithoutFiles =
    GAME_TEXT("%1. Hra poběží, ale nejlepší výsledky ani uložené hry se nezapíšou.");
inline constexpr const char* kNoHomeFolder =
    GAME_TEXT("Nelze najít domovskou složku pro nejlepší výsledky a uložené hry");
inline constexpr const char* kCannotCreateFolder = GAME_TEXT("Nelze vytvořit složku %1 (%2)");
// Ends with its own full stop, so it stands alone; as the first value of kPlaysWithoutFiles it
// would give two stops in a row.
inline constexpr const char* kCannotCopyTable =
    GAME_TEXT("Nelze zkopírovat tabulku nejlepších výsledků do %1 (%2).");
inline constexpr const char* kPictureMissing = GAME_TEXT("Nelze otevřít soubor %1");
inline constexpr const char* kNotAPicture = GAME_TEXT("Soubor %1 není obrázek");

// Recording a replay: why this game goes unrecorded (one of the reasons above),
// and the name a replay gives an entry of the table that was not played here.
inline constexpr const char* kReplayNotWritten =
    GAME_TEXT("Záznam hry nelze zapsat (%1), hra se nenahrává");
inline constexpr const char* kNeutralName = GAME_TEXT("Hráč %1");

// Map files.
inline constexpr const char* kBadMap = GAME_TEXT("Chybná mapa %1: %2 na řádku %3, ve sloupci %4");
inline constexpr const char* kMapEnds = GAME_TEXT("konec souboru");
// Fits the second place of kBadMap: x gives "znak 'x'", and the whole then reads "znak 'x' na
// řádku 3, ve sloupci 5" after the map's name.
inline constexpr const char* kMapCharacter = GAME_TEXT("znak '%1'");
inline constexpr const char* kMapCode = GAME_TEXT("znak s kódem %1");
inline constexpr const char* kNoCell = GAME_TEXT("%1 není platné políčko");
// The ordinal is written out and rests on the limit of four robots, the number TSavedGame has room
// for.
inline constexpr const char* kFifthRobot = GAME_TEXT("pátý robot ('R')");
inline constexpr const char* kNoHeroStart = GAME_TEXT("chybí start hrdiny ('P')");

// Why a saved game is refused.
inline constexpr const char* kHero = GAME_TEXT("hrdina");
// Needs its own value list even when it is a value of another text. Passed bare it would show as
// "robot %1", because Format leaves a placeholder without a value alone.
inline constexpr const char* kRobot = GAME_TEXT("robot %1");
// This and the next three names fit %2 of kBadCell, so one pattern covers them all. They should be
// passed as const char*; as a std::string they would stay Czech in every language.
inline constexpr const char* kColumn = GAME_TEXT("sloupec");
inline constexpr const char* kRow = GAME_TEXT("řádek");
inline constexpr const char* kStartColumn = GAME_TEXT("startovní sloupec");
inline constexpr const char* kStartRow = GAME_TEXT("startovní řádek");
inline constexpr const char* kBadPhase = GAME_TEXT("%1: fáze %2 mimo 1 až 4");
inline constexpr const char* kBadDirection = GAME_TEXT("%1: směr %2 mimo 1 až 4");
// The hero and the robots all have this flag in TSavedCreature, so %1 says whose it is. kBadAlive
// names the hero in its text, as TSavedGame holds a single Alive.
inline constexpr const char* kBadFrozen = GAME_TEXT("%1: příznak zmrazení %2");
// The upper limit is a value here, while kBadPhase and kBadDirection have theirs in the text. The
// values "hrdina", "sloupec", 12 and 9 read "hrdina: sloupec 12 mimo 0 až 9".
inline constexpr const char* kBadCell = GAME_TEXT("%1: %2 %3 mimo 0 až %4");
inline constexpr const char* kBadStep = GAME_TEXT("%1: krok %2 je delší než políčko");
inline constexpr const char* kTooFar = GAME_TEXT("%1: stojí dál než políčko od svého políčka");
// The 200 repeats kMapNameMax, which Format does not fill in, so the two have to be changed
// together. It counts bytes of Windows-1250.
inline constexpr const char* kBadNameLength = GAME_TEXT("délka jména mapy %1 je větší než 200");
// Row comes before column, as in kHeroOffBoard and kEditorCursor. Tiles are one array stored row
// by row, so both numbers have to be worked out from the index.
inline constexpr const char* kBadTile =
    GAME_TEXT("políčko na řádku %1, ve sloupci %2 má dlaždici %3");
inline constexpr const char* kBadAlive = GAME_TEXT("hrdina: příznak života %1");
// -1 is inside the permitted range, so a check that refused every negative count would contradict
// this text. The same lower limit stands in kBadLevel.
inline constexpr const char* kBadLives = GAME_TEXT("hrdina: počet životů %1 mimo -1 až 4");
inline constexpr const char* kBadScore = GAME_TEXT("hrdina: skóre %1 mimo 0 až %2");
inline constexpr const char* kBadLevel = GAME_TEXT("kolo %1 mimo -1 až %2");
inline constexpr const char* kHeroOffBoard =
    GAME_TEXT("živý hrdina stojí mimo hrací plochu (řádek %1, sloupec %2)");

// The map editor.
inline constexpr const char* kMenuEditor = GAME_TEXT("&Editor map...");
inline constexpr const char* kMenuReplay = GAME_TEXT("Přehrát &záznam...");
// Watching a replay in the game's window.
inline constexpr const char* kReplayFilter = GAME_TEXT("Záznamy her (*.replay)");
// The type of a folder in the file dialogs.
inline constexpr const char* kFileFolder = GAME_TEXT("Složka");
inline constexpr const char* kReplayRefused = GAME_TEXT("Záznam %1 nelze přehrát: %2");
inline constexpr const char* kReplayStopped = GAME_TEXT("Záznam se dál přehrát nedá: %1");
// The name of the replay goes when it plays: the line then says where it is and how to move on.
inline constexpr const char* kReplayPlaying = GAME_TEXT(
    "Záznam %1 · %2 · mezerník pauza, PgDn další hra, End konec, Shift+→ +10 s, Esc zpět");
inline constexpr const char* kReplayPaused =
    GAME_TEXT("Záznam %1 · %2 · pozastaven · → krok, S uložit hru, Esc zpět");
inline constexpr const char* kReplayEnded =
    GAME_TEXT("Záznam %1 skončil · %2 · S uložit hru, Esc zpět do hry");
// One game of a replay saved as a replay of its own.
inline constexpr const char* kNoSuchGame = GAME_TEXT("záznam nemá hru %1");
inline constexpr const char* kNoGamesMarked =
    GAME_TEXT("záznam neoznačuje, kde začínají jeho hry (je ze starší verze)");
inline constexpr const char* kGameNotAlone =
    GAME_TEXT("hra %1 navazuje na stav z předchozí hry a sama by se nepřehrála stejně");
inline constexpr const char* kGameNotSaved = GAME_TEXT("Hru nelze uložit jako záznam: %1");
inline constexpr const char* kGameSaveTitle = GAME_TEXT("Uložit záznam této hry");
inline constexpr const char* kGameSaved = GAME_TEXT("Hra %1 uložena jako záznam %2");
inline constexpr const char* kTablePlay = GAME_TEXT("&Přehrát");
inline constexpr const char* kEditorTitle = GAME_TEXT("Editor map – %1");
inline constexpr const char* kEditorUntitled = GAME_TEXT("nová mapa");
inline constexpr const char* kEditorModifiedMark = GAME_TEXT("*");
inline constexpr const char* kEditorMenuFile = GAME_TEXT("&Soubor");
inline constexpr const char* kEditorNew = GAME_TEXT("&Nová");
inline constexpr const char* kEditorOpen = GAME_TEXT("&Otevřít...");
inline constexpr const char* kEditorSave = GAME_TEXT("&Uložit");
inline constexpr const char* kEditorSaveAs = GAME_TEXT("Uložit &jako...");
inline constexpr const char* kEditorPlay = GAME_TEXT("&Hrát");
inline constexpr const char* kEditorClose = GAME_TEXT("&Zavřít");
inline constexpr const char* kEditorMenuEdit = GAME_TEXT("Úp&ravy");
inline constexpr const char* kEditorUndo = GAME_TEXT("&Zpět");
inline constexpr const char* kEditorRedo = GAME_TEXT("Z&novu");
inline constexpr const char* kEditorMenuSymmetry = GAME_TEXT("S&ymetrie");
inline constexpr const char* kEditorMirrorLeftRight = GAME_TEXT("Zrcadlit &vlevo – vpravo");
inline constexpr const char* kEditorMirrorTopBottom = GAME_TEXT("Zrcadlit &nahoře – dole");
inline constexpr const char* kEditorTools = GAME_TEXT("Nástroje");
inline constexpr const char* kEditorProblems = GAME_TEXT("Problémy mapy");
inline constexpr const char* kEditorNoProblems = GAME_TEXT("Mapa je v pořádku.");
inline constexpr const char* kEditorHelp = GAME_TEXT(
    "Levé tlačítko kreslí nástrojem, pravé podlahou. Psaním znaků mapy se kreslí na "
    "kurzor, šipky jím pohybují, Backspace maže.");
inline constexpr const char* kEditorCursor = GAME_TEXT("Řádek %1, sloupec %2");
// The tools, by their map character.
inline constexpr const char* kToolDot = GAME_TEXT("tečka");
inline constexpr const char* kToolFloor = GAME_TEXT("prázdná podlaha");
inline constexpr const char* kToolHero = GAME_TEXT("start hrdiny");
inline constexpr const char* kToolRobot = GAME_TEXT("start robota");
inline constexpr const char* kToolInvisibleWall = GAME_TEXT("neviditelná zeď");
inline constexpr const char* kToolWall = GAME_TEXT("zeď %1");
// How the mouse paints with the tool.
inline constexpr const char* kShapePen = GAME_TEXT("Pero");
inline constexpr const char* kShapeRectangle = GAME_TEXT("Obdélník");
inline constexpr const char* kShapeFill = GAME_TEXT("Výplň");
// The rules, shown live.
inline constexpr const char* kProblemAt = GAME_TEXT("Řádek %2, sloupec %3: %1");
inline constexpr const char* kProblemNoHeroStart = GAME_TEXT("Chybí start hrdiny (P).");
inline constexpr const char* kProblemSecondHeroStart =
    GAME_TEXT("Další start hrdiny (P): hra použije poslední.");
inline constexpr const char* kProblemFifthRobot =
    GAME_TEXT("Pátý robot (R): mapu s více než čtyřmi roboty hra nenačte.");
inline constexpr const char* kProblemFewRobots = GAME_TEXT(
    "Varování: robotů (R) je %1 ze čtyř. Ostatní začnou tam, kde začínali naposledy; dokud je "
    "žádná mapa nepostavila, stojí v levém horním rohu.");
inline constexpr const char* kProblemUnreachable = GAME_TEXT("Tečky nedosažitelné ze startu: %1.");
inline constexpr const char* kProblemBoxedRobot =
    GAME_TEXT("Robot (R) nemůže opustit své políčko.");
// Files.
inline constexpr const char* kEditorAskSave = GAME_TEXT("Mapa %1 má neuložené změny. Uložit je?");
inline constexpr const char* kEditorSaveButton = GAME_TEXT("Uložit");
inline constexpr const char* kEditorDiscardButton = GAME_TEXT("Neukládat");
inline constexpr const char* kEditorCancelButton = GAME_TEXT("Zrušit");
inline constexpr const char* kEditorSavedWithProblems =
    GAME_TEXT("Mapa je uložena, ale má problémy (%1):\n%2");
inline constexpr const char* kEditorLoadedDamaged =
    GAME_TEXT("Mapu hra nenačte, znaky jsou ukázány, kam až sahají: %1");
inline constexpr const char* kEditorSaved = GAME_TEXT("Uloženo: %1");
inline constexpr const char* kEditorEmptyFile =
    GAME_TEXT("Soubor %1 je prázdný: mapa v něm začíná jako nová.");

// The player's own keys (Nastavení → Klávesy).
inline constexpr const char* kMenuKeys = GAME_TEXT("&Klávesy...");
inline constexpr const char* kKeysTitle = GAME_TEXT("Klávesy");
inline constexpr const char* kKeysHint =
    GAME_TEXT("Klepněte na klávesu a stiskněte tu, kterou chcete místo ní.");
inline constexpr const char* kKeysListening = GAME_TEXT("Stiskněte klávesu...");
inline constexpr const char* kKeysArrows = GAME_TEXT("Š&ipky");
inline constexpr const char* kKeysWasd = GAME_TEXT("&WASD");
inline constexpr const char* kControlUp = GAME_TEXT("Nahoru");
inline constexpr const char* kControlDown = GAME_TEXT("Dolů");
inline constexpr const char* kControlLeft = GAME_TEXT("Doleva");
inline constexpr const char* kControlRight = GAME_TEXT("Doprava");
inline constexpr const char* kControlPause = GAME_TEXT("Pauza");
inline constexpr const char* kControlNewGame = GAME_TEXT("Nová hra");
// %1 is the key and %2 the control that holds it, named by a text such as kControlUp: W and
// "Nahoru" give "Klávesu W už má Nahoru."
inline constexpr const char* kKeyTaken = GAME_TEXT("Klávesu %1 už má %2.");
// Format copies values unchanged, so a menu text passed as %2 would show its "&" between the
// quotation marks unless the mark is taken out first.
inline constexpr const char* kKeyOfMenu =
    GAME_TEXT("Klávesa %1 patří položce menu „%2“, hra ji potřebuje.");
inline constexpr const char* kKeyNotAlone = GAME_TEXT("Klávesu %1 nelze použít samotnou.");
// The window's own short cuts that no control may take.
inline constexpr const char* kMenuHelp = GAME_TEXT("&Nápověda");
inline constexpr const char* kMenuMute = GAME_TEXT("&Ztlumit");

// The help (Info → Nápověda, F1).
inline constexpr const char* kHelpTitle = GAME_TEXT("Nápověda");
inline constexpr const char* kHelpKeyboard = GAME_TEXT("Klávesnice");
inline constexpr const char* kHelpClick = GAME_TEXT("klik na plochu");
inline constexpr const char* kHelpPadTitle = GAME_TEXT("Ovladač");
inline constexpr const char* kHelpPad = GAME_TEXT(
    "Kříž a levá páčka řídí jako šipky, Start je pauza a pokračování, Back dvakrát "
    "do dvou sekund začne novou hru, A odpoví na zprávu.");
inline constexpr const char* kHelpRulesTitle = GAME_TEXT("Pravidla");
inline constexpr const char* kHelpRules = GAME_TEXT(
    "Proveďte hltavce bludištěm a sežerte všechny tečky, každá je bod. Čtyři roboti vás honí "
    "a jejich dotek stojí život; životů je pět. Po poslední tečce přijde další kolo. Na začátku "
    "kola hra chvíli čeká, stisk směru ji spustí hned. Nejlepší skóre se zapíší do tabulky; "
    "hra z otevřené mapy nebo nahraná hra se nezapisuje.");
inline constexpr const char* kHelpFilesTitle = GAME_TEXT("Soubory");
inline constexpr const char* kHelpFileTable = GAME_TEXT("Tabulka rekordů");
inline constexpr const char* kHelpFileSaves = GAME_TEXT("Uložené hry");
inline constexpr const char* kHelpFileMaps = GAME_TEXT("Mapy kol");
inline constexpr const char* kHelpFileReplays = GAME_TEXT("Záznamy her");
inline constexpr const char* kHelpFileSettings = GAME_TEXT("Nastavení");
// The help's keys, by where the window takes them.
inline constexpr const char* kHelpKeysPlay = GAME_TEXT("Při hře");
inline constexpr const char* kHelpKeysReplay = GAME_TEXT("Při sledování záznamu");
inline constexpr const char* kHelpKeysFullScreen = GAME_TEXT("Na celé obrazovce");
inline constexpr const char* kHelpKeysEditor = GAME_TEXT("V editoru map");
inline constexpr const char* kHelpReplayPause = GAME_TEXT("Pauza a dál");
inline constexpr const char* kHelpReplayStep = GAME_TEXT("Krok");
inline constexpr const char* kHelpReplaySpeed = GAME_TEXT("Rychlost ½×, 1×, 2×, 4×");
inline constexpr const char* kHelpReplayNextGame = GAME_TEXT("Další hra");
inline constexpr const char* kHelpReplayAhead = GAME_TEXT("O 10 s dál");
inline constexpr const char* kHelpReplayEnd = GAME_TEXT("Na konec");
inline constexpr const char* kHelpReplaySaveGame = GAME_TEXT("Uložit tuto hru jako záznam");
inline constexpr const char* kHelpReplayLeave = GAME_TEXT("Zpět do hry");
inline constexpr const char* kHelpLeaveFullScreen = GAME_TEXT("Zpět do okna");
inline constexpr const char* kHelpMenuBar = GAME_TEXT("Nabídka");
inline constexpr const char* kHelpEditorCursor = GAME_TEXT("Pohyb kurzoru");
inline constexpr const char* kHelpEditorErase = GAME_TEXT("Smazat políčko před kurzorem");
inline constexpr const char* kHelpEditorDraw = GAME_TEXT("Kreslit na kurzor");
inline constexpr const char* kHelpEditorMapCharacter = GAME_TEXT("znak mapy");
inline constexpr const char* kHelpKeysOr = GAME_TEXT("%1 nebo %2");

// The volume (Nastavení → Hlasitost), of the wave sounds and the speaker's tones alike.
inline constexpr const char* kMenuVolume = GAME_TEXT("&Hlasitost");
// The last "%" has no digit after it, so Format copies it as an ordinary character: 50 gives "50
// %". The same holds for kVolumeSet.
inline constexpr const char* kMenuVolumeStep = GAME_TEXT("%1 %");
inline constexpr const char* kVolumeSet = GAME_TEXT("Hlasitost %1 %");
// M is fixed in the wording, unlike the pause key, which kStatePaused takes as a value. Another
// key for muting would need a new text.
inline constexpr const char* kVolumeMuted = GAME_TEXT("Ztlumeno: M zvuk vrátí");

// The page's own controls, around the game's: its bar, its files and its replays.
inline constexpr const char* kPageFiles = GAME_TEXT("&Soubory");
inline constexpr const char* kPageReplays = GAME_TEXT("&Záznamy");
// Said by the language switch, which shows the other language by its own name.
inline constexpr const char* kPageToEnglish = GAME_TEXT("Přepnout do angličtiny");
inline constexpr const char* kPageToCzech = GAME_TEXT("Přepnout do češtiny");
inline constexpr const char* kPageHelp = GAME_TEXT("Nápověda (F1)");
inline constexpr const char* kPageDownloadTable = GAME_TEXT("Stáhnout tabulku (HiScore.dat)");
inline constexpr const char* kPageDownloadSaves = GAME_TEXT("Stáhnout uložené hry (saves.sav)");
inline constexpr const char* kPageLoadTable = GAME_TEXT("Nahrát tabulku…");
inline constexpr const char* kPageLoadSaves = GAME_TEXT("Nahrát uložené hry…");
inline constexpr const char* kPageNothingYet =
    GAME_TEXT("Soubor %1 zatím není: hra ho ještě nezapsala.");
inline constexpr const char* kPageLoaded = GAME_TEXT("Nahráno: %1.");
// Why a file the player loads is refused; %1 is its name.
inline constexpr const char* kPageEmpty = GAME_TEXT("Soubor %1 je prázdný.");
inline constexpr const char* kPageTooLarge = GAME_TEXT("Soubor %1 je příliš velký.");
inline constexpr const char* kPageNotScores =
    GAME_TEXT("Soubor %1 není tabulka nejlepších: %2. místo nemá číslo skóre.");
inline constexpr const char* kPageNotSaves =
    GAME_TEXT("Soubor %1 není soubor uložených her: jeho délka není celý počet her.");
inline constexpr const char* kPageDamagedSlot = GAME_TEXT("V souboru %1 je hra %2 poškozená: %3");
inline constexpr const char* kPageUnchanged = GAME_TEXT("Nic se nezměnilo.");
inline constexpr const char* kPageNotKept =
    GAME_TEXT("Prohlížeč nic neuchová: tabulka a uložené hry zmizí se stránkou.");
inline constexpr const char* kPageChooseMap = GAME_TEXT("Vybrat mapu…");
inline constexpr const char* kPageCancel = GAME_TEXT("Storno");
inline constexpr const char* kPageCannotStart = GAME_TEXT("Hru nelze spustit.");
inline constexpr const char* kPageEnded = GAME_TEXT("Konec.");
inline constexpr const char* kPageEndedHow =
    GAME_TEXT("Hra skončila. Hrát znovu: tlačítko níže, Enter nebo F2 (stránka se načte znovu).");
inline constexpr const char* kPagePlayAgain = GAME_TEXT("Hrát znovu");
inline constexpr const char* kPageTouchTitle = GAME_TEXT("Dotyk");
inline constexpr const char* kPageTouchHelp = GAME_TEXT(
    "Tah prstem kdekoli po stránce řídí jako šipky (jeden tah může zatočit i víckrát), "
    "klepnutí na plochu je pauza a pokračování. Tlačítka pod plochou začnou novou hru a dají "
    "pauzu.");
inline constexpr const char* kPageNoReplays =
    GAME_TEXT("Zatím žádný záznam: každá hra se tu zaznamená.");
inline constexpr const char* kPageScore = GAME_TEXT("skóre %1");
inline constexpr const char* kPageDownload = GAME_TEXT("Stáhnout");
inline constexpr const char* kPageWatchFile = GAME_TEXT("Přehrát záznam z disku…");
inline constexpr const char* kPageClose = GAME_TEXT("Zavřít");
// The buttons of the bar over a replay watched: a speed, a jump ahead.
inline constexpr const char* kPageSpeed = GAME_TEXT("%1×");
inline constexpr const char* kPageAhead = GAME_TEXT("+10 s");
inline constexpr const char* kPageDownloadGame = GAME_TEXT("Stáhnout tuto hru");
// The world table: what became of the last finished game sent there.
inline constexpr const char* kWorldWaiting = GAME_TEXT("Světová tabulka: hra čeká na odeslání");
inline constexpr const char* kWorldChecking =
    GAME_TEXT("Odesláno do světové tabulky, čeká na ověření");
inline constexpr const char* kWorldRanked = GAME_TEXT("Odesláno do světové tabulky: %1 z %2");
inline constexpr const char* kWorldRefused = GAME_TEXT("Světová tabulka hru odmítla: %1");
// Info → the world table.
inline constexpr const char* kMenuWorldTable = GAME_TEXT("&Světová tabulka...");
inline constexpr const char* kWorldTableTitle = GAME_TEXT("Světová tabulka");
inline constexpr const char* kWorldRankColumn = GAME_TEXT("Pořadí");
inline constexpr const char* kWorldNameColumn = GAME_TEXT("Jméno");
inline constexpr const char* kWorldScoreColumn = GAME_TEXT("Body");
inline constexpr const char* kWorldPrevious = GAME_TEXT("&Předchozí");
inline constexpr const char* kWorldNext = GAME_TEXT("&Další");
inline constexpr const char* kWorldWatch = GAME_TEXT("Pře&hrát");
inline constexpr const char* kWorldDownload = GAME_TEXT("&Stáhnout záznam");
inline constexpr const char* kWorldPage = GAME_TEXT("Místa %1–%2 z %3");
inline constexpr const char* kWorldOwnPlace = GAME_TEXT("vaše místo: %1.");
inline constexpr const char* kWorldUnreachable = GAME_TEXT("Světová tabulka neodpovídá.");
// The boards to choose from: every game, or the games of the map being played.
inline constexpr const char* kWorldMainBoard = GAME_TEXT("Hlavní tabulka");
inline constexpr const char* kWorldMapBoard = GAME_TEXT("Hraná mapa");
// Asked once, the first time a game ends with a world table set.
inline constexpr const char* kWorldAsk =
    GAME_TEXT("Posílat vaše hry do světové tabulky? Posílá se jen záznam hry a jméno.");
inline constexpr const char* kWorldAskName =
    GAME_TEXT("Jméno ve světové tabulce (nejvýš 8 znaků):");
// Settings → the world table: taking part changed later.
inline constexpr const char* kMenuWorldSettings = GAME_TEXT("Světová &tabulka...");
inline constexpr const char* kWorldSendGames = GAME_TEXT("&Posílat mé hry do světové tabulky");
inline constexpr const char* kWorldNameField = GAME_TEXT("&Jméno (nejvýš 8 znaků):");
inline constexpr const char* kWorldUrlField = GAME_TEXT("&Adresa serveru:");
inline constexpr const char* kWorldOwnCode = GAME_TEXT("Váš kód pro obnovení:");
inline constexpr const char* kWorldOtherCode = GAME_TEXT("&Kód z jiné instalace:");
inline constexpr const char* kWorldBadCode =
    GAME_TEXT("Tento kód není kód pro obnovení: zkontrolujte každou skupinu.");

// The world table on the page.
inline constexpr const char* kPageWorld = GAME_TEXT("Svět");
inline constexpr const char* kPageWorldName = GAME_TEXT("Jméno:");
inline constexpr const char* kPageWorldYes = GAME_TEXT("Posílat");
inline constexpr const char* kPageWorldNo = GAME_TEXT("Neposílat");
inline constexpr const char* kPageWorldSending = GAME_TEXT("Posílat mé hry pod jménem:");
inline constexpr const char* kPageWorldMain = GAME_TEXT("Hlavní tabulka");
inline constexpr const char* kPageWorldMap = GAME_TEXT("Tabulka této mapy");
inline constexpr const char* kPageWorldEarlier = GAME_TEXT("Předchozí");
inline constexpr const char* kPageWorldLater = GAME_TEXT("Další");
inline constexpr const char* kPageWorldYours = GAME_TEXT("Vaše místo: %1 z %2");
inline constexpr const char* kPageWorldEmpty = GAME_TEXT("Tabulka je zatím prázdná.");
inline constexpr const char* kPageWorldNoKey =
    GAME_TEXT("Tento prohlížeč neumí hry podepsat (Ed25519): zůstávají jen zde.");
// The page's world table settings: the key's recovery code shown and taken.
inline constexpr const char* kPageWorldTake = GAME_TEXT("Převzít kód");
inline constexpr const char* kPageWorldTaken =
    GAME_TEXT("Kód převzat: tato stránka teď posílá hry jako hráč tohoto kódu.");
inline constexpr const char* kPageWorldOldKey = GAME_TEXT(
    "Klíč této stránky vznikl dřív, než šlo klíč ukázat jako kód: hry dál posílá, ale kód "
    "nemá. Kód z jiné instalace ho nahradí.");
inline constexpr const char* kPageCopyLink = GAME_TEXT("Kopírovat odkaz");
inline constexpr const char* kPageLinkCopied = GAME_TEXT("Odkaz na záznam je ve schránce.");
inline constexpr const char* kPageLinkShown = GAME_TEXT("Odkaz na záznam:");
inline constexpr const char* kPageLinkBroken = GAME_TEXT("Odkaz nenese čitelný záznam.");

}  // namespace texts

// The text with %1 … %9 replaced by the values, in order; a value is not
// searched for placeholders again.
std::string Format(const char* text, const std::vector<std::string>& values);
