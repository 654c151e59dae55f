// The page: with ?script=NAME the runner on virtual time, for tests; else the
// game on a canvas, on the page's clock, steered by the keyboard, its windows
// the page's dialogs, its table and saves kept by the browser.
'use strict';

const params = new URLSearchParams(location.search);
const scriptMode = params.has('script');
// Scripts take the runner's language rule: Czech unless told.
const language = scriptMode ? (params.get('lang') === 'en' ? 'en' : 'cs') : chooseLanguage(params);
document.documentElement.lang = language;
const kWidth = 600;
const kHeight = 440;

// Emscripten's program (hltavec.js) takes this object as its Module; the
// game's side calls the hltavec... members (web/PageSession.cpp).
var Module = {
  onRuntimeInitialized() {
    if (scriptMode) runScript(params.get('script'));
    else play();
  },
  hltavecOpenWindow(window) {
    Dialogs.show(window, (lines) => game.answer(lines), language);
  },
  hltavecAwaitAnswer(resolve) {
    game.awaitAnswer(resolve);
  },
  hltavecSound(name) {
    Sound.wave(name);
  },
  hltavecBeep(frequency, milliseconds) {
    Sound.tone(frequency, milliseconds);
  },
  hltavecFileWritten() {
    PlayerFiles.sync().catch(() => {});
  },
  hltavecReplayWritten() {
    Replays.written();
  },
};

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

async function runScript(name) {
  let text;
  try {
    const response = await fetch(name);
    if (!response.ok) throw new Error(response.statusText);
    text = await response.text();
  } catch (error) {
    window.hltavecResult = {exit: 2, dumps: [], shots: {}, stderr: `cannot read script "${name}"\n`};
    return;
  }
  // A test's hook: it may change the page's copy of the game folder first.
  if (window.hltavecPrepare) window.hltavecPrepare(Module.FS);
  Module.FS.writeFile('/tmp/page.script', text);
  const answer = JSON.parse(
      Module.ccall('hltavec_run_script', 'string', ['string', 'string'],
                   ['/tmp/page.script', params.get('lang') === 'en' ? 'en' : params.has('lang') ? 'cs' : '']));
  const shots = {};
  for (const file of answer.shots) {
    const path = file.startsWith('/') ? file : '/game/' + file;
    // A shot the script never reached (a refused line before it) is absent.
    if (!Module.FS.analyzePath(path).exists) continue;
    shots[file] = 'data:image/png;base64,' + base64(Module.FS.readFile(path));
  }
  window.hltavecResult = {exit: answer.exit, dumps: answer.dumps, shots, stderr: answer.stderr};
}

// A call that never waits for the player, made at once even while another
// waits in a window (ccall would take it for the waiting call's end then).
function callNow(name, returnType = 'number', args = []) {
  const copies = args.map((arg) => {
    if (typeof arg !== 'string') return arg;
    const size = Module.lengthBytesUTF8(arg) + 1;
    const copy = Module._malloc(size);
    Module.stringToUTF8(arg, copy, size);
    return copy;
  });
  try {
    const answer = Module['_' + name](...copies);
    return returnType === 'string' ? Module.UTF8ToString(answer) : answer;
  } finally {
    copies.forEach((copy, i) => typeof args[i] === 'string' && Module._free(copy));
  }
}

// The game's calls, one at a time in order. A call may stop in a window of
// the game (Asyncify): the page runs on, and the window waits for answers,
// "tick" as the page's clock moves, script lines for what the player did.
const game = {
  queue: Promise.resolve(),
  waiting: null,
  answers: [],
  ticking: false,
  running: true,

  stale: true,  // the picture may differ from the one shown
  changed: () => {},  // the page's look at the game, wanted now

  call(name, types = [], args = []) {
    const done = this.queue.then(
        () => Module.ccall(name, 'number', types, args, {async: true}));
    this.queue = done.catch(() => {});
    // A call that ends may have changed what the game looks like; the clock's
    // own ticks are counted by hltavec_changes.
    done.finally(() => {
      if (name !== 'hltavec_tick') this.stale = true;
      this.changed();
    }).catch(() => {});
    return done;
  },
  awaitAnswer(resolve) {
    if (this.answers.length) {
      resolve(this.answers.shift());
      return;
    }
    this.waiting = resolve;
    // Once the game has left its call, which stopped here.
    queueMicrotask(() => this.changed());
  },
  answer(text) {
    if (text !== 'tick') {
      this.stale = true;
      queueMicrotask(() => this.changed());
    }
    const waiting = this.waiting;
    this.waiting = null;
    if (waiting) waiting(text);
    else this.answers.push(text);
  },
  tick() {
    if (this.waiting) {
      this.answer('tick');
    } else if (!this.ticking) {
      this.ticking = true;
      this.call('hltavec_tick').then((running) => {
        this.ticking = false;
        this.running = running !== 0;
      });
    }
  },
};

