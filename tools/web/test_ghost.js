#!/usr/bin/env node
// Racing a ghost on the page, in headless Chromium: the player's own best (the
// replay the index names for the table's first entry) is drawn where its hero
// stood at the game time since the level began, nothing of it without the
// setting, and ?script= results are the same with it on.
//
//   node tools/web/test_ghost.js SITE DATA
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {ghostBox} = require('./ghost_box');
const {runChecks} = require('./harness');

const [site, data] = process.argv.slice(2);
if (!data) {
  console.error('usage: test_ghost.js SITE DATA');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-ghost.'));
const expect = (ok, what) => (ok ? [] : [what]);

// The shipped table's best, played by a hero who runs right along its row
// from the start (the runner has it at x 425 after 1.5 s, at the wall, x 550,
// after 3 s).
const kReplay = '# Hltavec replay 1\n# date: 2026-12-15 06:00:00\n# version: 2.2\n# language: en\n' +
    '# start map: maps/level_1.map\n' +
    `# table: ${fs.readFileSync(path.join(data, 'sources', 'HiScore.dat')).toString('base64')}\n` +
    '# saves: none\n# game 1\nwait 40\nkey RIGHT\nwait 4000\n';
const kIndex = '920\tŠárka\tghost.replay\t1\n';

async function open(browser, base, ghost) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((on) => localStorage.setItem('hltavec.ghost', on), ghost);
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${base}?lang=en`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  await page.evaluate((replay, index) => {
    Module.FS.writeFile('/game/replays/ghost.replay', replay);
    Module.FS.writeFile('/game/sources/replays.idx', index);
    // The track is taken when the setting is told, as when the player turns it on.
    window.hltavecGhost.tell();
  }, kReplay, kIndex);
  return {context, page};
}

// A new game, then game time on by the test's waits, which the page's clock skips.
async function raceFor(page, waits) {
  const boxes = [];
  await page.evaluate(() => window.hltavecLine('menu Nov1', 1));
  for (const wait of waits) {
    await page.evaluate((ms) => window.hltavecLine(`wait ${ms}`, 1), wait);
    boxes.push(await ghostBox(page));
  }
  return boxes;
}

async function raced(browser, base) {
  const {context, page} = await open(browser, base, '1');
  const [early, late] = await raceFor(page, [1500, 1500]);
  if (process.env.HLTAVEC_SHOTS) console.log(JSON.stringify([early, late]));
  const center = (box) => box && (box.left + box.right) / 2;
  check('the ghost is drawn where the best game\'s hero stood at the same game time', [
    ...expect(early && late, `no ghost drawn: ${JSON.stringify([early, late])}`),
    // One sprite, in the hero's row, the first time part way, the second at the wall.
    ...expect(
        early && early.right - early.left < 40 && early.bottom - early.top < 40,
        `not one sprite: ${JSON.stringify(early)}`),
    ...expect(early && Math.abs(center(early) - 425) < 45, `after 1.5 s at ${JSON.stringify(early)}`),
    ...expect(late && Math.abs(center(late) - 550) < 30, `after 3 s at ${JSON.stringify(late)}`),
    ...expect(early && late && Math.abs(early.top - late.top) <= 2, 'the ghost left its row'),
  ]);
  await page.screenshot({path: path.join(work, 'ghost.png')});
  if (process.env.HLTAVEC_SHOTS) fs.copyFileSync(path.join(work, 'ghost.png'), process.env.HLTAVEC_SHOTS);
  await context.close();
}

async function off(browser, base) {
  const {context, page} = await open(browser, base, '0');
  const boxes = await raceFor(page, [1500]);
  const checkedOff = await page.evaluate(() => window.hltavecGhost.on);
  // The player turns it on in the Settings menu: ticked, and kept for the next visit.
  await page.click('#menu-Nastaven1');
  await page.click('#menu-RaceGhost');
  await page.click('#menu-Nastaven1');
  const ticked = await page.$eval('#menu-RaceGhost', (item) => item.getAttribute('aria-checked'));
  const kept = await page.evaluate(() => localStorage.getItem('hltavec.ghost'));
  check('without the setting no ghost is drawn; the Settings item turns it on and keeps it', [
    ...expect(boxes[0] === null, `drawn at ${JSON.stringify(boxes[0])}`),
    ...expect(checkedOff === false, 'the setting is on'),
    ...expect(ticked === 'true' && kept === '1', `the item says ${ticked}, kept ${kept}`),
  ]);
  await context.close();
}

// A script's result with the ghost on, its best in place, and off.
async function scripted(browser, base) {
  const script = 'menu SoundBlaster1\nmenu Nov1\nwait 40\nkey RIGHT\nwait 1500\ndump\nshot ghost.png\n';
  const results = [];
  for (const ghost of ['1', '0']) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((on, replay, index) => {
      localStorage.setItem('hltavec.ghost', on);
      window.hltavecPrepare = (FS) => {
        FS.mkdirTree('/game/replays');
        FS.writeFile('/game/replays/ghost.replay', replay);
        FS.writeFile('/game/sources/replays.idx', index);
      };
    }, ghost, kReplay, kIndex);
    await page.goto(
        `${base}index.html?lang=en&script=${encodeURIComponent('data:text/plain,' + encodeURIComponent(script))}`);
    await page.waitForFunction('window.hltavecResult', {timeout: 60000});
    results.push(await page.evaluate(() => JSON.stringify(window.hltavecResult)));
    await context.close();
  }
  const result = JSON.parse(results[0]);
  check('?script= results are the same with the ghost on', [
    ...expect(
        result.exit === 0 && result.dumps.length === 1 && result.shots['ghost.png'],
        `the script did not run: ${results[0].slice(0, 300)}`),
    ...expect(results[0] === results[1], 'the results differ'),
  ]);
}

let check;
runChecks(site, work, async (browser, base, harnessCheck) => {
  check = harnessCheck;
  await raced(browser, base);
  await off(browser, base);
  await scripted(browser, base);
});
