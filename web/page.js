// The page: with ?script=NAME the runner on virtual time, for tests; else the
// game on a canvas, on the page's clock, steered by the keyboard, its windows
// the page's dialogs, its table and saves kept by the browser.
'use strict';

const params = new URLSearchParams(location.search);
const scriptMode = params.has('script');
// Scripts take the runner's language rule: Czech unless told.
let language = scriptMode ? (params.get('lang') === 'en' ? 'en' : 'cs') : chooseLanguage(params);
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
  // The program as the page's head began compiling it; compiled here where that failed.
  instantiateWasm(imports, receive) {
    (window.hltavecProgram || Promise.resolve(null))
        .then((program) => program || fetch('hltavec.wasm').then((r) => r.arrayBuffer()).then(WebAssembly.compile))
        .then((program) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program)))
        .catch((error) => console.error('the program cannot start:', error));
    return {};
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

// A key's modifiers as the game's keys take them: Shift 1, Alt 2, Ctrl 4.
function shiftState(event) {
  return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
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
  captionsChanged: () => {},  // the touch buttons say what the menu says now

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

// The board as large as the stage lets it be, counted in the screen's own
// pixels: a whole number of them to the game's pixel when that comes within a
// tenth of the largest fit (every pixel the same square, as crisp as can be),
// else the largest fit itself, scaled without smoothing, so that the game's
// pixels differ by one of the screen's at most. ?zoom=N forces N CSS pixels.
const kWholeEnough = 0.9;

function boardScale(width, height, ratio) {
  const forced = parseInt(params.get('zoom'), 10);
  if (forced > 0) return forced * ratio;
  const fits = Math.min(width * ratio / kWidth, height * ratio / kHeight);
  const whole = Math.floor(fits);
  return whole >= 1 && whole >= kWholeEnough * fits ? whole : fits;
}

function fitCanvas(canvas) {
  document.body.classList.toggle('wide', innerWidth > innerHeight);
  const stage = document.getElementById('stage').getBoundingClientRect();
  const ratio = devicePixelRatio || 1;
  const scale = boardScale(stage.width, stage.height, ratio);
  // Whole pixels of the screen, so that the browser scales once, onto them.
  canvas.style.width = `${Math.floor(kWidth * scale) / ratio}px`;
  canvas.style.height = `${Math.floor(kHeight * scale) / ratio}px`;
  window.hltavecScale = scale;
}

function say(text) {
  Dialogs.show({kind: 'Message', title: 'Hltavec', text, ok: 'OK'}, () => {}, language);
}

// The line under the board: a passing word (the volume set), else what stands.
const Line = {
  standing: '',
  timer: null,
  stand(text) {
    this.standing = text;
    if (!this.timer) document.getElementById('message').textContent = text;
  },
  tell(text) {
    clearTimeout(this.timer);
    document.getElementById('message').textContent = text;
    this.timer = setTimeout(() => {
      this.timer = null;
      document.getElementById('message').textContent = this.standing;
    }, 4000);
  },
};

// While a menu of the page, the Files menu or a list of its own is open the
// game holds, as while one of its windows is (the game's own rule).
function holdGame(held) {
  if (!Replays.watching) game.call('hltavec_hold', ['number'], [held ? 1 : 0]);
}

const kProblems = ['', 'empty', 'tooLarge', 'notScores', 'notSaves', 'damagedSlot'];

// The Files menu's items, in the language now.
function filesItems() {
  const items = [];
  const item = (name, action) =>
    items.push({name, parent: 'Files', kind: 'own', caption: pageText(language, name), action});
  for (const kind of ['table', 'saves']) {
    item(kind === 'table' ? 'downloadTable' : 'downloadSaves', () => {
      if (!PlayerFiles.download(kind)) say(pageText(language, 'nothingYet', kKeptFiles[kind]));
    });
  }
  for (const kind of ['table', 'saves'])
    item(kind === 'table' ? 'loadTable' : 'loadSaves', () => document.getElementById(`upload-${kind}`).click());
  return items;
}

// The page's own words on the bar, in the language now.
function barCaptions() {
  MenuBar.caption(document.getElementById('files'), pageText(language, 'files'));
  MenuBar.caption(document.getElementById('replays'), pageText(language, 'replays'));
  const switcher = document.getElementById('language');
  MenuBar.caption(switcher, pageText(language, 'otherLanguage'));
  switcher.title = pageText(language, 'otherLanguageLabel');
  switcher.lang = language === 'cs' ? 'en' : 'cs';
  document.getElementById('help').textContent = '?';
  for (const [id, key] of [['help', 'help'], ['fullscreen', 'fullScreen']]) {
    const button = document.getElementById(id);
    button.title = pageText(language, key);
    button.setAttribute('aria-label', pageText(language, key));
  }
  MenuBar.own = filesItems();
}

// The bar's buttons that are no menu's title, and the loads of Files.
function buildBar() {
  barCaptions();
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
  }
  const replays = document.getElementById('replays');
  replays.addEventListener('click', () => {
    if (!Dialogs.isOpen() && !Replays.watching) Replays.show();
  });
  Replays.buildBar();
  document.getElementById('language').addEventListener('click', () => {
    switchLanguage(language === 'cs' ? 'en' : 'cs');
    document.getElementById('game').focus();
  });
  document.getElementById('help').addEventListener('click', showHelp);
  document.getElementById('fullscreen').addEventListener('click', () => {
    toggleFullScreen();
    document.getElementById('game').focus();
  });
}

