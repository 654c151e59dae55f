#!/usr/bin/env node
// The page as a player has it, in headless Chromium: the language chosen and
// remembered; the game's windows as the page's dialogs; the table and the saved
// games kept across a reload, downloaded byte for byte and loaded back, and a
// damaged file refused with nothing lost.
//
//   node tools/web/test_player.js SITE DATA [SHOT_DIR]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {runChecks} = require('./harness');

const [site, data, shotDir] = process.argv.slice(2);
if (!data) {
  console.error('usage: test_player.js SITE DATA [SHOT_DIR]');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-player.'));

let check;  // the harness's
const expect = (ok, what) => (ok ? [] : [what]);

async function shot(page, name) {
  if (shotDir) await page.screenshot({path: path.join(shotDir, `${name}.png`)});
}

async function open(context, url, languages) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 960});
  if (languages)
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', {get: () => list});
    }, languages);
  await page.goto(url);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  return page;
}

// The text of the dialog of this kind once it is open.
async function dialogText(page, kind) {
  await page.waitForSelector(`#windows .window.${kind}`, {timeout: 20000});
  return page.$eval(`#windows .window.${kind}`, (box) => box.innerText);
}

async function closeWithEnter(page, kind) {
  await page.keyboard.press('Enter');
  await page.waitForFunction((k) => !document.querySelector(`#windows .window.${k}`), {}, kind);
}

const kept = (page, kind) =>
    page.evaluate((k) => Array.from(window.hltavecFiles.bytes(k) || []), kind).then(Buffer.from);

// Loads a file through the bar's chooser; answers what the page says.
async function upload(page, kind, name, bytes) {
  const file = path.join(work, name);
  fs.writeFileSync(file, bytes);
  await (await page.$(`#upload-${kind}`)).uploadFile(file);
  const said = await dialogText(page, 'Message');
  await closeWithEnter(page, 'Message');
  return said;
}

const table = (entries) => Buffer.from(entries.map(([n, s]) => `${n}\r\n${s}\r\n`).join(''), 'latin1');

async function language(browser, base) {
  const context = await browser.createBrowserContext();
  const tableTitle = async (page) => {
    const done = page.evaluate(() => window.hltavecLine('menu abulka1'));
    await page.waitForSelector('#windows .window.TabulkaNej');
    const text = await page.$eval('#windows .window.TabulkaNej .title', (t) => t.textContent);
    await closeWithEnter(page, 'TabulkaNej');
    await done;
    return text;
  };
  let page = await open(context, `${base}?lang=en`);
  const english = await tableTitle(page);
  const englishBar = await page.$eval('#files', (b) => b.textContent);
  await page.close();
  page = await open(context, base);
  const kept = await page.evaluate(() => document.documentElement.lang);
  const keptTitle = await tableTitle(page);
  // The bar's switch in the middle of a game: Czech at once, the same page
  // and the same game, and remembered.
  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  await page.evaluate(() => window.hltavecLine('wait 3000'));
  // Paused, so that the game stands still while the page switches.
  await page.evaluate(() => window.hltavecLine('key F3'));
  const game = (state) => JSON.stringify([state.hero, state.robots, state.world]);
  const before = await page.evaluate(() => {
    window.samePage = true;
    return window.hltavecState();
  });
  await page.click('#language');
  await page.waitForFunction(() => document.documentElement.lang === 'cs', {timeout: 10000});
  const after = await page.evaluate(() => window.hltavecState());
  const samePage = await page.evaluate(() => window.samePage === true);
  const czechBar = await page.$eval('#files', (b) => b.textContent);
  const czechMenu = await page.$eval('#menu-Hra1', (b) => b.textContent);
  const czech = await tableTitle(page);
  await page.close();
  page = await open(context, base);
  const switched = await page.evaluate(() => document.documentElement.lang);
  await page.close();
  await context.close();
  check(
      'language: ?lang=en is English and remembered; the switch mid-game turns it without a reload, the game kept, and is remembered',
      [
        ...expect(english !== czech, `the table's title is ${english} in both`),
        ...expect(englishBar === 'Files', `the bar says ${englishBar}`),
        ...expect(kept === 'en' && keptTitle === english, `after a reload: ${kept}, ${keptTitle}`),
        ...expect(czech === 'Tabulka nej...', `switched: ${czech}`),
        ...expect(czechBar === 'Soubory' && czechMenu === 'Hra', `the bar says ${czechBar}, ${czechMenu}`),
        ...expect(samePage, 'the page was loaded again'),
        ...expect(
            before.hero.Score > 0 && game(after) === game(before),
            `the game changed: score ${before.hero.Score} → ${after.hero.Score}`),
        ...expect(switched === 'cs', `after the switch and a reload: ${switched}`),
      ]);

  // The first time the browser's language decides.
  const firstTime = [[['cs-CZ', 'en'], 'cs'], [['sk'], 'cs'], [['de-DE', 'cs'], 'en'], [['en-US'], 'en']];
  for (const [languages, wanted] of firstTime) {
    const fresh = await browser.createBrowserContext();
    const first = await open(fresh, base, languages);
    const chosen = await first.evaluate(() => document.documentElement.lang);
    await fresh.close();
    check(`language: a browser in ${languages} first gets ${wanted}`, expect(chosen === wanted, `got ${chosen}`));
  }
}

