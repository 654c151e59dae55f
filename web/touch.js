// Touch: a swipe over the game steers as the arrow key of its direction does;
// two buttons under the picture pause and start a new game (F3 and F2). They
// show once the page has been touched.
'use strict';

const kSwipe = 24;  // CSS pixels a finger moves before it steers
const kArrows = {left: 37, up: 38, right: 39, down: 40};
const kF2 = 113;
const kF3 = 114;

function startTouch(canvas, press) {
  let from = null;
  const shown = () => document.getElementById('touch').removeAttribute('hidden');
  canvas.addEventListener('touchstart', (event) => {
    shown();
    Sound.start();
    const t = event.changedTouches[0];
    from = {x: t.clientX, y: t.clientY};
    event.preventDefault();
  }, {passive: false});
  // Each stretch of kSwipe pixels steers, so one finger can turn a corner.
  canvas.addEventListener('touchmove', (event) => {
    if (!from) return;
    const t = event.changedTouches[0];
    const dx = t.clientX - from.x;
    const dy = t.clientY - from.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < kSwipe) return;
    const way = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up');
    press(kArrows[way]);
    from = {x: t.clientX, y: t.clientY};
    event.preventDefault();
  }, {passive: false});
  canvas.addEventListener('touchend', () => {
    from = null;
  });
  for (const [id, key] of [['touch-new', kF2], ['touch-pause', kF3]]) {
    document.getElementById(id).addEventListener('click', (event) => {
      event.currentTarget.blur();
      press(key);
    });
  }
  addEventListener('touchstart', shown, {passive: true});
}
