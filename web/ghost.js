// Racing a ghost: the player's own best drawn faintly where its hero stood at
// the same game time. Off by default, kept with the page's settings.
import {callNow} from './program.js';

const kGhostKey = 'hltavec.ghost';

export const Ghost = {
  on: false,

  recall() {
    try {
      this.on = localStorage.getItem(kGhostKey) === '1';
    } catch {
      // A browser that keeps nothing races no ghost.
    }
    this.tell();
  },
  set(on) {
    this.on = on;
    try {
      localStorage.setItem(kGhostKey, on ? '1' : '0');
    } catch {
      // Raced for this visit alone.
    }
    this.tell();
  },
  tell() {
    callNow('hltavec_race_ghost', null, [this.on ? 1 : 0]);
  },
};
