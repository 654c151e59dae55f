// The page: with ?script=NAME the runner on virtual time, for tests; else the
// game on a canvas, on the page's clock, steered by the keyboard, a finger or
// a controller, its windows the page's dialogs, its table and saves kept by
// the browser. Here the parts are put together and the one loop runs: read
// the controllers, let the game (or the replay watched) catch up with the
// clock, draw what changed, sleep until the game's clock falls due.
import './offline.js';

import {params, scriptMode} from './address.js';
import {act, buildBar, checked, showEnded} from './bar.js';
import {fitCanvas, painter} from './board.js';
import {Dialogs} from './dialogs.js';
import {game} from './game.js';
import {Pads} from './gamepad.js';
import {Ghost} from './ghost.js';
import {kKey} from './keycodes.js';
import {listenToKeys} from './keys.js';
import {Line} from './line.js';
import {MenuBar} from './menu.js';
import {callNow, host, Module} from './program.js';
import {holdGame, Replays} from './replays.js';
import {runScript} from './script.js';
import {Sound} from './sound.js';
import {kReplaysFolder, PlayerFiles} from './store.js';
import {language, pageText, speak} from './texts.js';
import {isTouchScreen, startTouch} from './touch.js';
import {World} from './world.js';

const byId = (id) => document.getElementById(id);

// The tests' hooks into the page.
window.hltavecFiles = PlayerFiles;
window.hltavecReplays = Replays;
window.hltavecSounds = Sound;
window.hltavecWorld = World;
window.hltavecGhost = Ghost;

Object.assign(host, {
  started: () => (scriptMode ? runScript(params.get('script')) : play()),
  openWindow: (window) => Dialogs.show(
      window, (lines) => game.answer(lines),
      (replay) => Replays.watch(Module.FS.readFile(`${kReplaysFolder}/${replay.file}`), replay.file, replay.game)),
  awaitAnswer: (resolve) => game.awaitAnswer(resolve),
  sound: (name) => Sound.wave(name),
  beep: (frequency, milliseconds) => Sound.tone(frequency, milliseconds),
  fileWritten: () => PlayerFiles.sync().catch(() => {}),
  replayWritten: () => Replays.written(),
  gameOver: (replay) => World.gameOver(replay).catch((error) => console.error('the world table:', error)),
});

// The board fitted, now and whenever the room for it changes (a turn, full
// screen, the browser's own bars, the bar of a replay), before the next picture.
function fitBoard(canvas) {
  const fit = () => fitCanvas(canvas);
  fit();
  new ResizeObserver(fit).observe(byId('stage'));
  addEventListener('resize', fit);
  return fit;
}

// The menus of the game's bar and the page's own; the game holds while one is open.
function buildMenus(canvas) {
  // The game waits while a replay plays: its menus with it.
  MenuBar.build(byId('bar'), (name) => Replays.watching || game.line(`menu ${name}`), act, checked);
  MenuBar.onOpen = () => holdGame(true);
  MenuBar.onClose = (focus) => {
    holdGame(false);
    (focus || canvas).focus();
  };
  Dialogs.onAllClosed = () => MenuBar.isOpen() || canvas.focus();
  // The touch buttons say what the menu's items say, the pause's as it turns;
  // the first time what the bar has just read.
  const caption = (items) => {
    for (const [id, item] of [['touch-new', 'Nov1'], ['touch-pause', 'Pause1']])
      byId(id).textContent = items.find((i) => i.name === item).caption.replace('&', '');
  };
  game.captionsChanged = () => caption(JSON.parse(callNow('hltavec_menu', 'string')));
  caption(MenuBar.items);
}

// A finger on the page and the controllers: inputs of the game's, but while
// a window, a menu or a replay has them.
function listenToTouchAndPads(canvas, fit) {
  const quiet = () => Dialogs.isOpen() || MenuBar.isOpen() || Replays.watching;
  startTouch(
      canvas,
      (key) => {
        if (!game.running && key === kKey.f2) location.reload();
        if (quiet()) return;
        game.call('hltavec_key', ['number', 'number'], [key, 0]).then(game.captionsChanged);
      },
      (...at) => {
        if (quiet()) return;
        game.call('hltavec_click', ['number', 'number', 'number', 'number'], at).then(game.captionsChanged);
      },
      fit);
  addEventListener(
      'gamepaddisconnected',
      (event) => Pads.gone(event.gamepad.index, (index) => game.call('hltavec_pad_gone', ['number'], [index])));
}