// Every text on the page (its own and the game's) and what the page's own
// controls say: the bar's buttons of the page, the Files menu, the Replays
// list and the bar over a replay. The language switch names Czech in Czech.
const kCzechLetter = /[áčďéěíňóřšťúůýž]/i;
async function wordsShown(page) {
  const words = {all: [], own: []};
  const collect = (selector, own) =>
      page.$$eval(selector, (elements) => {
            const found = [];
            for (const root of elements)
              for (const element of [root, ...root.querySelectorAll('*')]) {
                if (element.closest('[lang="cs"]:not(html)')) continue;
                if (Array.from(element.children).every((child) => child.tagName === 'U') && element.textContent.trim())
                  found.push(element.textContent.trim());
                for (const name of ['title', 'aria-label'])
                  if (element.getAttribute(name)) found.push(element.getAttribute(name));
              }
            return found;
          }).then((found) => {
        words.all.push(...found);
        if (own) words.own.push(...found);
      });
  const opened = async (opener, selector, own) => {
    await page.click(opener);
    await page.waitForSelector(selector, {timeout: 10000});
    await collect(selector, own);
    await page.keyboard.press('Escape');
    await page.waitForFunction((s) => !document.querySelector(s), {timeout: 10000}, selector);
  };
  await collect('#bar, #touch, #message', false);
  await collect('#files, #replays, #help, #fullscreen, #watch-bar', true);
  for (const title of ['#menu-Hra1', '#menu-Nastaven1', '#menu-Info1']) await opened(title, '.menu', false);
  await opened('#files', '.menu', true);
  await opened('#replays', '#windows .window.Replays', true);
  await opened('#help', '#windows .window.Help', false);
  return words;
}

async function ownWords(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${base}?lang=cs`);
  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  const czech = await wordsShown(page);
  await page.click('#language');
  await page.waitForFunction(() => document.documentElement.lang === 'en', {timeout: 10000});
  const english = await wordsShown(page);
  await context.close();
  const inBoth = english.own.filter((text) => /[a-z]{3}/i.test(text) && czech.own.includes(text));
  check(
      'language: switched to English mid-game, nothing the page shows is Czech, and its own words differ from the Czech ones',
      [
        ...expect(czech.all.some((text) => kCzechLetter.test(text)), 'no Czech on the Czech page'),
        ...expect(czech.own.length > 20, `only ${czech.own.length} texts of the page's own found`),
        ...expect(
            !english.all.some((text) => kCzechLetter.test(text)),
            `Czech on the English page: ${english.all.filter((text) => kCzechLetter.test(text))}`),
        ...expect(!inBoth.length, `the same in both languages: ${inBoth}`),
      ]);
}

