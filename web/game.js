// The game's calls, one at a time in order. A call may stop in a window of
// the game (Asyncify): the page runs on, and the window waits for answers,
// "tick" as the page's clock moves, script lines for what the player did.
import {Module} from './program.js';

export const game = {
  queue: Promise.resolve(),
  waiting: null,
  answers: [],
  ticking: false,
  running: true,

  stale: true,                // the picture may differ from the one shown
  changed: () => {},          // the page's look at the game, wanted now
  captionsChanged: () => {},  // the touch buttons say what the menu says now

  call(name, types = [], args = []) {
    const done = this.queue.then(() => Module.ccall(name, 'number', types, args, {async: true}));
    this.queue = done.catch(() => {});
    // A call that ends may have changed what the game looks like; the clock's
    // own ticks are counted by hltavec_changes.
    done.finally(() => {
          if (name !== 'hltavec_tick') this.stale = true;
          this.changed();
        })
        .catch(() => {});
    return done;
  },
  // The calls made from now wait for ready as well.
  after(ready) {
    this.queue = this.queue.then(() => ready);
  },
  // A script line in the running game, the player's (skipsTime 0) or a test's.
  line(text, skipsTime = 0) {
    return this.call('hltavec_line', ['string', 'number'], [text, skipsTime]);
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
  // The game catches up with the page's clock, or its waiting window hears it moved.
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
