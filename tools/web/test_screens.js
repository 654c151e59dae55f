#!/usr/bin/env node
// The page on every screen from a small phone to a desktop, either way round,
// in headless Chromium: the whole board inside the window and as large as the
// page's rule makes it, every control of the bar and the touch buttons on the
// screen and hit where they show, a finger's room on a touch screen, no
// scrolling, a swipe from beside the board steers, a tap on the board pauses,
// rotation fits the board again. Then the keyboard alone: Tab goes round the
// page, the menu keys reach every menu and button of the bar, one menu opens at
// a time under its own title, and after every menu and window the arrows
// steer again; the game holds while a menu or a list of the page's is open;
// the help, the volume and mute, full screen and Quit.
//
//   node tools/web/test_screens.js SITE [SHOT_DIR]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {runChecks} = require('./harness');

const [site, shotDir] = process.argv.slice(2);
if (!site) {
  console.error('usage: test_screens.js SITE [SHOT_DIR]');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-screens.'));

const kScreens = [
  {name: 'phone-small', width: 360, height: 640, ratio: 2, touch: true},
  {name: 'phone', width: 390, height: 844, ratio: 3, touch: true},
  {name: 'phone-landscape', width: 844, height: 390, ratio: 3, touch: true},
  {name: 'tablet', width: 820, height: 1180, ratio: 2, touch: true},
  {name: 'laptop', width: 1366, height: 768, ratio: 1, touch: false},
  {name: 'desktop', width: 1920, height: 1080, ratio: 1, touch: false},
];
const kBoard = {
  width: 600,
  height: 440
};
const kFinger = 44;  // CSS pixels a touch target needs each way

let check;  // the harness's
const expect = (ok, what) => (ok ? [] : [what]);
const until = (page, test, arg, timeout = 10000) =>
    page.waitForFunction(test, {timeout}, arg).then(() => true, () => false);

async function shot(page, name) {
  if (shotDir) await page.screenshot({path: path.join(shotDir, `${name}.png`)});
}

async function open(context, base, screen) {
  const page = await context.newPage();
  await page.setViewport({
    width: screen.width,
    height: screen.height,
    deviceScaleFactor: screen.ratio,
    hasTouch: screen.touch,
    isMobile: screen.touch
  });
  await page.goto(`${base}?lang=en`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  return page;
}

// The page's rule, written again: in the screen's pixels, a whole factor when
// it comes within a tenth of the largest fit, else the largest fit.
function ruleScale(stage, ratio) {
  const fits = Math.min(stage.width * ratio / kBoard.width, stage.height * ratio / kBoard.height);
  const whole = Math.floor(fits);
  return whole >= 1 && whole >= 0.9 * fits ? whole : fits;
}

// Where everything stands, in CSS pixels.
const layout = (page) => page.evaluate(() => {
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return {id: e.id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
  };
  const hit = (e) => {
    const r = e.getBoundingClientRect();
    const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return Boolean(at && (at === e || e.contains(at)));
  };
  const controls = [
    ...document.querySelectorAll('#bar > button, #watch-bar:not([hidden]) button'),
    ...document.querySelectorAll('#touch:not([hidden]) button')
  ];
  return {
    view: {width: innerWidth, height: innerHeight},
    scrolls: {width: document.scrollingElement.scrollWidth, height: document.scrollingElement.scrollHeight},
    board: box(document.getElementById('game')),
    stage: box(document.getElementById('stage')),
    bar: box(document.getElementById('bar')),
    message: box(document.getElementById('message')),
    touch: document.getElementById('touch').hidden ? null : box(document.getElementById('touch')),
    watch: document.getElementById('watch-bar').hidden ? null : box(document.getElementById('watch-bar')),
    controls: controls.map((c) => ({...box(c), hit: hit(c)})),
  };
});

// What holds of a layout on this screen; where names the case.
function layoutProblems(at, screen, where) {
  const found = [];
  const {view, board, stage} = at;
  const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= view.width + 0.5 && r.bottom <= view.height + 0.5;
  found.push(...expect(inside(board), `${where}: the board ${JSON.stringify(board)} leaves the window`));
  const scale = ruleScale(stage, screen.ratio);
  const wanted = Math.floor(kBoard.width * scale) / screen.ratio;
  found.push(...expect(
      Math.abs(board.width - wanted) < 0.5 && inside(stage),
      `${where}: the board is ${board.width} wide, the rule says ${wanted}`));
  // As large as fits: it fills the stage one way, to a tenth at most.
  found.push(...expect(
      board.width >= 0.9 * stage.width - 1 || board.height >= 0.9 * stage.height - 1,
      `${where}: the board ${board.width}×${board.height} in ${stage.width}×${stage.height}`));
  // The stage is what the bar, the line and the buttons leave.
  const taken = at.bar.height + at.message.height + (at.watch ? at.watch.height : 0) +
      (at.touch && view.height >= view.width ? at.touch.height : 0);
  found.push(...expect(
      Math.abs(stage.height - (view.height - taken)) <= 1,
      `${where}: the stage is ${stage.height} high of ${view.height}, ${taken} taken`));
  found.push(...expect(
      at.scrolls.width <= view.width && at.scrolls.height <= view.height,
      `${where}: the page scrolls to ${at.scrolls.width}×${at.scrolls.height}`));
  for (const c of at.controls) {
    found.push(...expect(inside(c) && c.hit, `${where}: #${c.id} is off the screen or covered`));
    if (screen.touch)
      found.push(...expect(
          c.width >= kFinger && c.height >= kFinger,
          `${where}: #${c.id} is ${c.width}×${c.height}, too small for a finger`));
    found.push(...expect(
        c.bottom <= board.top + 0.5 || c.top >= board.bottom - 0.5 || c.left >= board.right - 0.5 ||
            c.right <= board.left + 0.5,
        `${where}: #${c.id} lies over the board`));
  }
  if (screen.touch) {
    found.push(...expect(at.touch, `${where}: no touch buttons`));
    if (at.touch && view.height >= view.width)
      found.push(...expect(
          at.touch.top >= board.bottom - 0.5 && at.touch.bottom >= 0.75 * view.height,
          `${where}: the touch buttons ${JSON.stringify(at.touch)} are not under the board, low`));
    if (at.touch && view.height < view.width)
      found.push(...expect(at.touch.left >= board.right - 0.5, `${where}: the touch buttons are not beside the board`));
  }
  return found;
}

// A swipe left that starts beside the board, where the stage is black.
async function swipeBeside(page, at) {
  const {board, stage, message} = at;
  let x;
  let y;
  if (board.top - stage.top >= 30) [x, y] = [stage.left + stage.width / 2, (stage.top + board.top) / 2];
  else if (board.left - stage.left >= 30) [x, y] = [(stage.left + board.left) / 2, stage.top + stage.height / 2];
  else [x, y] = [message.left + message.width / 2, message.top + message.height / 2];
  await page.touchscreen.touchStart(x, y);
  await page.touchscreen.touchMove(x - 60, y + 5);
  await page.touchscreen.touchEnd();
  return until(page, () => window.hltavecState().hero.LastKey === 37);
}

// A replay watched: its bar takes its room beside the board's, over nothing.
async function watching(page, screen) {
  const file = path.join(work, 'from_window.replay');
  fs.copyFileSync(path.join(__dirname, '..', 'dumps', 'scripts', 'replay_from_window.script'), file);
  await page.click('#replays');
  await page.waitForSelector('#windows .window.Replays');
  await (await page.$('#upload-replay')).uploadFile(file);
  if (!(await until(page, () => window.hltavecReplays.watching))) return ['the replay did not play'];
  await page.keyboard.press('Space');  // it waits for the look
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const found = layoutProblems(await layout(page), screen, 'watching a replay');
  await shot(page, `watching-${screen.name}`);
  await page.keyboard.press('Escape');
  found.push(...expect(await until(page, () => !window.hltavecReplays.watching), 'Escape did not leave it'));
  return found;
}

async function screens(browser, base) {
  for (const screen of kScreens) {
    const context = await browser.createBrowserContext();
    const page = await open(context, base, screen);
    const at = await layout(page);
    const found = layoutProblems(at, screen, `${screen.width}×${screen.height}`);
    await shot(page, `screen-${screen.name}`);
    if (screen.width === 1366)
      found.push(...expect(at.board.width >= 0.7 * at.view.width, `the board is ${at.board.width} wide`));
    if (screen.touch) {
      found.push(...expect(await swipeBeside(page, at), 'a swipe beside the board did not steer'));
      // A tap on the board is the window's click: it pauses.
      const running = await page.evaluate(() => window.hltavecState().window.Pause1);
      await page.touchscreen.tap(at.board.left + at.board.width / 2, at.board.top + at.board.height / 2);
      found.push(...expect(
          await until(page, (c) => window.hltavecState().window.Pause1 !== c, running),
          'a tap on the board did not pause'));
      // The help's button, as every window's, has a finger's room; it stays
      // inside the screen, scrolling if it must.
      await page.tap('#help');
      await page.waitForSelector('#windows .window.Help');
      const help = await page.$eval('#windows .window.Help', (w) => {
        const r = w.getBoundingClientRect();
        const ok = w.querySelector('.buttons button').getBoundingClientRect();
        return {top: r.top, bottom: r.bottom, left: r.left, right: r.right, ok: [ok.width, ok.height]};
      });
      if (screen.width === 360) await shot(page, 'screen-phone-small-help');
      await page.keyboard.press('Escape');
      found.push(...expect(
          help.top >= 0 && help.left >= 0 && help.bottom <= at.view.height && help.right <= at.view.width,
          `the help ${JSON.stringify(help)} leaves the screen`));
      found.push(...expect(help.ok[0] >= kFinger && help.ok[1] >= kFinger, `its button is ${help.ok}`));
      // A menu's items have a finger's room and stay on the screen.
      await page.tap('#menu-Hra1');
      await page.waitForSelector('.menu');
      const items = await page.$$eval('.menu button', (list) => list.map((b) => {
        const r = b.getBoundingClientRect();
        return {id: b.id, height: r.height, bottom: r.bottom, right: r.right};
      }));
      if (screen.width === 390) await shot(page, 'screen-phone-menu');
      for (const item of items)
        found.push(...expect(
            item.height >= kFinger && item.right <= at.view.width + 0.5,
            `#${item.id} is ${item.height} high, ends at ${item.right}`));
      // A tap elsewhere closes it, and does nothing else.
      const paused = await page.evaluate(() => window.hltavecState().window.Pause1);
      const menu = await (await page.$('.menu')).boundingBox();
      const spot = [[at.board.right - 10, at.board.bottom - 10], [at.board.left + 10, at.board.bottom - 10]].find(
          ([x, y]) => x < menu.x || x > menu.x + menu.width || y > menu.y + menu.height);
      await page.touchscreen.tap(...spot);
      found.push(...expect(
          await until(page, () => !document.querySelector('.menu')), 'a tap on the board left the menu open'));
      found.push(...expect(
          (await page.evaluate(() => window.hltavecState().window.Pause1)) === paused,
          'the tap that closed the menu also clicked the board'));
    }
    if (screen.name === 'tablet') {
      // A tablet's keyboard: from the board Tab goes on to the touch buttons,
      // then round to the bar.
      await page.focus('#game');
      const order = [];
      for (let i = 0; i < 3; ++i) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id));
      }
      found.push(...expect(order.join() === 'touch-new,touch-pause,menu-Hra1', `Tab from the board: ${order}`));
    }
    if (screen.name === 'phone-landscape' || screen.name === 'laptop') found.push(...await watching(page, screen));
    if (screen.width === 390) {
      // Turned on its side and back: the board fits again at once.
      for (const [width, height] of [[844, 390], [390, 844]]) {
        await page.setViewport({width, height, deviceScaleFactor: screen.ratio, hasTouch: true, isMobile: true});
        await until(page, (w) => innerWidth === w, width, 2000);
        // At once: by the first picture after the turn.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const turned = await layout(page);
        found.push(...layoutProblems(turned, {...screen, width, height}, `turned to ${width}×${height}`));
        if (width > height) await shot(page, 'screen-phone-turned');
      }
    }
    await context.close();
    check(`screens: ${screen.width}×${screen.height}${screen.touch ? ', touch' : ''}, ratio ${screen.ratio}`, found);
  }
}