async function keptFiles(browser, base) {
  const context = await browser.createBrowserContext();
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await browser.target().createCDPSession();
  await cdp.send(
      'Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});
  let page = await open(context, `${base}?lang=en`);

  // Files the game did not write are refused whole.
  const saves = Buffer.alloc(1972, 0xff);
  const damaged = [
    ['table', 'words.dat', table([['Ann', '900'], ['Bob', 'lots']]), 'place 2 has no number'],
    ['table', 'empty.dat', Buffer.alloc(0), 'is empty'],
    ['saves', 'short.sav', Buffer.alloc(1000), 'no whole number of games'],
    ['saves', 'five.sav', Buffer.alloc(1972 * 5), 'too large'],
    ['saves', 'bad.sav', saves, 'game 1 is damaged'],
  ];
  for (const [kind, name, bytes, says] of damaged) {
    const before = await kept(page, kind);
    const said = await upload(page, kind, name, bytes);
    const after = await kept(page, kind);
    check(`kept files: ${name} is refused as ${kind}`, [
      ...expect(said.includes(says) && said.includes('Nothing was changed'), `the page said ${said}`),
      ...expect(before.equals(after), 'the kept file changed'),
    ]);
  }

  // A table loaded from the player's disk is the one the game ranks against.
  const low = table(Array.from({length: 10}, (_, i) => [`Low${i}`, '5']));
  const said = await upload(page, 'table', 'HiScore.dat', low);
  const used = (await page.evaluate(() => window.hltavecState().table.jmena))[0];
  check('kept files: an uploaded table is used', [
    ...expect(said.includes('Loaded'), `the page said ${said}`),
    ...expect(used === 'Low0', `first place ${used}`),
    ...expect((await kept(page, 'table')).equals(low), 'the kept table is not the file'),
  ]);

  // A game over with a record opens the name entry: what it takes is what the
  // table's file can store, at most 8 characters; Enter puts it in the table.
  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  const played = page.evaluate(() => window.hltavecLine('wait 120000'));
  await dialogText(page, 'Rekord');
  await page.keyboard.type('Ema\u4e2d12345678');
  const typed = await page.$eval('#windows .window.Rekord input', (i) => i.value);
  await shot(page, 'name_entry');
  await page.keyboard.press('Enter');
  const shown = await dialogText(page, 'TabulkaNej');
  await shot(page, 'table');
  await closeWithEnter(page, 'TabulkaNej');
  const exit = await played;
  check('dialogs: the record\'s name entry takes what the table stores; the table shows it', [
    ...expect(typed === 'Ema12345', `the entry holds ${typed}`),
    ...expect(/1\.\s+Ema12345\s+\d+/.test(shown), `the table shows ${JSON.stringify(shown)}`),
    ...expect(exit === 0, `the line answered ${exit}`),
  ]);

  // The table downloaded is the file, byte for byte.
  const written = await kept(page, 'table');
  await page.click('#files');
  await page.click('#downloadTable');
  const downloaded = path.join(downloads, 'HiScore.dat');
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await new Promise((r) => setTimeout(r, 100));
  const got = fs.existsSync(downloaded) ? fs.readFileSync(downloaded) : Buffer.alloc(0);
  check('kept files: the downloaded table is the file', [
    ...expect(written.toString('latin1').includes('Ema12345'), 'the record is not in the file'),
    ...expect(got.equals(written), `downloaded ${got.length} bytes, the file ${written.length}`),
  ]);

  // A save, then a reload: both are there as they were written.
  await page.evaluate(() => window.hltavecLine('menu Hra21'));
  await page.evaluate(() => window.hltavecFiles.syncing);
  const saved = await kept(page, 'saves');
  await page.close();
  page = await open(context, `${base}?lang=en`);
  const names = await page.evaluate(() => window.hltavecState().table.jmena);
  const savedAgain = await kept(page, 'saves');
  await page.close();
  await context.close();
  check('kept files: the record and the save outlive a reload', [
    ...expect(names.includes('Ema12345'), `the table has ${names}`),
    ...expect(saved.length === 4 * 1972 && savedAgain.equals(saved), 'the saves differ'),
  ]);
}

// Each door into the game opens its windows on the page: a key, a menu item,
// the game's clock; each closes with the keys or the buttons a player uses.
async function windows(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${base}?lang=en`);
  const map = path.join(work, 'mine.map');
  fs.copyFileSync(path.join(data, 'maps', 'level_2.map'), map);

  // F4 opens the map chooser; the map chosen from the player's disk plays.
  await page.keyboard.press('F4');
  await dialogText(page, 'OpenDlg');
  await shot(page, 'open_map');
  await (await page.$('#windows .window.OpenDlg input[type=file]')).uploadFile(map);
  await page.waitForFunction(() => !document.querySelector('#windows .window.OpenDlg'));
  const opened =
      await page.waitForFunction(() => window.hltavecState().world.MapFile === '/player/mine.map', {timeout: 10000})
          .then(() => true, () => false);
  const ranked = await page.evaluate(() => window.hltavecState().world.Ranked);
  check('windows: F4 opens the map chooser and the chosen map plays, not ranked', [
    ...expect(opened, 'the map did not open'),
    ...expect(ranked === false, 'the game is ranked'),
  ]);

  // F4 again, and Escape: nothing changes.
  await page.keyboard.press('F4');
  await dialogText(page, 'OpenDlg');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('#windows .window.OpenDlg'));
  const kept = await page.evaluate(() => window.hltavecState().world.MapFile);
  check('windows: Escape cancels the map chooser', expect(kept === '/player/mine.map', kept));

  const cases = [
    ['menu About1', 'About', 'Enter', 'Hltavec 2.2'],
    ['menu Hra12', 'Message', 'Escape', 'nothing'],
    ['menu abulka1', 'TabulkaNej', ' ', 'Šárka'],
  ];
  for (const [line, kind, key, says] of cases) {
    const done = page.evaluate((l) => window.hltavecLine(l), line);
    const text = await dialogText(page, kind);
    if (kind === 'About') await shot(page, 'about');
    await page.keyboard.press(key === ' ' ? 'Tab' : key);
    if (key === ' ') await page.keyboard.press('Enter');
    const exit = await done;
    const modal = await page.evaluate(() => window.hltavecState().modal);
    check(`windows: ${line} shows ${kind}, ${key === ' ' ? 'Tab and Enter' : key} closes it`, [
      ...expect(text.toLowerCase().includes(says.toLowerCase()), `it says ${JSON.stringify(text)}`),
      ...expect(exit === 0 && modal.length === 0, `exit ${exit}, open ${JSON.stringify(modal)}`),
    ]);
  }
  await context.close();
}

// The menu bar: the window's items, run by a click or the keyboard; the pause's
// caption, the checked sound and the slots' captions as they stand.
async function menus(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${base}?lang=en`);
  const state = () => page.evaluate(() => window.hltavecState());
  const choose = async (...names) => {
    for (const name of names) {
      await page.waitForSelector(`#menu-${name}`);
      await page.click(`#menu-${name}`);
    }
  };
  const caption = (name) => page.$eval(`#menu-${name} .caption`, (c) => c.textContent);

  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  await page.evaluate(() => window.hltavecLine('wait 3000'));
  const played = await state();
  await choose('Hra1');
  await shot(page, 'menu');
  await choose('Nov1');
  const fresh = await page
                    .waitForFunction(
                        (dots) => window.hltavecState().world.DotsLeft > dots && window.hltavecState().hero.Score === 0,
                        {timeout: 10000}, played.world.DotsLeft)
                    .then(() => true, () => false);
  check('menus: Game, New starts a new game', [
    ...expect(played.hero.Score > 0, `the first game scored ${played.hero.Score}`),
    ...expect(fresh, 'no new game'),
  ]);

  // F3, the pause's short cut: the item's caption follows.
  await page.keyboard.press('F3');
  const paused =
      await page
          .waitForFunction(
              (before) => window.hltavecState().window.Pause1 !== before, {timeout: 10000}, played.window.Pause1)
          .then(() => true, () => false);
  await choose('Hra1');
  const pauseCaption = await caption('Pause1');
  const wanted = (await state()).window.Pause1.replace('&', '');
  await page.keyboard.press('Escape');
  check('menus: F3 pauses, and the menu says so', [
    ...expect(paused, 'F3 did not pause'),
    ...expect(pauseCaption === wanted, `the menu says ${pauseCaption}, the game ${wanted}`),
  ]);

  // A save by the menu; the Load menu's slot says its level and score.
  const emptySlot = await (async () => {
    await choose('Hra1', 'Load1');
    const text = await caption('Hra22');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    return text;
  })();
  await choose('Hra1', 'Save1', 'Hra21');
  await page.waitForFunction(() => window.hltavecFiles.bytes('saves'));
  await choose('Hra1', 'Load1');
  const savedSlot = await caption('Hra22');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  check('menus: the saved slot says its level and score', [
    ...expect(savedSlot !== emptySlot && /1/.test(savedSlot), `${emptySlot} became ${savedSlot}`),
  ]);

  // The sound choice is checked where the game has it.
  await choose('Nastaven1', 'Zvuk1', 'PCspeaker1');
  const sound =
      await page.waitForFunction(() => window.hltavecState().window.SoundItem === 'PCspeaker1', {timeout: 10000})
          .then(() => true, () => false);
  await choose('Nastaven1', 'Zvuk1');
  await page.waitForSelector('#menu-PCspeaker1');
  const checkedItem = await page.evaluate(
      () => Array.from(document.querySelectorAll('.menu [aria-checked=true]')).map((b) => b.id).join());
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  check('menus: the sound chosen is the one checked', [
    ...expect(sound, 'the game did not take it'),
    ...expect(checkedItem === 'menu-PCspeaker1', `checked: ${checkedItem}`),
  ]);

  // The keyboard alone: F10 opens the bar's first menu, the arrows move, Enter runs.
  const before = (await state()).window.Pause1;
  await page.keyboard.press('F10');
  await page.waitForSelector('.menu');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const byKeys =
      await page.waitForFunction((caption) => window.hltavecState().window.Pause1 !== caption, {timeout: 10000}, before)
          .then(() => true, () => false);
  check('menus: F10, Down and Enter run the pause item', expect(byKeys, 'nothing changed'));
  await context.close();
}

