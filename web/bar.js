// The page's own controls on the bar and in its menus: Files, Replays, the
// language switch, the help, full screen and the volume; and the notice that
// the game has ended.
import {Dialogs} from './dialogs.js';
import {game} from './game.js';
import {Ghost} from './ghost.js';
import {Line} from './line.js';
import {MenuBar} from './menu.js';
import {callNow} from './program.js';
import {holdGame, Replays} from './replays.js';
import {Sound} from './sound.js';
import {kKeptFiles, PlayerFiles} from './store.js';
import {language, pageText, rememberLanguage, speak} from './texts.js';
import {WorldWindow} from './world.js';
import {WorldKeyWindow} from './worldkey.js';

const byId = (id) => document.getElementById(id);
const focusBoard = () => byId('game').focus();

// What hltavec_check_upload's problems say, by their number.
const kProblems = ['', 'empty', 'tooLarge', 'notScores', 'notSaves', 'damagedSlot'];

// The Files menu's items, in the language now.
function filesItems() {
  const items = [];
  const item = (name, action) => items.push({name, parent: 'Files', kind: 'own', caption: pageText(name), action});
  for (const kind of ['table', 'saves']) {
    item(kind === 'table' ? 'downloadTable' : 'downloadSaves', () => {
      if (!PlayerFiles.download(kind)) Dialogs.say(pageText('nothingYet', kKeptFiles[kind]));
    });
  }
  for (const kind of ['table', 'saves'])
    item(kind === 'table' ? 'loadTable' : 'loadSaves', () => byId(`upload-${kind}`).click());
  return items;
}

// The page's own words on the bar, in the language now.
function barCaptions() {
  MenuBar.caption(byId('files'), pageText('files'));
  MenuBar.caption(byId('replays'), pageText('replays'));
  MenuBar.caption(byId('world'), pageText('world'));
  const switcher = byId('language');
  MenuBar.caption(switcher, pageText('otherLanguage'));
  switcher.title = pageText('otherLanguageLabel');
  switcher.lang = pageText('otherLanguageCode');
  byId('help').textContent = '?';
  for (const [id, key] of [['help', 'help'], ['fullscreen', 'fullScreen']]) {
    const button = byId(id);
    button.title = pageText(key);
    button.setAttribute('aria-label', pageText(key));
  }
  MenuBar.own = filesItems();
}

// A file the player loads in place of the table or the saved games.
async function loadFile(kind, file) {
  const problem = await PlayerFiles.upload(kind, file);
  if (problem) {
    const why = pageText(kProblems[problem.problem], file.name, problem.place, problem.why);
    Dialogs.say(`${why} ${pageText('unchanged')}`);
    return;
  }
  callNow('hltavec_file_loaded', 'number', [kind]);
  game.stale = true;
  Dialogs.say(pageText('loaded', file.name));
}

// The bar's buttons that are no menu's title, and the loads of Files.
export function buildBar() {
  barCaptions();
  for (const kind of ['table', 'saves']) {
    const chooser = byId(`upload-${kind}`);
    chooser.addEventListener('change', () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (file) loadFile(kind, file);
    });
  }
  byId('replays').addEventListener('click', () => {
    if (!Dialogs.isOpen() && !Replays.watching) Replays.show();
  });
  byId('world').addEventListener('click', () => {
    if (!Dialogs.isOpen() && !Replays.watching) {
      WorldWindow.show((bytes, name) => Replays.watch(bytes, name), (bytes, name) => PlayerFiles.save(bytes, name));
    }
  });
  Replays.buildBar();
  byId('language').addEventListener('click', () => {
    switchLanguage(pageText('otherLanguageCode'));
    focusBoard();
  });
  byId('help').addEventListener('click', showHelp);
  byId('fullscreen').addEventListener('click', () => {
    toggleFullScreen();
    focusBoard();
  });
}

// The page in another language, the game going on as it was.
function switchLanguage(next) {
  if (next === language) return;
  rememberLanguage(next);
  // A reload keeps it, whatever the address said.
  const address = new URL(location.href);
  if (address.searchParams.has('lang')) {
    address.searchParams.set('lang', next);
    history.replaceState(history.state, '', address);
  }
  speak(next);
  barCaptions();
  MenuBar.refresh();
  for (const button of byId('watch-bar').querySelectorAll('button')) button.remove();
  byId('world').addEventListener('click', () => {
    if (!Dialogs.isOpen() && !Replays.watching) {
      WorldWindow.show((bytes, name) => Replays.watch(bytes, name), (bytes, name) => PlayerFiles.save(bytes, name));
    }
  });
  Replays.buildBar();
  if (Replays.watching) Replays.showState();
  game.captionsChanged();
  game.stale = true;
  game.changed();
}

function toggleFullScreen() {
  const done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
  if (done) done.catch(() => {});
}

// F1, Info → Help, the bar's "?": the keys, the touch, the controller, the rules.
export function showHelp() {
  if (Dialogs.isOpen() || Replays.watching) return;
  const help = JSON.parse(callNow('hltavec_help', 'string'));
  holdGame(true);
  Dialogs.show({kind: 'Help', ...help}, () => holdGame(false));
}

// The volume set, and the line says so, as the window's does.
export function setVolume(volume, muted) {
  Sound.setVolume(volume, muted);
  const said = MenuBar.items.find((i) => i.name === (muted ? 'Mute' : `Volume${volume}`));
  if (said) Line.tell(said.confirm);
}

// The page's own items of the game's menus: run here, not by the game.
export function act(item) {
  if (item.kind === 'fullscreen') toggleFullScreen();
  else if (item.kind === 'language') switchLanguage(item.value);
  else if (item.kind === 'help') showHelp();
  else if (item.kind === 'volume') setVolume(item.value, false);
  else if (item.kind === 'mute') setVolume(Sound.volume, !Sound.muted);
  else if (item.kind === 'ghost') Ghost.set(!Ghost.on);
  else if (item.kind === 'world' && !Dialogs.isOpen()) WorldKeyWindow.show();
}

// Whether the page's item is checked; undefined: as the game says.
export function checked(item) {
  if (item.kind === 'fullscreen') return Boolean(document.fullscreenElement);
  if (item.kind === 'volume') return item.value === Sound.volume;
  if (item.kind === 'mute') return Sound.muted;
  if (item.kind === 'ghost') return Ghost.on;
  return undefined;
}

// Quit ends the game as in the window; the page says how to play again. The
// notice is no window of the game's: the bar's Replays still lists and plays.
export function showEnded() {
  Line.stand(pageText('ended'));
  if (byId('ended')) return;
  MenuBar.close(0, true);
  const {box, body} = Dialogs.frame('Ended', pageText('title'), {id: 'ended', role: 'alertdialog'});
  body.appendChild(Dialogs.element('p', '', pageText('endedHow')));
  box.appendChild(body);
  const buttons = Dialogs.element('div', 'buttons');
  const again = Dialogs.element('button', '', pageText('playAgain'));
  again.id = 'play-again';
  again.addEventListener('click', () => location.reload());
  buttons.appendChild(again);
  box.appendChild(buttons);
  // Under any window: the Replays list opened meanwhile stays on top.
  byId('windows').prepend(box);
  if (!Dialogs.isOpen()) again.focus();
}
