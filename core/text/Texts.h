#pragma once

#include <initializer_list>
#include <string>

// Every text the player sees, in one table, in Czech (UTF-8). A "%1" … "%9"
// stands for a value filled in by Format. The window and the runner show these
// and nothing else, so that a translation has one place to start from.
namespace texts {

// The main window and its menu; "&" marks a menu item's access key.
inline constexpr const char* kTitle = "Hltavec";
inline constexpr const char* kMenuGame = "&Hra";
inline constexpr const char* kMenuNew = "&Nová";
inline constexpr const char* kMenuPause = "&Pause";
inline constexpr const char* kMenuResume = "&Pokracovat";
inline constexpr const char* kMenuOpen = "&Otevřít...";
inline constexpr const char* kMenuSave = "&Uložit";
inline constexpr const char* kMenuLoad = "N&ačíst";
inline constexpr const char* kMenuSlot = "Hra &%1";
inline constexpr const char* kMenuQuit = "&Konec";
inline constexpr const char* kMenuSettings = "&Nastavení";
inline constexpr const char* kMenuSound = "&Zvuk";
inline constexpr const char* kMenuSoundNone = "žádný";
inline constexpr const char* kMenuSoundSpeaker = "PC-speaker";
inline constexpr const char* kMenuSoundWave = "Sound Blaster";
inline constexpr const char* kMenuZoom = "&Velikost";
inline constexpr const char* kMenuZoomFactor = "&%1×";
inline constexpr const char* kMenuZoomIn = "Z&většit";
inline constexpr const char* kMenuZoomOut = "Z&menšit";
inline constexpr const char* kMenuFullScreen = "&Celá obrazovka";
inline constexpr const char* kMenuPauseOnLeave = "&Pauza při opuštění okna";
inline constexpr const char* kMenuInfo = "&Info";
inline constexpr const char* kMenuTable = "&Tabulka...";
inline constexpr const char* kMenuAbout = "&O aplikaci...";

// The status strip.
inline constexpr const char* kHolderLabel = ":->";
inline constexpr const char* kRecordLabel = "Rekord:";
inline constexpr const char* kPointsLabel = "Body:";

// The other windows.
inline constexpr const char* kTableTitle = "Tabulka nej...";
inline constexpr const char* kPlace = "%1.";
inline constexpr const char* kNameTitle = "Nový rekord";
inline constexpr const char* kNameLabel = "Vaše jméno:";
inline constexpr const char* kAboutVersion = "Hltavec 2.2";
inline constexpr const char* kAboutNotice = "Volně šiřitelná hra, © 2026";
inline constexpr const char* kAboutAuthors = "Tým Hltavce";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kMapFiles = "mapy";
inline constexpr const char* kAllFiles = "všechny soubory";

// Messages.
inline constexpr const char* kCursorMissing = "Nepodařilo se najít kurzor!";
inline constexpr const char* kMapMissing = "Mapa nenalezena!!!";
inline constexpr const char* kNoMoreLevels =
    "Další kola nebyla nalezena... hra proto bude pokračovat prvním kolem...";
inline constexpr const char* kTableUnreadable =
    "Nepovedlo se načíst soubor s nejlepšími výsledky!!";
inline constexpr const char* kTableUnwritable =
    "Nepovedlo se psát do souboru s nejlepšími výsledky!!";
inline constexpr const char* kSavesUnreadable = "Soubor nelze otevřít!";
inline constexpr const char* kSavedGameDamaged =
    "Uloženou hru nelze nahrát, záznam je poškozený: %1";
inline constexpr const char* kCannotStart = "Hltavec nelze spustit: %1";
inline constexpr const char* kStartFromFolder =
    "%1. Hra se spouští ze své složky (%2), nebo nainstalovaným příkazem hltavec.";

// The command line of the game's window.
inline constexpr const char* kUsage = "Použití: hltavec [volby]";
inline constexpr const char* kOptionsTitle = "Volby:";
inline constexpr const char* kOptionsAbout =
    "Bludišťová hra: sněz všechny tečky a vyhni se robotům.";
inline constexpr const char* kOptionZoom = "Velikost okna N× (1 až 4), jen pro toto spuštění.";
inline constexpr const char* kOptionFullScreen = "Hrát na celé obrazovce, jen pro toto spuštění.";
inline constexpr const char* kOptionHelp = "Vypíše tuto nápovědu.";
inline constexpr const char* kOptionEdit =
    "Otevře editor map na souboru MAPA (novou mapu, když soubor není).";
inline constexpr const char* kOptionEditValue = "MAPA";
inline constexpr const char* kBadZoom = "Neplatná velikost \"%1\": zadejte celé číslo 1 až 4.";
inline constexpr const char* kBadOption = "Neznámá volba: %1";
inline constexpr const char* kUnexpectedArgument = "Nečekaný argument: %1";
inline constexpr const char* kMissingValue = "Volba %1 potřebuje hodnotu.";
inline constexpr const char* kSeeHelp = "Seznam voleb vypíše: hltavec --help";

// Files.
inline constexpr const char* kCannotOpenFile = "Soubor %1 nelze otevřít";
inline constexpr const char* kCannotReadFile = "Soubor %1 nelze číst";
inline constexpr const char* kCannotWriteFile = "Do souboru %1 nelze zapsat (%2)";
inline constexpr const char* kFileReadOnly = "soubor je jen pro čtení";
inline constexpr const char* kFileNotCreated = "nelze jej vytvořit";
inline constexpr const char* kDiskFull = "disk je plný";
inline constexpr const char* kFileNotReplaced = "nelze jej nahradit";
inline constexpr const char* kPictureMissing = "Nelze otevřít soubor %1";
inline constexpr const char* kNotAPicture = "Soubor %1 není obrázek";

// Map files.
inline constexpr const char* kBadMap = "Chybná mapa %1: %2 na řádku %3, ve sloupci %4";
inline constexpr const char* kMapEnds = "konec souboru";
inline constexpr const char* kMapCharacter = "znak '%1'";
inline constexpr const char* kMapCode = "znak s kódem %1";
inline constexpr const char* kNoCell = "%1 není platné políčko";
inline constexpr const char* kFifthRobot = "pátý robot ('R')";
inline constexpr const char* kNoHeroStart = "chybí start hrdiny ('P')";

// Why a saved game is refused.
inline constexpr const char* kHero = "hrdina";
inline constexpr const char* kRobot = "robot %1";
inline constexpr const char* kColumn = "sloupec";
inline constexpr const char* kRow = "řádek";
inline constexpr const char* kStartColumn = "startovní sloupec";
inline constexpr const char* kStartRow = "startovní řádek";
inline constexpr const char* kBadPhase = "%1: fáze %2 mimo 1 až 4";
inline constexpr const char* kBadDirection = "%1: směr %2 mimo 1 až 4";
inline constexpr const char* kBadFrozen = "%1: příznak zmrazení %2";
inline constexpr const char* kBadCell = "%1: %2 %3 mimo 0 až %4";
inline constexpr const char* kBadStep = "%1: krok %2 je delší než políčko";
inline constexpr const char* kTooFar = "%1: stojí dál než políčko od svého políčka";
inline constexpr const char* kBadNameLength = "délka jména mapy %1 je větší než 200";
inline constexpr const char* kBadTile = "políčko na řádku %1, ve sloupci %2 má dlaždici %3";
inline constexpr const char* kBadAlive = "hrdina: příznak života %1";
inline constexpr const char* kBadLives = "hrdina: počet životů %1 mimo -1 až 4";
inline constexpr const char* kBadScore = "hrdina: skóre %1 mimo 0 až %2";
inline constexpr const char* kBadLevel = "kolo %1 mimo -1 až %2";
inline constexpr const char* kHeroOffBoard =
    "živý hrdina stojí mimo hrací plochu (řádek %1, sloupec %2)";

// The map editor.
inline constexpr const char* kMenuEditor = "&Editor map...";
inline constexpr const char* kEditorTitle = "Editor map – %1";
inline constexpr const char* kEditorUntitled = "nová mapa";
inline constexpr const char* kEditorModifiedMark = "*";
inline constexpr const char* kEditorMenuFile = "&Soubor";
inline constexpr const char* kEditorNew = "&Nová";
inline constexpr const char* kEditorOpen = "&Otevřít...";
inline constexpr const char* kEditorSave = "&Uložit";
inline constexpr const char* kEditorSaveAs = "Uložit &jako...";
inline constexpr const char* kEditorPlay = "&Hrát";
inline constexpr const char* kEditorClose = "&Zavřít";
inline constexpr const char* kEditorMenuEdit = "Úp&ravy";
inline constexpr const char* kEditorUndo = "&Zpět";
inline constexpr const char* kEditorRedo = "Z&novu";
inline constexpr const char* kEditorMenuSymmetry = "S&ymetrie";
inline constexpr const char* kEditorMirrorLeftRight = "Zrcadlit &vlevo – vpravo";
inline constexpr const char* kEditorMirrorTopBottom = "Zrcadlit &nahoře – dole";
inline constexpr const char* kEditorTools = "Nástroje";
inline constexpr const char* kEditorProblems = "Problémy mapy";
inline constexpr const char* kEditorNoProblems = "Mapa je v pořádku.";
inline constexpr const char* kEditorHelp =
    "Levé tlačítko kreslí nástrojem, pravé podlahou. Psaním znaků mapy se kreslí na "
    "kurzor, šipky jím pohybují, Backspace maže.";
inline constexpr const char* kEditorCursor = "Řádek %1, sloupec %2";
// The tools, by their map character.
inline constexpr const char* kToolDot = "tečka";
inline constexpr const char* kToolFloor = "prázdná podlaha";
inline constexpr const char* kToolHero = "start hrdiny";
inline constexpr const char* kToolRobot = "start robota";
inline constexpr const char* kToolInvisibleWall = "neviditelná zeď";
inline constexpr const char* kToolWall = "zeď %1";
// The rules, shown live.
inline constexpr const char* kProblemAt = "Řádek %2, sloupec %3: %1";
inline constexpr const char* kProblemNoHeroStart = "Chybí start hrdiny (P).";
inline constexpr const char* kProblemSecondHeroStart =
    "Další start hrdiny (P): hra použije poslední.";
inline constexpr const char* kProblemFifthRobot =
    "Pátý robot (R): mapu s více než čtyřmi roboty hra nenačte.";
inline constexpr const char* kProblemFewRobots =
    "Varování: robotů (R) je %1, hra jich potřebuje čtyři.";
inline constexpr const char* kProblemUnreachable = "Tečky nedosažitelné ze startu: %1.";
inline constexpr const char* kProblemBoxedRobot = "Robot (R) nemůže opustit své políčko.";
// Files.
inline constexpr const char* kEditorAskSave = "Mapa %1 má neuložené změny. Uložit je?";
inline constexpr const char* kEditorSaveButton = "Uložit";
inline constexpr const char* kEditorDiscardButton = "Neukládat";
inline constexpr const char* kEditorCancelButton = "Zrušit";
inline constexpr const char* kEditorSavedWithProblems =
    "Mapa je uložena, ale má problémy (%1):\n%2";
inline constexpr const char* kEditorLoadedDamaged =
    "Mapu hra nenačte, znaky jsou ukázány, kam až sahají: %1";
inline constexpr const char* kEditorSaved = "Uloženo: %1";

}  // namespace texts

// The text with %1 … %9 replaced by the values, in order.
std::string Format(const char* text, std::initializer_list<std::string> values);
