// Controllers through the browser's Gamepad API, by the window's rules: the
// d-pad or the first stick steers (a push counts once, a resting stick never
// steers), Start and Back as the game takes them, A answers a message as Enter
// does and nothing else in a window, and a controller pulled out in the middle
// of play pauses the game. A pad the browser knows ("standard" mapping) is read
// by its buttons' meaning; any other steers with its first stick only.
'use strict';

const kDeadZone = 12000 / 32767;
// The standard mapping's buttons, as the runner's pad lines name them.
const kPadButtons = [[12, 'UP'], [13, 'DOWN'], [14, 'LEFT'], [15, 'RIGHT'], [9, 'START'],
                     [8, 'BACK'], [0, 'A']];

function stickWay(x, y) {
  if (Math.abs(x) < kDeadZone && Math.abs(y) < kDeadZone) return null;
  if (Math.abs(x) >= Math.abs(y)) return x < 0 ? 'LEFT' : 'RIGHT';
  return y < 0 ? 'UP' : 'DOWN';
}

const Pads = {
  known: new Map(),  // index -> {buttons: Set of names held, stick}

  // Called each frame; press(NAME) takes a button as the runner's "pad NAME".
  poll(press) {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    for (const pad of pads) {
      if (!pad || !pad.connected) continue;
      const before = this.known.get(pad.index) || {buttons: new Set(), stick: null};
      const held = new Set();
      if (pad.mapping === 'standard')
        for (const [index, name] of kPadButtons)
          if (pad.buttons[index] && pad.buttons[index].pressed) held.add(name);
      for (const name of held) if (!before.buttons.has(name)) press(name);
      const stick = pad.axes.length >= 2 ? stickWay(pad.axes[0], pad.axes[1]) : null;
      if (stick && stick !== before.stick) press(stick);
      this.known.set(pad.index, {buttons: held, stick});
    }
  },

  // Whether a controller is there to be read.
  connected() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return pads.some((pad) => pad && pad.connected);
  },

  // A controller gone: forgotten; in the middle of play the game pauses.
  gone(index, pause) {
    if (this.known.delete(index)) pause();
  },
};
