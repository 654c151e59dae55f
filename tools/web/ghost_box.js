// Where the page draws a ghost: the pixels where its picture differs from the
// game's shot composed afresh (never with a ghost), as their bounding box and
// the game time it was looked at; null where none differs.
'use strict';

const kWidth = 600;
const kHeight = 440;

const ghostBox = (page) => page.evaluate((width, height) => {
  const frame = new Int32Array(Module.HEAPU8.buffer, Module._hltavec_frame(), 2);
  const bytes = new Uint8Array(Module.HEAPU8.buffer, frame[0], width * height * 4).slice();
  const words = new Uint32Array(Module.HEAPU8.buffer, Module._hltavec_shot(), width * height);
  let left = width, top = height, right = -1, bottom = -1;
  for (let i = 0; i < width * height; ++i) {
    const w = words[i];
    if (bytes[4 * i] === ((w >>> 16) & 255) && bytes[4 * i + 1] === ((w >>> 8) & 255) && bytes[4 * i + 2] === (w & 255))
      continue;
    const x = i % width, y = Math.floor(i / width);
    left = Math.min(left, x), right = Math.max(right, x);
    top = Math.min(top, y), bottom = Math.max(bottom, y);
  }
  return right < 0 ? null : {left, top, right, bottom, time: window.hltavecState().time};
}, kWidth, kHeight);

module.exports = {ghostBox};
