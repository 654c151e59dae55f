// A finger, a pen and the mouse on the page. A swipe steers as the arrow key of
// its direction does, wherever on the page it starts but on the bar, a menu, a
// dialog or a button; a tap or a click on the board is the window's click. Two
// buttons under the board (beside it when the screen lies) start a new game
// and pause (F2 and F3); they show on a touch screen, or once the page is
// touched.
import {kHeight, kWidth} from './board.js';
import {kKey} from './keycodes.js';
import {Sound} from './sound.js';

const kSwipe = 24;  // CSS pixels a finger moves before it steers
// Where a finger does what that place does, not steer.
const kOwnTouch = '#bar, .menu, #windows, #watch-bar, #touch, button, input';

export function isTouchScreen() {
  return matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
}

// press(key) takes a key as the window's key handler does, click(x, y, x2, y2)
// a click pressed and released at these pixels of the board, shown() says the
// buttons came.
export function startTouch(canvas, press, click, shown) {
  const buttons = document.getElementById('touch');
  const show = () => {
    if (!buttons.hidden) return;
    buttons.hidden = false;
    shown();
  };
  if (isTouchScreen()) show();
  // The board's pixel under a point of the page.
  const pixel = (event) => {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor((event.clientX - box.left) * kWidth / box.width),
      Math.floor((event.clientY - box.top) * kHeight / box.height)
    ];
  };
  let from = null;  // {x, y, steered, pixel: where on the board it began or null}
  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') show();
    Sound.start();
    if (event.button > 0 || event.target.closest(kOwnTouch)) {
      from = null;
      return;
    }
    from = {
      x: event.clientX,
      y: event.clientY,
      steered: false,
      pixel: event.target === canvas ? pixel(event) : null,
      id: event.pointerId
    };
    if (event.pointerType !== 'mouse') event.preventDefault();
  });
  // Each stretch of kSwipe pixels steers, so one finger can turn a corner.
  document.addEventListener('pointermove', (event) => {
    if (!from || from.id !== event.pointerId || event.pointerType === 'mouse') return;
    const dx = event.clientX - from.x;
    const dy = event.clientY - from.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < kSwipe) return;
    const way = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up');
    press(kKey[way]);
    from = {...from, x: event.clientX, y: event.clientY, steered: true};
    event.preventDefault();
  });
  document.addEventListener('pointerup', (event) => {
    const began = from;
    from = null;
    if (!began || began.id !== event.pointerId || began.steered || !began.pixel) return;
    // A press and a release on the board, as the window's click.
    const [x, y] = pixel(event);
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) click(...began.pixel, x, y);
  });
  document.addEventListener('pointercancel', () => {
    from = null;
  });
  for (const [id, key] of [['touch-new', kKey.f2], ['touch-pause', kKey.f3]]) {
    const button = document.getElementById(id);
    const pressed = () => {
      canvas.focus();
      press(key);
    };
    // A finger presses when it lifts, as the browser's click would after it
    // has waited to see whether this was a long press or a second tap.
    button.addEventListener('touchend', (event) => {
      event.preventDefault();
      pressed();
    });
    button.addEventListener('click', pressed);
  }
}
