// The keys the page presses for the player (the touch buttons, a swipe, the
// replay bar's buttons), by the browser's key codes, which the game's keys take.
export const kKey = {
  space: 32,
  pageDown: 34,
  end: 35,
  left: 37,
  up: 38,
  right: 39,
  down: 40,
  digit1: 49,
  f2: 113,
  f3: 114,
};
export const kShift = 1;
