// The page: with ?script=NAME the runner on virtual time, for tests; else the
// game on a canvas, on the page's clock, steered by the keyboard.
'use strict';

const params = new URLSearchParams(location.search);
const language = params.get('lang') === 'en' ? 'en' : 'cs';
const kWidth = 600;
const kHeight = 440;

// Emscripten's program (hltavec.js) takes this object as its Module.
var Module = {
  onRuntimeInitialized() {
    if (params.has('script')) runScript(params.get('script'));
    else play();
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
                   ['/tmp/page.script', language]));
  const shots = {};
  for (const file of answer.shots) {
    const path = file.startsWith('/') ? file : '/game/' + file;
    // A shot the script never reached (a refused line before it) is absent.
    if (!Module.FS.analyzePath(path).exists) continue;
    shots[file] = 'data:image/png;base64,' + base64(Module.FS.readFile(path));
  }
  window.hltavecResult = {exit: answer.exit, dumps: answer.dumps, shots, stderr: answer.stderr};
}

// The largest whole factor that fits the window; ?zoom=N forces N.
function zoom() {
  const forced = parseInt(params.get('zoom'), 10);
  if (forced > 0) return forced;
  return Math.max(1, Math.floor(Math.min(innerWidth / kWidth, innerHeight / kHeight)));
}

function fitCanvas(canvas) {
  const factor = zoom();
  canvas.style.width = `${kWidth * factor}px`;
  canvas.style.height = `${kHeight * factor}px`;
}

// The browser keeps these: reload, full screen, its tools.
const kBrowserKeys = new Set(['F5', 'F11', 'F12']);

function play() {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d');
  const picture = context.createImageData(kWidth, kHeight);
  const pixels = new Uint32Array(picture.data.buffer);
  fitCanvas(canvas);
  addEventListener('resize', () => fitCanvas(canvas));

  const started = performance.now();
  const now = () => performance.now() - started;
  if (Module.ccall('hltavec_start', 'number', ['string'], [language]) !== 0) {
    document.getElementById('message').textContent = 'The game could not start.';
    return;
  }

  window.hltavecState = () => JSON.parse(Module.ccall('hltavec_dump', 'string', [], []));

  function draw() {
    const address = Module._hltavec_frame();
    const words = new Uint32Array(Module.HEAPU8.buffer, address, kWidth * kHeight);
    // 0xAARRGGBB words to the canvas's R, G, B, A bytes (little-endian words).
    for (let i = 0; i < words.length; ++i) {
      const w = words[i];
      pixels[i] = 0xff000000 | ((w & 0xff) << 16) | (w & 0xff00) | ((w >>> 16) & 0xff);
    }
    context.putImageData(picture, 0, 0);
  }

  addEventListener('keydown', (event) => {
    if (kBrowserKeys.has(event.key)) return;
    event.preventDefault();
    const shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    Module._hltavec_key(event.keyCode, shift, now());
  });

  const left = () => Module._hltavec_left(now());
  document.addEventListener('visibilitychange', () => document.hidden && left());
  addEventListener('blur', left);

  function frame() {
    const running = Module._hltavec_tick(now());
    draw();
    if (running) requestAnimationFrame(frame);
    else document.getElementById('message').textContent = 'Konec.';
    // Milliseconds from navigation to the first picture, for measuring.
    if (!window.hltavecFrames) window.hltavecFirstFrame = performance.now();
    window.hltavecFrames = (window.hltavecFrames || 0) + 1;
  }
  frame();
  canvas.focus();
}
