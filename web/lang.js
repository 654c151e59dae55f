// The page's language: ?lang=cs|en, else the one the player chose before, else
// the browser's first: Czech for a Czech or Slovak reader, English for others.
'use strict';

const kLanguageKey = 'hltavec.lang';
const kLanguages = ['cs', 'en'];

function rememberLanguage(language) {
  try {
    localStorage.setItem(kLanguageKey, language);
  } catch (error) {
    // A browser that keeps nothing: the choice lasts for this page only.
  }
}

function chooseLanguage(params) {
  const asked = params.get('lang');
  if (kLanguages.includes(asked)) {
    rememberLanguage(asked);
    return asked;
  }
  let kept = null;
  try {
    kept = localStorage.getItem(kLanguageKey);
  } catch (error) {
  }
  if (kLanguages.includes(kept)) return kept;
  const first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  return /^(cs|sk)\b/i.test(first) ? 'cs' : 'en';
}

// The page's own words; the game's come from the game.
const kPageTexts = {
  cs: {
    otherLanguage: '&English',
    otherLanguageLabel: 'Přepnout do angličtiny',
    files: '&Soubory',
    downloadTable: 'Stáhnout tabulku (HiScore.dat)',
    downloadSaves: 'Stáhnout uložené hry (saves.sav)',
    loadTable: 'Nahrát tabulku…',
    loadSaves: 'Nahrát uložené hry…',
    nothingYet: 'Soubor %1 zatím není: hra ho ještě nezapsala.',
    loaded: 'Nahráno: %1.',
    empty: 'Soubor %1 je prázdný.',
    tooLarge: 'Soubor %1 je příliš velký.',
    notScores: 'Soubor %1 není tabulka nejlepších: %2. místo nemá číslo skóre.',
    notSaves: 'Soubor %1 není soubor uložených her: jeho délka není celý počet her.',
    damagedSlot: 'V souboru %1 je hra %2 poškozená: %3',
    unchanged: 'Nic se nezměnilo.',
    notKept: 'Prohlížeč nic neuchová: tabulka a uložené hry zmizí se stránkou.',
    chooseMap: 'Vybrat mapu…',
    cancel: 'Storno',
    cannotStart: 'Hru nelze spustit.',
    ended: 'Konec.',
    endedHow: 'Hra skončila. Hrát znovu: tlačítko níže, Enter nebo F2 (stránka se načte znovu).',
    playAgain: 'Hrát znovu',
    help: 'Nápověda (F1)',
    fullScreen: 'Celá obrazovka',
    touchTitle: 'Dotyk',
    touchHelp: 'Tah prstem kdekoli po stránce řídí jako šipky (jeden tah může zatočit i víckrát), '
        + 'klepnutí na plochu je pauza a pokračování. Tlačítka pod plochou začnou novou hru a dají pauzu.',
    replays: '&Záznamy',
    replaysTitle: 'Záznamy her',
    noReplays: 'Zatím žádný záznam: každá hra se tu zaznamená.',
    score: 'skóre %1',
    download: 'Stáhnout',
    watch: 'Přehrát',
    watchFile: 'Přehrát záznam z disku…',
    close: 'Zavřít',
    pause: 'Pauza',
    step: 'Krok',
    nextGame: 'Další hra',
    toEnd: 'Na konec',
    downloadGame: 'Stáhnout tuto hru',
    back: 'Zpět do hry',
  },
  en: {
    otherLanguage: '&Česky',
    otherLanguageLabel: 'Switch to Czech',
    files: '&Files',
    downloadTable: 'Download the table (HiScore.dat)',
    downloadSaves: 'Download the saved games (saves.sav)',
    loadTable: 'Load a table…',
    loadSaves: 'Load saved games…',
    nothingYet: 'There is no %1 yet: the game has not written it.',
    loaded: 'Loaded: %1.',
    empty: 'The file %1 is empty.',
    tooLarge: 'The file %1 is too large.',
    notScores: 'The file %1 is no high-score table: place %2 has no number for a score.',
    notSaves: 'The file %1 holds no saved games: its length is no whole number of games.',
    damagedSlot: 'In the file %1, game %2 is damaged: %3',
    unchanged: 'Nothing was changed.',
    notKept: 'The browser keeps nothing: the table and the saved games go with the page.',
    chooseMap: 'Choose a map…',
    cancel: 'Cancel',
    cannotStart: 'The game could not start.',
    ended: 'The end.',
    endedHow: 'The game has ended. To play again: the button below, Enter or F2 (the page loads again).',
    playAgain: 'Play again',
    help: 'Help (F1)',
    fullScreen: 'Full screen',
    touchTitle: 'Touch',
    touchHelp: 'A swipe anywhere on the page steers as the arrows do (one swipe can turn more than one '
        + 'corner); a tap on the board pauses and resumes. The buttons under the board start a new game '
        + 'and pause.',
    replays: '&Replays',
    replaysTitle: 'Replays of games',
    noReplays: 'No replay yet: every game played here is recorded.',
    score: 'score %1',
    download: 'Download',
    watch: 'Watch',
    watchFile: 'Watch a replay from my disk…',
    close: 'Close',
    pause: 'Pause',
    step: 'Step',
    nextGame: 'Next game',
    toEnd: 'To the end',
    downloadGame: 'Download this game',
    back: 'Back to the game',
  },
};

function pageText(language, key, ...values) {
  return values.reduce((text, value, i) => text.split(`%${i + 1}`).join(value),
                       kPageTexts[language][key]);
}
