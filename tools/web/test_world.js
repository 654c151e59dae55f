#!/usr/bin/env node
// The page's world table against a real hltavec-server on SQLite that serves
// the built site: a game played to its end is submitted and ranked; with the
// server stopped a game waits in the outbox, the page is closed, the server
// started again and the page opened: the game is sent once and ranked; a
// replay's link opened in a fresh page plays it to the runner's picture; a
// game the server refuses says why.
//
//   node tools/web/test_world.js SITE SERVER RUNNER DATA
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PNG} = require('pngjs');
const {until, startServer: startOn, stopServer, api, open, statusLine, playToEnd, lastReplay, runWorldChecks} =
    require('./world_server');

const [site, server, runner, data] = process.argv.slice(2);
if (!data) {
  console.error('usage: test_world.js SITE SERVER RUNNER DATA');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-world.'));
const expect = (ok, what) => (ok ? [] : [what]);
const kWidth = 600;
const kHeight = 440;
// The PASS / FAIL line of a check, once the checks run.
let check = null;

const startServer = (port) => startOn(server, site, work, port);

// HLTAVEC_SHOTS names a folder where the screenshots are kept to be looked at.
function keepShot(name) {
  if (process.env.HLTAVEC_SHOTS) fs.copyFileSync(path.join(work, name), path.join(process.env.HLTAVEC_SHOTS, name));
}

async function metric(running, line) {
  const text = await (await fetch(`${running.base}metrics`)).text();
  const found = text.split('\n').find((l) => l.startsWith(line));
  return found ? Number(found.split(' ').pop()) : 0;
}

async function submitted(browser, running) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${running.base}?lang=en`);
  // The name as the name entry takes it: the letter no table's file can store dropped.
  const asked = await playToEnd(page, 'RIGHT', 'Web\u4e2d1');
  const shown =
      await until(async () => /^Sent to the world table: 1st of 1$/.test(await statusLine(page)) && statusLine(page));
  const board = await api(running, 'boards/main');
  const {score} = await lastReplay(page);
  check('world: a game played to its end is submitted and ranked, the line under the board says so', [
    ...expect(asked, 'the page did not ask whether to send'),
    ...expect(shown, `the line says ${JSON.stringify(await statusLine(page))}`),
    ...expect(
        board.total === 1 && board.entries[0].name === 'Web1' && board.entries[0].score === score,
        `the board is ${JSON.stringify(board)}, the game's score ${score}`),
  ]);

  // The World window lists what the server lists, the player's own row marked;
  // its replay downloaded is the one the server publishes.
  await page.click('#world');
  await page.waitForSelector('#world table tr');
  const rows = await page.$$eval('#world table tr', (trs) => trs.map((tr) => [tr.textContent, tr.className]));
  const place = await page.$eval('#world .body', (e) => e.textContent);
  await page.screenshot({path: path.join(work, 'world-desktop.png')});
  keepShot('world-desktop.png');
  check('world: the World window shows the board and the player\'s place', [
    ...expect(
        rows.length === 1 && rows[0][0].startsWith(`1.Web1${score}`) && rows[0][1] === 'mine',
        `the rows are ${JSON.stringify(rows)}`),
    ...expect(place.includes('Your place: 1st of 1'), `the window says ${place}`),
  ]);
  await page.keyboard.press('Escape');
  return {context, page};
}

async function outboxOutlivesThePage(browser, running, context, page) {
  const port = running.port;
  await stopServer(running);
  await playToEnd(page, 'LEFT', '', false);
  const waiting = await until(async () => /waiting to be sent/.test(await statusLine(page)));
  const {score} = await lastReplay(page);
  await page.close();
  const again = await startServer(port);
  const reopened = await open(context, `${again.base}?lang=en`);
  const shown = await until(async () => /^Sent to the world table: 1st of 1$/.test(await statusLine(reopened)));
  // A further look a moment later sends nothing more.
  await reopened.evaluate(() => window.hltavecWorld.send());
  const accepted = await metric(again, 'hltavec_submissions_total{outcome="accepted"}');
  const repeated = await metric(again, 'hltavec_submissions_total{outcome="again"}');
  const games = await metric(again, 'hltavec_games{status="verified"}');
  const board = await api(again, 'boards/main');
  check('world: a game ended with the server down waits in the outbox, outlives the page, is sent once', [
    ...expect(waiting, `the line said ${JSON.stringify(await statusLine(page).catch(() => '?'))}`),
    ...expect(shown, `after the restart the line says ${JSON.stringify(await statusLine(reopened))}`),
    ...expect(accepted === 1 && repeated === 0, `accepted ${accepted}, sent again ${repeated}`),
    ...expect(games === 2, `${games} games verified`),
    ...expect(
        board.total === 1 && board.entries[0].score === Math.max(score, board.entries[0].score),
        `the board is ${JSON.stringify(board)}`),
  ]);
  return {again, page: reopened};
}

