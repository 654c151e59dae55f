#!/usr/bin/env node
// The page's key as a recovery code, against the window's own codes (made and
// taken by hltavec_world_code, the window's key class) and a real
// hltavec-server: the page shows its key's code, which the window takes as the
// same key; a window's code taken by the page makes the page send as that
// player (the server counts the page's game and a game signed with the code's
// seed as one player's); a known seed gives its known key; a mistyped code
// changes nothing; a key made before keys could be shown still sends. And the
// World window shows the board of a map opened and played before any game on
// it was sent.
//
//   node tools/web/test_world_key.js SITE SERVER CODE_TOOL DATA
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {until, api, open, statusLine, playToEnd, lastReplay, runWorldChecks} = require('./world_server');

const [site, server, codeTool, data] = process.argv.slice(2);
if (!data) {
  console.error('usage: test_world_key.js SITE SERVER CODE_TOOL DATA');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-world-key.'));
const expect = (ok, what) => (ok ? [] : [what]);
const kCodeShape = /^([0-9a-f]{4}-){16}[0-9a-f]{4}$/;
// RFC 8032's first test key, whose code the window's tests fix too.
const kKnownCode = '9d61-b19d-effd-5a60-ba84-4af4-92ec-2cc4-4449-c569-7b32-6919-703b-ac03-1cae-7f60-e4ea';
const kKnownKey = '11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=';

// What the window's key class makes of a code: its public key, or null.
function windowTakes(code) {
  const run = childProcess.spawnSync(codeTool, ['take', code], {encoding: 'utf8'});
  return run.status === 0 ? run.stdout.trim() : null;
}

function windowMakes(name) {
  const run = childProcess.spawnSync(codeTool, ['make', path.join(work, name)], {encoding: 'utf8'});
  const [code, key] = run.stdout.trim().split('\n');
  return {code, key};
}

// The key the page keeps, as its public half.
const keptKey = (page) => page.evaluate(() => new Promise((resolve) => {
                                          const asked = indexedDB.open('hltavec-world', 1);
                                          asked.onsuccess = () => {
                                            const got = asked.result.transaction('kept').objectStore('kept').get('key');
                                            got.onsuccess = () => resolve(got.result ? got.result.publicKey : null);
                                          };
                                        }));

async function openSettings(page) {
  await page.click('#menu-Nastaven1');
  await page.click('#menu-WorldSettings');
  await page.waitForSelector('#world-key');
  await until(() => page.$eval('#world-own', (e) => e.textContent !== ''));
}

const shownCode = (page) => page.$eval('#world-own code', (e) => e.textContent).catch(() => null);
const said = (page) => page.$eval('#world-key-said', (e) => e.textContent);

async function typeCode(page, code) {
  await page.$eval('#world-other-code', (e) => (e.value = ''));
  await page.type('#world-other-code', code);
  await page.click('#world-take');
  await until(async () => (await said(page)) !== '' || !code);
}

// The page's own code, taken by the window, is the page's key; it stays the
// same when the page is opened again.
async function pageCodeToWindow(browser, running, check) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${running.base}?lang=en`);
  await openSettings(page);
  const code = await shownCode(page);
  const key = await keptKey(page);
  await page.close();
  const again = await open(context, `${running.base}?lang=en`);
  await openSettings(again);
  const later = await shownCode(again);
  check('key: the page shows its key as a recovery code the window takes as the same key', [
    ...expect(kCodeShape.test(code || ''), `the code shown is ${JSON.stringify(code)}`),
    ...expect(key && windowTakes(code) === key, `the window takes it as ${windowTakes(code)}, the page has ${key}`),
    ...expect(later === code, `opened again the page shows ${later}`),
  ]);
  await context.close();
}

// A game as the window would send it: signed with the code's seed (the
// WebCrypto / PKCS#8 form the page imports), under another name.
async function sendSignedBy(running, code, replay, name) {
  const seed = Buffer.from(code.replace(/-/g, '').slice(0, 64), 'hex');
  const prefix = Buffer.from('302e020100300506032b657004220420', 'hex');
  const privateKey = crypto.createPrivateKey({key: Buffer.concat([prefix, seed]), format: 'der', type: 'pkcs8'});
  const sig = crypto.sign(null, Buffer.from(replay), privateKey).toString('base64');
  const key = crypto.createPublicKey(privateKey).export({format: 'der', type: 'spki'}).subarray(-32).toString('base64');
  const answer = await fetch(
      `${running.base}api/v1/games`,
      {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify({replay, name, key, sig})});
  const {id} = await answer.json();
  return until(async () => (await api(running, `games/${id}`)).status !== 'queued' && api(running, `games/${id}`));
}

// The window's code taken by the page: the page shows that code, keeps that
// key, and its game ranks under it, one player with the window's game.
async function windowCodeToPage(browser, running, check) {
  const window = windowMakes('window-key');
  const context = await browser.createBrowserContext();
  const page = await open(context, `${running.base}?lang=en`);
  await openSettings(page);
  const before = await shownCode(page);
  await typeCode(page, ` ${window.code.toUpperCase()} `);
  const told = await said(page);
  const shown = await shownCode(page);
  const kept = await keptKey(page);
  await page.keyboard.press('Escape');
  await playToEnd(page, 'RIGHT', 'Page');
  const ranked = await until(async () => /^Sent to the world table: /.test(await statusLine(page)));
  const board = await api(running, 'boards/main');
  const {text} = await lastReplay(page);
  const windowGame = await sendSignedBy(running, window.code, `${text}# sent by the window\n`, 'Window');
  const after = await api(running, 'boards/main');
  check('key: a code the window shows, taken by the page, is the key the page sends its games under', [
    ...expect(before && before !== window.code, `before taking it the page showed ${before}`),
    ...expect(told === 'Code taken: this page now sends its games as the player of this code.', `it said ${told}`),
    ...expect(shown === window.code && kept === window.key, `the page shows ${shown}, keeps ${kept}`),
    ...expect(ranked, `the line says ${JSON.stringify(await statusLine(page))}`),
    ...expect(windowGame.status === 'verified', `the window's game is ${JSON.stringify(windowGame)}`),
    ...expect(
        after.total === board.total && after.entries.filter((e) => e.name === 'Window').length === 0 &&
            after.entries.filter((e) => e.name === 'Page').length === 1,
        `one player's games count twice: ${JSON.stringify(board)}, then ${JSON.stringify(after)}`),
  ]);
  return {context, page, replay: text};
}

