'use strict';
// Plays a game to its game over on the page of SITE in headless Chromium and
// keeps the replay it wrote in OUT/page_game_over.replay, for the judge's
// corpus (tests/server/corpus): a turn, then nothing till the robots end it.
// About a minute of real time.
//
//   node tools/server/record_page_corpus.js SITE OUT
const fs = require('fs');
const os = require('os');
const path = require('path');
const {runChecks} = require('../web/harness');
const [site, out] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-page-corpus.'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

runChecks(site, work, async (browser, base, check) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${base}?lang=cs`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  await sleep(6000);
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => window.hltavecState().hero.Lives < 0, {timeout: 120000, polling: 500});
  await sleep(2000);
  const files = await page.evaluate(() => Module.FS.readdir('/game/replays').filter((n) => n.endsWith('.replay')));
  const bytes = Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(`/game/replays/${f}`)), files[0]));
  fs.mkdirSync(out, {recursive: true});
  fs.writeFileSync(path.join(out, 'page_game_over.replay'), bytes);
  await context.close();
  check('recorded', []);
});