const kLaptop = kScreens.find((s) => s.width === 1366);
const kBarOrder =
    ['menu-Hra1', 'menu-Nastaven1', 'menu-Info1', 'files', 'replays', 'world', 'language', 'help', 'fullscreen'];

// Whether an arrow reaches the hero now: two different ones, each the last.
async function arrowsSteer(page) {
  for (const [key, code] of [['ArrowLeft', 37], ['ArrowRight', 39]]) {
    await page.keyboard.press(key);
    if (!(await until(page, (c) => window.hltavecState().hero.LastKey === c, code, 3000))) return false;
  }
  return true;
}

const focused = (page) => page.evaluate(() => document.activeElement.id);
const openMenus = (page) => page.$$eval('.menu', (lists) => lists.map((l) => l.dataset.name));

// Whether the one open menu stands under the title with this id.
const underTitle = (page, id) => page.evaluate((titleId) => {
  const lists = document.querySelectorAll('.menu');
  if (lists.length !== 1) return false;
  const title = document.getElementById(titleId).getBoundingClientRect();
  const list = lists[0].getBoundingClientRect();
  return Math.abs(list.left - title.left) < 1 && Math.abs(list.top - title.bottom) < 1;
}, id);

async function keyboard(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, base, kLaptop);
  await page.keyboard.press('ArrowRight');

  // Tab goes round every control and comes back to the board; Shift+Tab back.
  const visited = [];
  for (let i = 0; i <= kBarOrder.length; ++i) {
    await page.keyboard.press('Tab');
    visited.push(await focused(page));
  }
  const back = [];
  for (let i = 0; i <= kBarOrder.length; ++i) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    back.push(await focused(page));
  }
  const round = [...kBarOrder, 'game'];
  check('keyboard: Tab visits every control of the bar in order and returns to the board', [
    ...expect(visited.join() === round.join(), `Tab: ${visited}`),
    ...expect(back.join() === [...kBarOrder].reverse().concat('game').join(), `Shift+Tab: ${back}`),
    ...expect(await arrowsSteer(page), 'the arrows do not steer after Tab came back'),
  ]);

  // Each menu by the mouse, under its own title, closed by Escape; then the arrows steer.
  for (const id of ['menu-Hra1', 'menu-Nastaven1', 'menu-Info1', 'files']) {
    await page.click(`#${id}`);
    const under = await underTitle(page, id);
    await page.keyboard.press('Escape');
    const closed = (await openMenus(page)).length === 0;
    check(`keyboard: #${id} opens its menu under it, Escape closes it, the arrows steer`, [
      ...expect(under, 'the menu is not under its title'),
      ...expect(closed, 'Escape left it open'),
      ...expect(await arrowsSteer(page), 'the arrows do not steer'),
    ]);
  }

  // Files by the mouse: an item, its message closed, then the arrows steer and
  // Space does not open Files again.
  await page.click('#files');
  await page.click('#downloadSaves');
  await page.waitForSelector('#windows .window.Message');
  await page.keyboard.press('Enter');
  await until(page, () => !document.querySelector('#windows .window'));
  const steers = await arrowsSteer(page);
  await page.keyboard.press('Space');
  check('keyboard: after Files is used with the mouse the arrows steer and Space opens nothing', [
    ...expect(steers, 'the arrows do not steer'),
    ...expect((await openMenus(page)).length === 0, 'Space opened a menu'),
  ]);

  // One menu at a time; a click elsewhere closes it and clicks nothing.
  await page.click('#menu-Hra1');
  await page.click('#files');
  const one = await openMenus(page);
  const running = await page.evaluate(() => window.hltavecState().window.Pause1);
  const box = await (await page.$('#game')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  const gone = (await openMenus(page)).length === 0;
  const still = await page.evaluate(() => window.hltavecState().window.Pause1);
  check('keyboard: one menu open at a time; a click elsewhere closes it and does nothing else', [
    ...expect(one.join() === 'Files' && (await underTitle(page, 'files')) !== null, `open: ${one}`),
    ...expect(gone, 'the click left the menu open'),
    ...expect(still === running, 'the click that closed the menu paused the game'),
    ...expect(await arrowsSteer(page), 'the arrows do not steer'),
  ]);

  // A click on the board, with no menu open, is the window's click: it pauses.
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  const clicked = await until(page, (c) => window.hltavecState().window.Pause1 !== c, running);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  const again = await until(page, (c) => window.hltavecState().window.Pause1 === c, running);
  check(
      'mouse: a click on the board pauses and the next resumes, as in the window',
      [...expect(clicked, 'the click did not pause'), ...expect(again, 'the second did not resume')]);

  // F10 and the arrows across the bar: every menu in turn, then the buttons.
  await page.keyboard.press('F10');
  const across = [(await openMenus(page)).join()];
  for (let i = 0; i < 7; ++i) {
    await page.keyboard.press('ArrowRight');
    across.push((await openMenus(page)).join('+') || await focused(page));
  }
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Enter');
  const entered = (await openMenus(page)).join();
  await page.keyboard.press('Escape');
  check('keyboard: F10 and →/← go across the bar, Files, Replays, World and the language included', [
    // → on an item with a submenu opens it, as in the window.
    ...expect(
        across.join() === 'Hra1,Nastaven1,Nastaven1+Zvuk1,Info1,Files,replays,world,language', `across: ${across}`),
    ...expect(entered === 'Files', `Enter on the title opened ${entered}`),
    ...expect(await focused(page) === 'game' && await arrowsSteer(page), 'the arrows do not steer'),
  ]);

  // Alt alone puts the keyboard on the bar; Down opens the menu; Alt+F opens Files.
  await page.keyboard.press('Alt');
  const onBar = await focused(page);
  await page.keyboard.press('ArrowDown');
  const dropped = (await openMenus(page)).join();
  await page.keyboard.press('Escape');
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyF');
  await page.keyboard.up('Alt');
  const files = (await openMenus(page)).join();
  await page.keyboard.press('ArrowDown');
  const second = await focused(page);
  await page.keyboard.press('Escape');
  check('keyboard: Alt goes to the bar, Down opens its menu, Alt+F opens Files', [
    ...expect(onBar === 'menu-Hra1' && dropped === 'Hra1', `Alt: ${onBar}, Down: ${dropped}`),
    ...expect(files === 'Files' && second === 'downloadSaves', `Alt+F: ${files}, then ${second}`),
    ...expect(await arrowsSteer(page), 'the arrows do not steer'),
  ]);

  // Each window of the page's and the game's: after it closes the arrows steer.
  const windows = [
    ['F1', async () => page.keyboard.press('F1'), 'Help', 'Escape'],
    ['the help button', async () => page.click('#help'), 'Help', 'Enter'],
    ['Replays', async () => page.click('#replays'), 'Replays', 'Escape'],
    [
      'Info → About',
      async () => {
        await page.click('#menu-Info1');
        await page.click('#menu-About1');
      },
      'About', 'Enter'
    ],
  ];
  for (const [what, opening, kind, key] of windows) {
    await opening();
    await page.waitForSelector(`#windows .window.${kind}`);
    const text = await page.$eval(`#windows .window.${kind}`, (w) => w.innerText);
    if (kind === 'Help' && key === 'Escape') await shot(page, 'help');
    await page.keyboard.press(key);
    const closed = await until(page, () => !document.querySelector('#windows .window'));
    const found =
        [...expect(closed, `${key} left it open`), ...expect(await arrowsSteer(page), 'the arrows do not steer')];
    if (kind === 'Help')
      for (const says of ['↑', 'F3', 'swipe', 'Controller', 'Rules', 'M'])
        found.push(...expect(text.includes(says), `the help does not say ${says}`));
    check(`keyboard: ${what} opens ${kind}; after ${key} the arrows steer`, found);
  }
  await context.close();
}

