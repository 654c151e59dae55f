'use strict';
// Plays two games on the page of SITE in headless Chromium and keeps the
// replays it wrote in OUT (NAME.replay), with the game's state then
// (NAME.state.json): turns and a pause in Czech; a map from the disk in English.
//
//   node record_page.js SITE DATA OUT
const fs = require('fs');
const os = require('os');
const path = require('path');
const {runChecks} = require('../web/harness');
const [site, data, out] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-recfix.'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function open(browser, base, query) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${base}${query}`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  return {context, page};
}

async function keep(page, name) {
  const running = await page.evaluate(() => window.hltavecState().window.Pause1);
  await page.keyboard.press('F3');
  await page.waitForFunction((caption) => window.hltavecState().window.Pause1 !== caption, {timeout: 10000}, running);
  await sleep(300);
  const files = await page.evaluate(() => Module.FS.readdir('/game/replays').filter((n) => n.endsWith('.replay')));
  const bytes = Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(`/game/replays/${f}`)), files[0]));
  const state = await page.evaluate(() => window.hltavecState());
  fs.writeFileSync(path.join(out, `${name}.replay`), bytes);
  fs.writeFileSync(path.join(out, `${name}.state.json`), JSON.stringify(state));
}

runChecks(site, work, async (browser, base, check) => {
  {
    const {context, page} = await open(browser, base, '?lang=cs');
    await page.keyboard.press('ArrowRight');
    await sleep(520);
    await page.keyboard.press('ArrowDown');
    await sleep(370);
    await page.keyboard.press('F3');
    await sleep(280);
    await page.keyboard.press('F3');
    await sleep(430);
    await page.keyboard.press('ArrowLeft');
    await sleep(610);
    await page.keyboard.press('ArrowUp');
    await sleep(240);
    await page.keyboard.press('ArrowRight');
    await sleep(330);
    await keep(page, 'page_turns_pause');
    await context.close();
  }
  {
    const {context, page} = await open(browser, base, '?lang=en');
    await page.keyboard.press('ArrowLeft');
    await sleep(410);
    await page.keyboard.press('F4');
    await page.waitForSelector('#windows .window.OpenDlg');
    await sleep(260);
    const map = path.join(work, 'mine.map');
    fs.copyFileSync(path.join(data, 'maps', 'level_2.map'), map);
    await (await page.$('#windows .window.OpenDlg input[type=file]')).uploadFile(map);
    await page.waitForFunction(() => !document.querySelector('#windows .window.OpenDlg'));
    await sleep(380);
    await page.keyboard.press('ArrowRight');
    await sleep(560);
    await page.keyboard.press('ArrowDown');
    await sleep(290);
    await page.keyboard.press('ArrowLeft');
    await sleep(470);
    await keep(page, 'page_english_map');
    await context.close();
  }
  check('recorded', []);
});