// Sound starts with the first key; the waves and the speaker's tones follow
// the sound menu.
async function sound(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${base}?lang=en`);
  const played = () => page.evaluate(() => window.hltavecSounds.played.slice());
  await page.evaluate(() => window.hltavecLine('wait 3000'));
  const silent = await page.evaluate(() => window.hltavecSounds.context === null);
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => Object.keys(window.hltavecSounds.waves).length === 2, {timeout: 10000});
  await page.evaluate(() => window.hltavecLine('wait 3000'));
  const waves = await played();
  // The waves come packed: each unpacks to as long a sound as its file is.
  const names = ['Ham', 'Killed'];
  const seconds = (name) => (fs.statSync(path.join(data, 'sounds', `${name}.wav`)).size - 44) / 2 / 22050;
  const lengths = await page.evaluate((n) => n.map((name) => window.hltavecSounds.waves[name].duration), names);
  const whole = lengths.every((length, i) => Math.abs(length - seconds(names[i])) < 0.002);
  // Long enough for the robots to catch the hero: his death's two tones.
  await page.evaluate(() => window.hltavecLine('menu PCspeaker1'));
  await page.evaluate(() => window.hltavecLine('wait 60000'));
  const tones = (await played()).slice(waves.length);
  // Silent, the sound rests (a running one costs the CPU all the time), and
  // the next sound wakes it.
  const state = (wanted) =>
      page.waitForFunction((s) => window.hltavecSounds.context.state === s, {timeout: 5000}, wanted)
          .then(() => true, () => false);
  const rests = await state('suspended');
  await page.evaluate(() => window.hltavecSounds.tone(440, 100));
  const wakes = await state('running');
  await context.close();
  check('sound: none before a key; then the waves, then the speaker\'s tones; silent, it rests', [
    ...expect(silent, 'the page sounded before a key'),
    ...expect(waves.includes('Ham'), `waves: ${waves}`),
    ...expect(whole, `the waves last ${lengths} s`),
    ...expect(tones.join().includes('150,70') && tones.every(Number.isInteger), `tones: ${tones}`),
    ...expect(rests, 'the sound never rested'),
    ...expect(wakes, 'a tone did not wake it'),
  ]);
}

// Touch: a swipe steers; the buttons that show once the page is touched pause.
async function touch(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 960, hasTouch: true, isMobile: true});
  await page.goto(`${base}?lang=en`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  const hero = await page.evaluate(() => window.hltavecState().hero);
  const box = await (await page.$('#game')).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.touchscreen.touchStart(x, y);
  await page.touchscreen.touchMove(x + 60, y + 5);
  await page.touchscreen.touchEnd();
  const moved =
      await page.waitForFunction((left) => window.hltavecState().hero.Left > left, {timeout: 10000}, hero.Left)
          .then(() => true, () => false);
  const before = await page.evaluate(() => window.hltavecState().window.Pause1);
  await page.tap('#touch-pause');
  const paused =
      await page.waitForFunction((caption) => window.hltavecState().window.Pause1 !== caption, {timeout: 10000}, before)
          .then(() => true, () => false);
  await shot(page, 'touch');
  await context.close();
  check('touch: a swipe right sends the hero right; the pause button pauses', [
    ...expect(moved, `the hero stayed at ${hero.Left}`),
    ...expect(paused, `the caption stayed ${before}`),
  ]);
}

// A controller, as the browser's Gamepad API shows one (a stand-in the test
// moves): the d-pad and the stick steer, A answers a message, pulling it out
// in the middle of play pauses.
async function gamepad(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.testPad = {
      index: 0,
      connected: true,
      mapping: 'standard',
      axes: [0, 0, 0, 0],
      buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
    };
    Object.defineProperty(navigator, 'getGamepads', {value: () => [window.testPad]});
  });
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${base}?lang=en`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  const hero = () => page.evaluate(() => window.hltavecState().hero);
  const until = (test, arg) => page.waitForFunction(test, {timeout: 10000}, arg).then(() => true, () => false);
  const button = (index, pressed) => page.evaluate((i, p) => {
    window.testPad.buttons[i].pressed = p;
  }, index, pressed);

  const start = await hero();
  await button(15, true);  // the d-pad's right
  const right = await until((left) => window.hltavecState().hero.Left > left, start.Left);
  await button(15, false);
  const there = await hero();
  await page.evaluate(() => {
    window.testPad.axes[0] = -0.9;
  });
  const left = await until((x) => window.hltavecState().hero.Left < x, there.Left);
  await page.evaluate(() => {
    window.testPad.axes[0] = 0.1;
  });  // at rest, in the dead zone

  const running = await page.evaluate(() => window.hltavecState().window.Pause1);
  await page.evaluate(() => {
    const gone = new Event('gamepaddisconnected');
    gone.gamepad = window.testPad;
    window.dispatchEvent(gone);
  });
  const paused = await until((caption) => window.hltavecState().window.Pause1 !== caption, running);

  const answered = page.evaluate(() => window.hltavecLine('menu Hra12'));
  await dialogText(page, 'Message');
  await button(0, true);  // A
  const closed = await until(() => !document.querySelector('#windows .window.Message'));
  const exit = await answered;
  await context.close();
  check('gamepad: the d-pad and the stick steer, pulling it out pauses, A answers a message', [
    ...expect(right, `the d-pad's right left the hero at ${start.Left}`),
    ...expect(left, `the stick's left left the hero at ${there.Left}`),
    ...expect(paused, `the caption stayed ${running}`),
    ...expect(closed && exit === 0, 'the message stayed open'),
  ]);
}

runChecks(path.resolve(site), work, async (browser, base, report) => {
  check = report;
  await keptFiles(browser, base);
  await windows(browser, base);
  await menus(browser, base);
  await sound(browser, base);
  await touch(browser, base);
  await gamepad(browser, base);
  await language(browser, base);
  await ownWords(browser, base);
});