// While a menu, the Files menu, the Replays list or the help is open the game
// holds: the robots do not move however long it stays open; closed, they do.
async function holding(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, base, kLaptop);
  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  const robots = () => page.evaluate(() => JSON.stringify(window.hltavecState().robots));
  const wait = () => page.evaluate(() => window.hltavecLine('wait 2000'));
  const cases = [
    ['the Game menu', () => page.click('#menu-Hra1'), () => page.keyboard.press('Escape')],
    ['the Files menu', () => page.click('#files'), () => page.keyboard.press('Escape')],
    [
      'a submenu',
      async () => {
        await page.click('#menu-Nastaven1');
        await page.click('#menu-VolumeMenu');
      },
      async () => {
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
      }
    ],
    ['the Replays list', () => page.click('#replays'), () => page.keyboard.press('Escape')],
    ['the help', () => page.keyboard.press('F1'), () => page.keyboard.press('Escape')],
  ];
  for (const [what, opening, closing] of cases) {
    // A new game in play, its robots moving.
    await page.evaluate(() => window.hltavecLine('menu Nov1'));
    await page.evaluate(() => window.hltavecLine('key RIGHT'));
    await wait();
    const moving = await robots();
    await wait();
    if ((await robots()) === moving) {
      check(`holding: ${what}`, ['the robots do not move before it opens']);
      continue;
    }
    await opening();
    const before = await robots();
    await wait();
    const held = await robots();
    await closing();
    const open = await page.evaluate(() => Boolean(document.querySelector('.menu, #windows .window')));
    await wait();
    const after = await robots();
    check(`holding: the game holds while ${what} is open and goes on once it closes`, [
      ...expect(held === before, 'the robots moved while it was open'),
      ...expect(!open, 'it did not close'),
      ...expect(after !== held, 'the robots did not move once it closed'),
    ]);
  }
  await context.close();
}

