// Controllers through the browser's Gamepad API, by the window's rules: the
// d-pad or the first stick steers, Start and Back as the game takes them, A
// answers a message as Enter does and nothing else in a window. The game's
// front end decides the stick's way (hltavec_stick) and what a controller
// pulled out does (hltavec_pad_gone). A pad the browser knows ("standard"
// mapping) is read by its buttons' meaning; any other steers with its first
// stick only.
import {callNow} from './program.js';

// The browser's axes go from -1 to 1, a controller's in the game to this.
const kStickFull = 32767;
// The standard mapping's buttons, as the runner's pad lines name them.
const kPadButtons = [[12, 'UP'], [13, 'DOWN'], [14, 'LEFT'], [15, 'RIGHT'], [9, 'START'], [8, 'BACK'], [0, 'A']];

export const Pads = {
  known: new Map(),  // index -> Set of the names of the buttons held

  // Called each frame; press(NAME) takes a button as the runner's "pad NAME".
  poll(press) {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    for (const pad of pads) {
      if (!pad || !pad.connected) continue;
      const before = this.known.get(pad.index) || new Set();
      const held = new Set();
      if (pad.mapping === 'standard')
        for (const [index, name] of kPadButtons)
          if (pad.buttons[index] && pad.buttons[index].pressed) held.add(name);
      for (const name of held)
        if (!before.has(name)) press(name);
      if (pad.axes.length >= 2) {
        const [x, y] = [pad.axes[0], pad.axes[1]].map((axis) => Math.round(axis * kStickFull));
        const pushed = callNow('hltavec_stick', 'string', [pad.index, x, y]);
        if (pushed) press(pushed);
      }
      this.known.set(pad.index, held);
    }
  },

  // Whether a controller is there to be read.
  connected() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return pads.some((pad) => pad && pad.connected);
  },

  // A controller gone: forgotten, and the game told (gone(index)) of one it read.
  gone(index, gone) {
    if (this.known.delete(index)) gone(index);
  },
};
