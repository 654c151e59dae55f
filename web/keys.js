// The keyboard: the page's keys (the bar's, the menus', Tab round the page,
// F1, M) are taken here, the replay's go to the replay, and every other key
// goes to the game as it is, for its front end to decide.
import {setVolume, showHelp} from './bar.js';
import {Dialogs} from './dialogs.js';
import {game} from './game.js';
import {MenuBar} from './menu.js';
import {shiftState} from './program.js';
import {Replays} from './replays.js';
import {Sound} from './sound.js';

// The browser keeps these: reload, full screen, its tools.
const kBrowserKeys = new Set(['F5', 'F11', 'F12']);
const kF1 = 'F1';
// The board, which has the keyboard when nothing else has it.
let canvas = null;

// Tab and Shift+Tab go round the bar's controls, the board and the touch
// buttons, and come back to the board.
function cycleFocus(step) {
  const order = [
    ...MenuBar.controls(), canvas,
    ...Array.from(document.querySelectorAll('#touch button')).filter((b) => b.offsetParent)
  ];
  const at = order.indexOf(document.activeElement);
  const next = at < 0 ? (step > 0 ? 0 : order.length - 1) : (at + step + order.length) % order.length;
  order[next].focus();
}

const inside = (event, selector) => event.target.closest && event.target.closest(selector);

// A key the page itself takes; true when it did.
function pageKey(event) {
  if (MenuBar.isOpen()) {
    if (MenuBar.key(event)) event.preventDefault();
    return true;
  }
  if (MenuBar.opener(event)) {
    event.preventDefault();
    return true;
  }
  if (event.key === 'Tab') {
    event.preventDefault();
    cycleFocus(event.shiftKey ? -1 : 1);
    return true;
  }
  const onBar = inside(event, '#bar > button');
  if (onBar) {
    if (MenuBar.barKey(event, onBar)) {
      event.preventDefault();
      return true;
    }
    if (event.key === 'Escape') {
      canvas.focus();
      return true;
    }
  }
  const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
  if (event.key === kF1 || (plain && event.key.toLowerCase() === 'm')) {
    event.preventDefault();
    if (event.key === kF1) showHelp();
    else setVolume(Sound.volume, !Sound.muted);
    return true;
  }
  // The touch buttons take Enter and Space as buttons do.
  return Boolean(inside(event, '#touch') && (event.key === 'Enter' || event.key === ' '));
}

function onKey(event) {
  if (kBrowserKeys.has(event.key)) return;
  if (Replays.watching && !Dialogs.isOpen()) {
    // The replay's keys; the game waits for the player's return.
    if (inside(event, '#bar, #watch-bar')) return;
    event.preventDefault();
    Replays.key(event);
    return;
  }
  if (Dialogs.isOpen()) {
    // The open window keeps the keyboard.
    Dialogs.top().focus();
    return;
  }
  if (!game.running) {
    // The game has ended: Enter or F2 plays again; Tab still goes round the page.
    if (event.key === 'Enter' || event.key === 'F2') location.reload();
    return;
  }
  if (pageKey(event)) return;
  event.preventDefault();
  game.call('hltavec_key', ['number', 'number'], [event.keyCode, shiftState(event)]);
}

export function listenToKeys(board) {
  canvas = board;
  let altAlone = false;
  addEventListener('keyup', (event) => {
    // Alt pressed and let go alone puts the keyboard on the bar.
    if (event.key !== 'Alt' || !altAlone) return;
    altAlone = false;
    if (Dialogs.isOpen() || Replays.watching || !game.running) return;
    event.preventDefault();
    if (MenuBar.isOpen()) MenuBar.close();
    else MenuBar.controls()[0].focus();
  });
  addEventListener('keydown', (event) => {
    altAlone = event.key === 'Alt' && !event.repeat;
  });
  addEventListener('keydown', onKey);
}