// The volume and the mute, remembered; full screen; Quit ends the game and
// the page says how to play again.
async function parity(browser, base) {
  const context = await browser.createBrowserContext();
  let page = await open(context, base, kLaptop);
  await page.keyboard.press('KeyM');
  const muted = await page.evaluate(() => [window.hltavecSounds.muted, window.hltavecSounds.gain()]);
  const said = await page.$eval('#message', (m) => m.textContent);
  await page.close();
  page = await open(context, base, kLaptop);
  const kept = await page.evaluate(() => window.hltavecSounds.muted);
  await page.click('#menu-Nastaven1');
  await page.click('#menu-VolumeMenu');
  await page.click('#menu-Volume50');
  await page.keyboard.press('ArrowUp');  // a key lets the page sound
  const set = await page.evaluate(
      () =>
          [window.hltavecSounds.volume, window.hltavecSounds.muted,
           window.hltavecSounds.master && window.hltavecSounds.master.gain.value]);
  await page.click('#menu-Nastaven1');
  await page.click('#menu-VolumeMenu');
  const checkedItems = await page.$$eval('.menu [aria-checked=true]', (l) => l.map((b) => b.id).join());
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  check('volume: M mutes, the line says so, a reload keeps it; a volume chosen sounds at it and is checked', [
    ...expect(muted[0] === true && muted[1] === 0, `after M: ${muted}`),
    ...expect(/muted/i.test(said), `the line says ${said}`),
    ...expect(kept === true, 'the mute was forgotten'),
    ...expect(set.join() === '50,false,0.5', `after 50 %: ${set}`),
    ...expect(checkedItems === 'menu-Volume50', `checked: ${checkedItems}`),
  ]);

  await page.click('#fullscreen');
  const full = await until(page, () => document.fullscreenElement !== null, undefined, 3000);
  const fits = layoutProblems(await layout(page), kLaptop, 'in full screen');
  await page.click('#fullscreen');
  const left = await until(page, () => document.fullscreenElement === null, undefined, 3000);
  check(
      'full screen: the bar\'s button goes to full screen and back, the board fitted',
      [...expect(full && left, `full screen ${full}, left ${left}`), ...fits]);

  // Quit: the game ends as in the window, the page says so and how to play
  // again, and Enter plays again.
  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  await page.evaluate(() => window.hltavecLine('wait 2000'));
  await page.click('#menu-Hra1');
  await page.click('#menu-Konec1');
  await page.waitForSelector('#ended');
  const ending = await page.$eval('#ended', (w) => w.innerText);
  await shot(page, 'quit');
  const scored = await page.evaluate(() => window.hltavecReplays.list().some((r) => r.score !== null));
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  const playing = await arrowsSteer(page);
  await context.close();
  check('quit: Game → Quit ends the game, the page says how to play again, Enter plays again', [
    ...expect(/play again/i.test(ending), `the page says ${JSON.stringify(ending)}`),
    ...expect(scored, 'the ended game\'s replay has no score'),
    ...expect(playing, 'the new page does not play'),
  ]);
}

runChecks(path.resolve(site), work, async (browser, base, report) => {
  check = report;
  await screens(browser, base);
  await keyboard(browser, base);
  await holding(browser, base);
  await parity(browser, base);
});