// A game the server refuses says so under the board, with the server's reason:
// one whose replay holds a line a replay may not (a shot).
async function refusedSaysWhy(running, page) {
  const {text} = await lastReplay(page);
  const hostile = text.replace(/^(# game 1)$/m, '$1\nshot stolen.png');
  await page.evaluate((replay) => window.hltavecWorld.gameOver(replay), hostile);
  const shown = await until(async () => /^Refused by the world table: ./.test(await statusLine(page)));
  const id = await page.evaluate(() => window.hltavecWorld.last);
  const game = await api(running, `games/${id}`);
  const line = await statusLine(page);
  check('world: a game the server refuses says why under the board', [
    ...expect(hostile !== text, 'the replay has no "# game 1" line'),
    ...expect(
        shown && game.status === 'refused' && line.endsWith(game.reason),
        `the line says ${JSON.stringify(line)}, the server ${JSON.stringify(game)}`),
  ]);
}

// The runner's picture of a replay played to its end.
function runnerShot(text) {
  const run = fs.mkdtempSync(path.join(work, 'run.'));
  for (const folder of ['images', 'maps', 'sounds', 'sources'])
    fs.cpSync(path.join(data, folder), path.join(run, folder), {recursive: true});
  fs.writeFileSync(path.join(run, 'game.replay'), text);
  childProcess.spawnSync(
      path.resolve(runner), ['--exe-dir', run, '--shot', 'end.png', 'game.replay'], {cwd: run, encoding: 'utf8'});
  const file = path.join(run, 'end.png');
  return fs.existsSync(file) ? PNG.sync.read(fs.readFileSync(file)).data : null;
}

async function linkPlays(browser, running, page) {
  const {text} = await lastReplay(page);
  const link = await page.evaluate(async () => {
    const {file} = window.hltavecReplays.list().find((replay) => replay.score !== null);
    await window.hltavecReplays.copyLink(Module.FS.readFile(`/game/replays/${file}`));
    return window.hltavecReplays.lastLink;
  });
  const fresh = await browser.createBrowserContext();
  const requests = [];
  const opened = await fresh.newPage();
  opened.on('request', (request) => requests.push(request.url()));
  await opened.setViewport({width: 390, height: 844});
  await opened.goto(link);
  await opened.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  const watching = await until(() => opened.evaluate(() => window.hltavecReplays && window.hltavecReplays.watching));
  await opened.screenshot({path: path.join(work, 'link-phone.png')});
  keepShot('link-phone.png');
  await opened.evaluate(() => window.hltavecReplays.send(35));  // End: the replay's end
  const rgba = await opened.evaluate((width, height) => {
    const words = new Uint32Array(Module.HEAPU8.buffer, Module._hltavec_shot(), width * height);
    const out = [];
    words.forEach((w) => out.push((w >>> 16) & 255, (w >>> 8) & 255, w & 255, (w >>> 24) & 255));
    return out;
  }, kWidth, kHeight);
  const state = await opened.$eval('#watch-state', (e) => e.textContent);
  const png = runnerShot(text);
  const differing = png ? rgba.filter((byte, i) => byte !== png[i]).length : -1;
  // What a request sends: its address without the fragment, which stays in the browser.
  const carried = link.slice(link.indexOf('#replay=') + 8, link.indexOf('#replay=') + 40);
  const leaked = requests.filter((url) => url.split('#')[0].includes(carried));
  check('link: a replay\'s link opened in a fresh page plays it to the runner\'s picture, and no server sees it', [
    ...expect(link.length < 8000, `the link is ${link.length} characters`),
    ...expect(watching, 'the page does not play the link'),
    ...expect(!/ 0:00 \//.test(state), `the replay played is empty: ${state}`),
    ...expect(differing === 0, `${differing} bytes differ from the runner's picture`),
    ...expect(!leaked.length, `requested ${leaked}`),
  ]);
  await fresh.close();
}

runWorldChecks(server, site, work, async (browser, running, checkNow) => {
  check = checkNow;
  const {context, page} = await submitted(browser, running);
  const after = await outboxOutlivesThePage(browser, running, context, page);
  await linkPlays(browser, after.again, after.page);
  await refusedSaysWhy(after.again, after.page);
});