// The largest whole factor that fits the window under the bar; ?zoom=N forces N.
function zoom() {
  const forced = parseInt(params.get('zoom'), 10);
  if (forced > 0) return forced;
  const room = innerHeight - document.getElementById('bar').offsetHeight;
  return Math.max(1, Math.floor(Math.min(innerWidth / kWidth, room / kHeight)));
}

function fitCanvas(canvas) {
  const factor = zoom();
  canvas.style.width = `${kWidth * factor}px`;
  canvas.style.height = `${kHeight * factor}px`;
}

function say(text) {
  Dialogs.show({kind: 'Message', title: 'Hltavec', text, ok: 'OK'}, () => {}, language);
}

const kProblems = ['', 'empty', 'tooLarge', 'notScores', 'notSaves', 'damagedSlot'];

// The bar above the canvas: the kept files and the language.
function buildBar() {
  const files = document.getElementById('files');
  files.textContent = pageText(language, 'files');
  const menu = document.getElementById('files-menu');
  const item = (key, action) => {
    const button = document.createElement('button');
    button.textContent = pageText(language, key);
    button.id = key;
    button.addEventListener('click', () => {
      button.blur();
      menu.hidden = true;
      if (!Dialogs.isOpen()) action();
    });
    menu.appendChild(button);
  };
  for (const kind of ['table', 'saves']) {
    item(kind === 'table' ? 'downloadTable' : 'downloadSaves', () => {
      if (!PlayerFiles.download(kind)) say(pageText(language, 'nothingYet', kKeptFiles[kind]));
    });
  }
  for (const kind of ['table', 'saves']) {
    const chooser = document.getElementById(`upload-${kind}`);
    chooser.addEventListener('change', async () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (!file) return;
      const problem = await PlayerFiles.upload(kind, file);
      if (problem) {
        const why = pageText(language, kProblems[problem.problem], file.name, problem.place,
                             problem.why);
        say(`${why} ${pageText(language, 'unchanged')}`);
        return;
      }
      callNow('hltavec_file_loaded', 'number', [kind]);
      game.stale = true;
      say(pageText(language, 'loaded', file.name));
    });
    item(kind === 'table' ? 'loadTable' : 'loadSaves', () => chooser.click());
  }
  files.addEventListener('click', () => {
    menu.hidden = !menu.hidden;
  });
  const replays = document.getElementById('replays');
  replays.textContent = pageText(language, 'replays');
  replays.addEventListener('click', () => {
    replays.blur();
    if (!Dialogs.isOpen() && !Replays.watching) Replays.show();
  });
  Replays.buildBar();
  const other = language === 'cs' ? 'en' : 'cs';
  const switcher = document.getElementById('language');
  switcher.textContent = pageText(language, 'otherLanguage');
  switcher.addEventListener('click', () => {
    rememberLanguage(other);
    const next = new URLSearchParams(location.search);
    next.delete('lang');
    location.search = next.toString();
  });
}

// The browser keeps these: reload, full screen, its tools.
const kBrowserKeys = new Set(['F5', 'F11', 'F12']);

