// The board: the canvas fitted to the room it has, and the game's picture
// handed to it, only the areas that changed.
import {params} from './address.js';
import {game} from './game.js';
import {Ghost} from './ghost.js';
import {Module} from './program.js';

export const kWidth = 600;
export const kHeight = 440;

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

export function fitCanvas(canvas) {
  document.body.classList.toggle('wide', innerWidth > innerHeight);
  const stage = document.getElementById('stage').getBoundingClientRect();
  const ratio = devicePixelRatio || 1;
  const scale = boardScale(stage.width, stage.height, ratio);
  // Whole pixels of the screen, so that the browser scales once, onto them.
  canvas.style.width = `${Math.floor(kWidth * scale) / ratio}px`;
  canvas.style.height = `${Math.floor(kHeight * scale) / ratio}px`;
  window.hltavecScale = scale;
}

// The picture is looked at again only when the game may look different: a
// clock event, an input, or a call of the game's that ended (a window's
// answer, a menu item); only what changed is drawn and handed to the canvas.
export function painter(canvas) {
  const context = canvas.getContext('2d');
  let shown = -1;
  // The game's own bytes seen as the canvas's; made again when the program's
  // memory grows, which replaces the buffer under them.
  let picture = null;
  return function draw() {
    const changes = Module._hltavec_changes();
    // A ghost walks on between the game's changes.
    if (!game.stale && changes === shown && !Ghost.on) return;
    shown = changes;
    game.stale = false;
    const address = Module._hltavec_frame();
    if (!address) return;
    const [bytes, count] = new Int32Array(Module.HEAPU8.buffer, address, 2);
    if (!picture || picture.data.buffer !== Module.HEAPU8.buffer || picture.data.byteOffset !== bytes)
      picture =
          new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, bytes, kWidth * kHeight * 4), kWidth, kHeight);
    const areas = new Int32Array(Module.HEAPU8.buffer, address + 8, 4 * count);
    for (let i = 0; i < areas.length; i += 4)
      context.putImageData(picture, 0, 0, areas[i], areas[i + 1], areas[i + 2], areas[i + 3]);
  };
}