// A controller's button: the front end decides where it goes, given what
// stands over the game.
const kOverNothing = 0, kOverMessage = 1, kOverOther = 2;
const kGoesToGame = 0, kAnswersMessage = 1;
function pad(name) {
  Sound.start();
  if (Replays.watching) return;
  const top = Dialogs.isOpen() ? Dialogs.top() : null;
  const over = top && top.answerWithA ? kOverMessage : top || MenuBar.isOpen() ? kOverOther : kOverNothing;
  const goes = callNow('hltavec_pad_goes', 'number', [name, over]);
  if (goes === kAnswersMessage) top.answerWithA();
  else if (goes === kGoesToGame) game.call('hltavec_pad', ['string'], [name]);
}

// The loop. The page looks at the game only when it may have changed: when a
// call of the game's ends (an input's among them), when the game's clock falls
// due, and every animation frame's time while one of the game's windows waits
// on the page's clock or a controller is there to be read. In between the page
// sleeps, as the window does; a look now and then catches anything else.
const kFrame = 16;
const kIdle = 250;

function loop(draw) {
  let next = null;
  function look() {
    draw();
    clearTimeout(next);
    // Once the player has quit the page rests, but for a replay they watch.
    if (!game.running && !Replays.watching) {
      showEnded();
      return;
    }
    const due = Module._hltavec_until_clock();
    const soon = game.waiting || Replays.watching || Pads.connected() || Ghost.on;
    next = setTimeout(frame, soon ? kFrame : due < 0 ? kIdle : Math.min(due, kIdle));
  }
  function frame() {
    Pads.poll(pad);
    if (Replays.watching) Replays.pump();
    else game.tick();
    look();
    // Milliseconds from navigation to the first picture, for measuring.
    if (!window.hltavecFrames) {
      window.hltavecFirstFrame = performance.now();
      document.body.classList.add('drawn');
    }
    window.hltavecFrames = (window.hltavecFrames || 0) + 1;
  }
  game.changed = look;
  addEventListener('gamepadconnected', look);
  frame();
}

// The board is fitted while the program still comes: the layout that asks
// for is done then, not on the way to the first picture. Its captions, which
// come with the program, may change the bar's height: the observer fits the
// board again before that is painted.
let fit = null;
if (!scriptMode) {
  if (isTouchScreen()) byId('touch').hidden = false;
  fit = fitBoard(byId('game'));
}

async function play() {
  // The browser's store reads while the page builds its bar.
  const stored = PlayerFiles.load(Module.FS);
  const canvas = byId('game');
  Sound.recall();
  Ghost.recall();
  // The bar and the touch buttons complete before the first picture, the
  // game's words and the page's in the page's language.
  speak(language);
  buildBar();
  buildMenus(canvas);

  window.hltavecState = () => JSON.parse(callNow('hltavec_dump', 'string'));
  // A test's hook: a runner's script line in the running game.
  window.hltavecLine = (line) => game.line(line, 1);

  addEventListener('keydown', () => Sound.start(), true);
  addEventListener('pointerdown', () => Sound.start(), true);
  listenToKeys(canvas);
  const left = () => Replays.watching || game.call('hltavec_left');
  // What the replay has gained is kept before the page may go.
  document.addEventListener('visibilitychange', () => document.hidden && (left(), PlayerFiles.sync().catch(() => {})));
  addEventListener('blur', left);

  await stored;
  if ((await game.call('hltavec_start', ['string'], [language])) !== 0) {
    Line.stand(pageText('cannotStart'));
    return;
  }
  if (!PlayerFiles.kept) Line.stand(pageText('notKept'));
  listenToTouchAndPads(canvas, fit);
  // The replay begins once the first picture is shown (a hidden page draws
  // none), before any other call of the game's.
  game.after(new Promise((resolve) => {
    requestAnimationFrame(() => setTimeout(resolve));
    setTimeout(resolve, 100);
  }));
  game.call('hltavec_record').then(() => {
    Replays.written();
    game.captionsChanged();
  });
  loop(painter(canvas));
  canvas.focus();
  World.start().catch((error) => console.error('the world table:', error));
  Replays.watchLinked();
}