// A known seed's code gives its known key; a mistyped code changes nothing
// and says so.
async function knownAndMistyped(browser, running, check) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${running.base}?lang=en`);
  await openSettings(page);
  await typeCode(page, kKnownCode);
  const known = [await shownCode(page), await keptKey(page)];
  if (process.env.HLTAVEC_SHOTS) await page.screenshot({path: path.join(process.env.HLTAVEC_SHOTS, 'world-key.png')});
  const swapped = `${kKnownCode[0] === '9' ? '8' : '9'}${kKnownCode.slice(1)}`;
  const refused = [];
  for (const bad of [swapped, kKnownCode.slice(5), `${kKnownCode}-0000`, `g${kKnownCode.slice(1)}`, 'x']) {
    await typeCode(page, bad);
    const told = await said(page);
    if (!/^This is not a recovery code: check every group\. Nothing was changed\.$/.test(told) ||
        (await shownCode(page)) !== kKnownCode || (await keptKey(page)) !== kKnownKey)
      refused.push(`${bad}: it said ${told}, shows ${await shownCode(page)}, keeps ${await keptKey(page)}`);
  }
  check('key: a known seed\'s code gives its known key; a mistyped code changes nothing and says so', [
    ...expect(known[0] === kKnownCode && known[1] === kKnownKey, `the page shows ${known[0]}, keeps ${known[1]}`),
    ...expect(windowTakes(swapped) === null, 'the window takes the mistyped code'),
    ...refused,
  ]);
  await context.close();
}

// A key made before keys could be exported: the page says it has no code,
// and it still signs what the page sends.
async function oldKeyStillSends(browser, running, check, replay) {
  const context = await browser.createBrowserContext();
  const page = await open(context, `${running.base}?lang=en`);
  const old =
      await page.evaluate(() => new Promise(async (resolve) => {
                            const made = await crypto.subtle.generateKey({name: 'Ed25519'}, false, ['sign', 'verify']);
                            const raw = new Uint8Array(await crypto.subtle.exportKey('raw', made.publicKey));
                            const publicKey = btoa(String.fromCharCode(...raw));
                            const asked = indexedDB.open('hltavec-world', 1);
                            asked.onsuccess = () => {
                              const store = asked.result.transaction('kept', 'readwrite').objectStore('kept');
                              store.put({privateKey: made.privateKey, publicKey}, 'key');
                              store.put({send: true, name: 'Old'}, 'choice');
                              store.transaction.oncomplete = () => resolve(publicKey);
                            };
                          }));
  await openSettings(page);
  const text = await page.$eval('#world-own', (e) => e.textContent);
  await page.keyboard.press('Escape');
  await page.evaluate((r) => window.hltavecWorld.gameOver(r), `${replay}# an old key's\n`);
  const sent = await until(async () => /^Sent to the world table: /.test(await statusLine(page)));
  check('key: a key made before keys could be shown says it has no code and still sends', [
    ...expect(
        /was made before keys could be shown as a code/.test(text) && !(await page.$('#world-own code')),
        `the settings say ${text}`),
    ...expect(sent && (await keptKey(page)) === old, `the line says ${JSON.stringify(await statusLine(page))}`),
  ]);
  await context.close();
}