async function play() {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d');
  buildBar();
  fitCanvas(canvas);
  addEventListener('resize', () => fitCanvas(canvas));

  await PlayerFiles.load(Module.FS);
  window.hltavecState = () => JSON.parse(callNow('hltavec_dump', 'string'));
  // A test's hook: a runner's script line in the running game.
  window.hltavecLine = (line) => game.call('hltavec_line', ['string', 'number'], [line, 1]);
  window.hltavecFiles = PlayerFiles;
  window.hltavecReplays = Replays;

  // The picture is looked at again only when the game may look different: a
  // clock event, an input, or a call of the game's that ended (a window's
  // answer, a menu item); only what changed is drawn and handed to the canvas.
  let shown = -1;
  // The game's own bytes seen as the canvas's; made again when the program's
  // memory grows, which replaces the buffer under them.
  let picture = null;
  function draw() {
    const changes = Module._hltavec_changes();
    if (!game.stale && changes === shown) return;
    shown = changes;
    game.stale = false;
    const address = Module._hltavec_frame();
    if (!address) return;
    const [bytes, count] = new Int32Array(Module.HEAPU8.buffer, address, 2);
    if (!picture || picture.data.buffer !== Module.HEAPU8.buffer || picture.data.byteOffset !== bytes)
      picture = new ImageData(
          new Uint8ClampedArray(Module.HEAPU8.buffer, bytes, kWidth * kHeight * 4), kWidth, kHeight);
    const areas = new Int32Array(Module.HEAPU8.buffer, address + 8, 4 * count);
    for (let i = 0; i < areas.length; i += 4)
      context.putImageData(picture, 0, 0, areas[i], areas[i + 1], areas[i + 2], areas[i + 3]);
  }

  addEventListener('keydown', () => Sound.start(), true);
  addEventListener('pointerdown', () => Sound.start(), true);
  window.hltavecSounds = Sound;
  addEventListener('keydown', (event) => {
    if (kBrowserKeys.has(event.key)) return;
    if (Replays.watching && !Dialogs.isOpen()) {
      // The replay's keys; the game waits for the player's return.
      if (event.target.closest && event.target.closest('#bar, #watch-bar')) return;
      event.preventDefault();
      Replays.key(event);
      return;
    }
    if (Dialogs.isOpen()) {
      // The open window keeps the keyboard.
      Dialogs.open[Dialogs.open.length - 1].focus();
      return;
    }
    if (MenuBar.isOpen()) {
      if (MenuBar.key(event)) event.preventDefault();
      return;
    }
    if (MenuBar.opener(event)) {
      event.preventDefault();
      return;
    }
    if (event.target.closest && event.target.closest('#bar')) return;
    event.preventDefault();
    const shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    game.call('hltavec_key', ['number', 'number'], [event.keyCode, shift]);
  });

  const left = () => Replays.watching || game.call('hltavec_left');
  // What the replay has gained is kept before the page may go.
  document.addEventListener('visibilitychange',
                            () => document.hidden && (left(), PlayerFiles.sync().catch(() => {})));
  addEventListener('blur', left);

  if ((await game.call('hltavec_start', ['string'], [language])) !== 0) {
    document.getElementById('message').textContent = pageText(language, 'cannotStart');
    return;
  }
  if (!PlayerFiles.kept) document.getElementById('message').textContent = pageText(language, 'notKept');
  Replays.written();
  // The game waits while a replay plays: its menus with it.
  MenuBar.build(document.getElementById('bar'), document.getElementById('files'),
                (name) => Replays.watching ||
                    game.call('hltavec_line', ['string', 'number'], [`menu ${name}`, 0]));
  MenuBar.onClose = () => canvas.focus();
  // The touch buttons say what the menu's items say, the pause's as it turns.
  const touchCaptions = () => {
    const items = JSON.parse(callNow('hltavec_menu', 'string'));
    for (const [id, item] of [['touch-new', 'Nov1'], ['touch-pause', 'Pause1']])
      document.getElementById(id).textContent =
          items.find((i) => i.name === item).caption.replace('&', '');
  };
  touchCaptions();
  startTouch(canvas, (key) => {
    if (Dialogs.isOpen() || MenuBar.isOpen() || Replays.watching) return;
    game.call('hltavec_key', ['number', 'number'], [key, 0]).then(touchCaptions);
  });

  const pad = (name) => {
    Sound.start();
    if (MenuBar.isOpen() || Replays.watching) return;
    if (Dialogs.isOpen()) {
      if (name === 'A' && Dialogs.top().answerWithA) Dialogs.top().answerWithA();
      return;
    }
    game.call('hltavec_line', ['string', 'number'], [`pad ${name}`, 0]);
  };
  addEventListener('gamepaddisconnected',
                   (event) => Pads.gone(event.gamepad.index, () => game.call('hltavec_pad_gone')));

  // The page looks at the game only when it may have changed: when a call of
  // the game's ends, when the game's clock falls due, and every animation
  // frame's time while one of the game's windows waits on the page's clock or
  // a controller is there to be read. In between the page sleeps, as the
  // window does; a look now and then catches anything else.
  const kFrame = 16;
  const kIdle = 250;
  let next = null;
  function look() {
    draw();
    clearTimeout(next);
    // Once the player has quit the page rests, but for a replay they watch.
    if (!game.running && !Replays.watching) {
      document.getElementById('message').textContent = pageText(language, 'ended');
      return;
    }
    const due = Module._hltavec_until_clock();
    const soon = game.waiting || Replays.watching || Pads.connected();
    next = setTimeout(frame, soon ? kFrame : due < 0 ? kIdle : Math.min(due, kIdle));
  }
  game.changed = look;
  addEventListener('gamepadconnected', look);

  function frame() {
    Pads.poll(pad);
    if (Replays.watching) Replays.pump();
    else game.tick();
    look();
    // Milliseconds from navigation to the first picture, for measuring.
    if (!window.hltavecFrames) window.hltavecFirstFrame = performance.now();
    window.hltavecFrames = (window.hltavecFrames || 0) + 1;
  }
  frame();
  canvas.focus();
}