// The page in another language, the game going on as it was.
function switchLanguage(next) {
  if (next === language) return;
  language = next;
  rememberLanguage(next);
  document.documentElement.lang = next;
  // A reload keeps it, whatever the address said.
  const address = new URL(location.href);
  if (address.searchParams.has('lang')) {
    address.searchParams.set('lang', next);
    history.replaceState(history.state, '', address);
  }
  callNow('hltavec_language', 'number', [next]);
  barCaptions();
  MenuBar.refresh();
  const watchBar = document.getElementById('watch-bar');
  for (const button of watchBar.querySelectorAll('button')) button.remove();
  Replays.buildBar();
  if (Replays.watching) Replays.showState();
  game.captionsChanged();
  game.stale = true;
  game.changed();
}

function toggleFullScreen() {
  const done = document.fullscreenElement ? document.exitFullscreen()
                                          : document.documentElement.requestFullscreen();
  if (done) done.catch(() => {});
}

// F1, Info → Help, the bar's "?": the keys, the touch, the controller, the rules.
function showHelp() {
  if (Dialogs.isOpen() || Replays.watching) return;
  const help = JSON.parse(callNow('hltavec_help', 'string'));
  help.sections.splice(1, 0, {title: pageText(language, 'touchTitle'), text: pageText(language, 'touchHelp')});
  holdGame(true);
  Dialogs.show({kind: 'Help', title: help.title, sections: help.sections, ok: help.ok},
               () => holdGame(false), language);
}

// Quit ends the game as in the window; the page says how to play again. The
// notice is no window of the game's: the bar's Replays still lists and plays.
function showEnded() {
  Line.stand(pageText(language, 'ended'));
  if (document.getElementById('ended')) return;
  MenuBar.close(0, true);
  const box = Dialogs.element('div', 'window Ended');
  box.id = 'ended';
  box.setAttribute('role', 'alertdialog');
  box.appendChild(Dialogs.element('div', 'title', 'Hltavec'));
  const body = Dialogs.element('div', 'body');
  body.appendChild(Dialogs.element('p', '', pageText(language, 'endedHow')));
  box.appendChild(body);
  const buttons = Dialogs.element('div', 'buttons');
  const again = Dialogs.element('button', '', pageText(language, 'playAgain'));
  again.id = 'play-again';
  again.addEventListener('click', () => location.reload());
  buttons.appendChild(again);
  box.appendChild(buttons);
  // Under any window: the Replays list opened meanwhile stays on top.
  document.getElementById('windows').prepend(box);
  if (!Dialogs.isOpen()) again.focus();
}

// The browser keeps these: reload, full screen, its tools.
const kBrowserKeys = new Set(['F5', 'F11', 'F12']);
const kF1 = 'F1';

// Tab and Shift+Tab go round the bar's controls, the board and the touch
// buttons, and come back to the board.
function cycleFocus(canvas, step) {
  const order = [...MenuBar.controls(), canvas,
                 ...Array.from(document.querySelectorAll('#touch button')).filter((b) => b.offsetParent)];
  const at = order.indexOf(document.activeElement);
  const next = at < 0 ? (step > 0 ? 0 : order.length - 1) : (at + step + order.length) % order.length;
  order[next].focus();
}