// A map opened from the disk and played: the World window shows its board
// ("map-" and the SHA-256 of the file) before any game on it was sent, then
// the game sent on it.
async function mapBoardBeforeSending(running, check, page) {
  const map = path.join(work, 'mine.map');
  fs.copyFileSync(path.join(data, 'maps', 'level_1.map'), map);
  const board = `map-${crypto.createHash('sha256').update(fs.readFileSync(map)).digest('hex')}`;
  const asked = [];
  page.on('request', (request) => asked.push(new URL(request.url()).pathname));
  await page.keyboard.press('F4');
  await page.waitForSelector('#windows .window.OpenDlg');
  await (await page.$('#windows .window.OpenDlg input[type=file]')).uploadFile(map);
  await page.waitForFunction(() => window.hltavecState().world.MapFile === '/player/mine.map', {timeout: 10000});
  await page.click('#world');
  await page.waitForSelector('#world-board-map.open');
  await until(() => page.$eval('#world .body', (e) => /empty/.test(e.textContent)));
  const before = await page.$eval('#world .body', (e) => e.textContent);
  await page.keyboard.press('Escape');
  const lastGame = () => page.evaluate(() => window.hltavecWorld.last);
  const mainGame = await lastGame();
  await playToEnd(page, 'RIGHT', '');
  const sent = await until(
      async () =>
          (await lastGame()) !== mainGame && /^Sent to the world table: 1st of 1$/.test(await statusLine(page)));
  await page.click('#world');
  await page.waitForSelector('#world-board-map.open');
  await page.waitForSelector('#world table tr');
  const rows = await page.$$eval('#world table tr', (trs) => trs.map((tr) => tr.className));
  const listed = await api(running, `boards/${board}`);
  await page.keyboard.press('Escape');
  check('map board: the board of the map played shows before a game on it is sent, then lists it', [
    ...expect(asked.includes(`/api/v1/boards/${board}`), `the page asked for ${asked.filter((a) => /boards/.test(a))}`),
    ...expect(/The board is empty so far\./.test(before), `the window said ${before}`),
    ...expect(
        sent && listed.total === 1, `the line says ${await statusLine(page)}, the board ${JSON.stringify(listed)}`),
    ...expect(rows.length === 1 && rows[0] === 'mine', `the rows are ${JSON.stringify(rows)}`),
  ]);
}

runWorldChecks(server, site, work, async (browser, running, check) => {
  await pageCodeToWindow(browser, running, check);
  const {context, page, replay} = await windowCodeToPage(browser, running, check);
  await knownAndMistyped(browser, running, check);
  await oldKeyStillSends(browser, running, check, replay);
  await mapBoardBeforeSending(running, check, page);
  await context.close();
});
