// The page's language and its own words. The language: ?lang=cs|en, else the
// one the player chose before, else the browser's first: Czech for a Czech or
// Slovak reader, English for others. The words come from the game's one table
// of texts (hltavec_page_texts), in the language set there last.
import {params, scriptMode} from './address.js';
import {callNow} from './program.js';

const kLanguageKey = 'hltavec.lang';
const kLanguages = ['cs', 'en'];

export function rememberLanguage(language) {
  try {
    localStorage.setItem(kLanguageKey, language);
  } catch (error) {
    // A browser that keeps nothing: the choice lasts for this page only.
  }
}

function chooseLanguage() {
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

// Scripts take the runner's language rule: Czech unless told.
export let language = scriptMode ? (params.get('lang') === 'en' ? 'en' : 'cs') : chooseLanguage();
document.documentElement.lang = language;

let words = {};

// The game and the page speak the language from now.
export function speak(next) {
  language = next;
  document.documentElement.lang = next;
  callNow('hltavec_language', 'number', [next]);
  words = JSON.parse(callNow('hltavec_page_texts', 'string'));
}

export function pageText(key, ...values) {
  return values.reduce((text, value, i) => text.split(`%${i + 1}`).join(value), words[key]);
}