async function play() {
  // The browser's store reads while the page builds its bar.
  const stored = PlayerFiles.load(Module.FS);
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d');
  Sound.recall();
  buildBar();
  if (isTouchScreen()) document.getElementById('touch').hidden = false;
  const fit = () => fitCanvas(canvas);
  fit();
  // Whatever changes the room for the board (a turn, full screen, the
  // browser's own bars, the bar of a replay) fits it again before the next
  // picture.
  new ResizeObserver(fit).observe(document.getElementById('stage'));
  addEventListener('resize', fit);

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

  // The page's own items: run here, not by the game.
  const act = (item) => {
    if (item.kind === 'fullscreen') toggleFullScreen();
    else if (item.kind === 'language') switchLanguage(item.value);
    else if (item.kind === 'help') showHelp();
    else if (item.kind === 'volume') setVolume(item.value, false);
    else if (item.kind === 'mute') setVolume(Sound.volume, !Sound.muted);
  };
  const checked = (item) => {
    if (item.kind === 'fullscreen') return Boolean(document.fullscreenElement);
    if (item.kind === 'volume') return item.value === Sound.volume;
    if (item.kind === 'mute') return Sound.muted;
    return undefined;
  };
  // The volume set, and the line says so, as the window's does.
  const setVolume = (volume, muted) => {
    Sound.setVolume(volume, muted);
    const said = MenuBar.items.find((i) => i.name === (muted ? 'Mute' : `Volume${volume}`));
    if (said) Line.tell(said.confirm);
  };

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
    if (!game.running) {
      // The game has ended: Enter or F2 plays again; Tab still goes round the page.
      if (event.key === 'Enter' || event.key === 'F2') location.reload();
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
    if (event.key === 'Tab') {
      event.preventDefault();
      cycleFocus(canvas, event.shiftKey ? -1 : 1);
      return;
    }
    const onBar = event.target.closest && event.target.closest('#bar > button');
    if (onBar) {
      if (MenuBar.barKey(event, onBar)) {
        event.preventDefault();
        return;
      }
      if (event.key === 'Escape') {
        canvas.focus();
        return;
      }
    }
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    if (event.key === kF1 || (plain && event.key.toLowerCase() === 'm')) {
      event.preventDefault();
      if (event.key === kF1) showHelp();
      else setVolume(Sound.volume, !Sound.muted);
      return;
    }
    // The touch buttons take Enter and Space as buttons do.
    if (event.target.closest && event.target.closest('#touch') && (event.key === 'Enter' || event.key === ' '))
      return;
    event.preventDefault();
    game.call('hltavec_key', ['number', 'number'], [event.keyCode, shiftState(event)]);
  });

  const left = () => Replays.watching || game.call('hltavec_left');
  // What the replay has gained is kept before the page may go.
  document.addEventListener('visibilitychange',
                            () => document.hidden && (left(), PlayerFiles.sync().catch(() => {})));
  addEventListener('blur', left);

  // The bar and the touch buttons complete before the first picture, the
  // game's own words in the page's language.
  callNow('hltavec_language', 'number', [language]);
  // The game waits while a replay plays: its menus with it.
  MenuBar.build(document.getElementById('bar'),
                (name) => Replays.watching ||
                    game.call('hltavec_line', ['string', 'number'], [`menu ${name}`, 0]),
                act, checked);
  MenuBar.onOpen = () => holdGame(true);
  MenuBar.onClose = (focus) => {
    holdGame(false);
    (focus || canvas).focus();
  };
  Dialogs.onAllClosed = () => MenuBar.isOpen() || canvas.focus();
  // The touch buttons say what the menu's items say, the pause's as it turns.
  game.captionsChanged = () => {
    const items = JSON.parse(callNow('hltavec_menu', 'string'));
    for (const [id, item] of [['touch-new', 'Nov1'], ['touch-pause', 'Pause1']])
      document.getElementById(id).textContent =
          items.find((i) => i.name === item).caption.replace('&', '');
  };
  game.captionsChanged();
  await stored;
  if ((await game.call('hltavec_start', ['string'], [language])) !== 0) {
    Line.stand(pageText(language, 'cannotStart'));
    return;
  }
  if (!PlayerFiles.kept) Line.stand(pageText(language, 'notKept'));
  Replays.written();
  game.captionsChanged();
  const quiet = () => Dialogs.isOpen() || MenuBar.isOpen() || Replays.watching;
  startTouch(canvas, (key) => {
    if (!game.running && key === kF2) location.reload();
    if (quiet()) return;
    game.call('hltavec_key', ['number', 'number'], [key, 0]).then(game.captionsChanged);
  }, (...at) => {
    if (quiet()) return;
    game.call('hltavec_click', ['number', 'number', 'number', 'number'], at).then(game.captionsChanged);
  }, fit);

  const pad = (name) => {
    Sound.start();
    if (MenuBar.isOpen() || Replays.watching) return;
    if (Dialogs.isOpen()) {
      if (name === 'A' && Dialogs.top().answerWithA) Dialogs.top().answerWithA();
      return;
    }
    game.call('hltavec_line', ['string', 'number'], [`pad ${name}`, 0]);
  };
  addEventListener('gamepaddisconnected', (event) => Pads.gone(
      event.gamepad.index, (index) => game.call('hltavec_pad_gone', ['number'], [index])));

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
      showEnded();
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
