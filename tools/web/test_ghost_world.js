#!/usr/bin/env node
// The page's ghost against a real hltavec-server serving the built site: with
// the main board empty the player's own best is raced; once a game is on the
// board its hero is drawn where the runner's stood at the same game time since
// the level began, and ?script= results are the same; a map played races its
// own board's best; with the server stopped the own best stays.
//
//   node tools/web/test_ghost_world.js SITE SERVER RUNNER DATA
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {ghostBox} = require('./ghost_box');
const {until, startServer, stopServer} = require('./world_server');

const [site, server, runner, data] = process.argv.slice(2).map((arg) => arg && path.resolve(arg));
if (!data) {
  console.error('usage: test_ghost_world.js SITE SERVER RUNNER DATA');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-ghost-world.'));
const expect = (ok, what) => (ok ? [] : [what]);
let failed = 0;
const check = (name, found) => {
  console.log(`${found.length ? 'FAIL' : 'PASS'} ${name}${found.map((f) => `\n  ${f}`).join('')}`);
  if (found.length) ++failed;
};

const header = '# Hltavec replay 1\n# date: 2027-01-01 00:00:00\n# version: 2.2\n# language: en\n' +
    '# start map: maps/level_1.map\n' +
    `# table: ${fs.readFileSync(path.join(data, 'sources', 'HiScore.dat')).toString('base64')}\n` +
    '# saves: none\n# game 1\n';
// The player's own best: the shipped table's first entry, its hero leaving to the left.
const kOwnLines = ['wait 40', 'key LEFT', 'wait 4000'];
const kOwn = header + kOwnLines.join('\n') + '\n';
const kIndex = '920\tŠárka\town.replay\t1\n';
// The world's best, its hero off to the right.
const kBest =
    fs.readFileSync(path.join(__dirname, '..', '..', 'tests', 'server', 'replays', 'main_game.replay'), 'utf8');
const kTimes = [1500, 3000];
// A map's own board: a game begun by opening it, its hero off to the right
// until the robots end it.
const kMap = fs.readFileSync(path.join(data, 'maps', 'level_2.map'));
const kMapBoard = `map-${crypto.createHash('sha256').update(kMap).digest('hex')}`;
const kMapBest = header + `wait 100\nmenu Open1\n# map mine.map: ${kMap.toString('base64')}\nopen mine.map\n` +
    'wait 3\nkey RIGHT\nwait 124000\n';

// Where the runner's hero stands after ms of the lines, its level begun at 0.
function runnerStand(lines, ms) {
  const script = [];
  let at = 0;
  for (const line of lines) {
    const wait = /^wait (\d+)$/.exec(line);
    if (!wait) {
      if (!line.startsWith('#') && line) script.push(line);
      continue;
    }
    const step = Math.min(Number(wait[1]), ms - at);
    script.push(`wait ${step}`);
    at += step;
    if (at >= ms) break;
  }
  script.push('dump');
  const file = path.join(work, 'stand.script');
  fs.writeFileSync(file, script.join('\n') + '\n');
  const out = childProcess.execFileSync(runner, [file], {cwd: path.dirname(runner)}).toString();
  const {hero} = JSON.parse(out.trim().split('\n').pop());
  return {x: hero.Left + 12.5, y: hero.Top + 12.5};
}

// The world's best sent as a player's game, and judged.
async function submit(running, replay) {
  const {publicKey, privateKey} = crypto.generateKeyPairSync('ed25519');
  const body = {
    replay,
    name: 'Eva',
    key: publicKey.export({format: 'der', type: 'spki'}).subarray(-32).toString('base64'),
    sig: crypto.sign(null, Buffer.from(replay, 'utf8'), privateKey).toString('base64'),
  };
  const sent = await (await fetch(
                          `${running.base}api/v1/games`,
                          {method: 'POST', body: JSON.stringify(body), headers: {'Content-Type': 'application/json'}}))
                   .json();
  await until(async () => (await (await fetch(`${running.base}api/v1/games/${sent.id}`)).json()).status !== 'queued');
  return sent.id;
}

// The page with the ghost on, the own best in its files; taking part when send.
async function open(browser, running, send) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => localStorage.setItem('hltavec.ghost', '1'));
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${running.base}?lang=en`);
  await page.waitForFunction('window.hltavecFrames > 0 && window.hltavecWorld.there', {timeout: 60000});
  await page.evaluate((replay, index) => {
    Module.FS.writeFile('/game/replays/own.replay', replay);
    Module.FS.writeFile('/game/sources/replays.idx', index);
  }, kOwn, kIndex);
  if (send) await takePart(page);
  return {context, page};
}

// As the player's answer to the world's question keeps it.
const takePart = (page) => page.evaluate(() => new Promise((resolve, reject) => {
                                           const asked = indexedDB.open('hltavec-world', 1);
                                           asked.onsuccess = () => {
                                             const transaction = asked.result.transaction('kept', 'readwrite');
                                             transaction.objectStore('kept').put({send: true, name: 'Eva'}, 'choice');
                                             transaction.oncomplete = () => {
                                               window.hltavecGhost.tell();
                                               resolve();
                                             };
                                             transaction.onerror = () => reject(transaction.error);
                                           };
                                           asked.onerror = () => reject(asked.error);
                                         }));

// The ghost's box's middle.
async function ghostAt(page) {
  const box = await ghostBox(page);
  return box && {x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2, width: box.right - box.left};
}

// A new game, game time on by the test's waits; the ghost against where the
// runner's hero of lines stood.
async function raced(page, lines, start = 'menu Nov1') {
  await page.evaluate((line) => window.hltavecLine(line, 1), start);
  const problems = [];
  let at = 0;
  for (const since of kTimes) {
    await page.evaluate((ms) => window.hltavecLine(`wait ${ms}`, 1), since - at);
    at = since;
    const ghost = await ghostAt(page);
    const stand = runnerStand(lines, since);
    if (!ghost || ghost.width > 40 || Math.abs(ghost.x - stand.x) > 10 || Math.abs(ghost.y - stand.y) > 10)
      problems.push(
          `after ${since} ms the ghost is at ${JSON.stringify(ghost)}, the hero was at ${JSON.stringify(stand)}`);
  }
  return problems;
}

// A script's result on the page with the ghost on and the world's best there, and off.
async function scripted(browser, running) {
  const script = 'menu SoundBlaster1\nmenu Nov1\nwait 40\nkey RIGHT\nwait 1500\ndump\nshot ghost.png\n';
  const results = [];
  for (const ghost of ['1', '0']) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((on) => localStorage.setItem('hltavec.ghost', on), ghost);
    await page.goto(`${running.base}index.html?lang=en&script=${
        encodeURIComponent('data:text/plain,' + encodeURIComponent(script))}`);
    await page.waitForFunction('window.hltavecResult', {timeout: 60000});
    results.push(await page.evaluate(() => JSON.stringify(window.hltavecResult)));
    await context.close();
  }
  const result = JSON.parse(results[0]);
  return [
    ...expect(
        result.exit === 0 && result.dumps.length === 1 && result.shots['ghost.png'],
        `the script did not run: ${results[0].slice(0, 300)}`),
    ...expect(results[0] === results[1], 'the results differ'),
  ];
}

const settled = (page) =>
    until(() => page.evaluate(() => !window.hltavecGhost.looking && window.hltavecGhost.asked !== ''));

(async () => {
  let running = null;
  let browser = null;
  try {
    running = await startServer(server, site, work, 0);
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu']
    });
    {
      const {context, page} = await open(browser, running, true);
      await settled(page);
      check('ghost: with the main board empty the player\'s own best is raced', await raced(page, kOwnLines));
      await context.close();
    }
    const id = await submit(running, kBest);
    {
      const {context, page} = await open(browser, running, true);
      const came = await until(() => page.evaluate((game) => window.hltavecWorldGhost === game, id));
      check('ghost: the main board\'s best is raced, its hero where the runner\'s stood', [
        ...expect(came, `the board's best ${id} did not come`),
        ...(await raced(page, kBest.split('\n'))),
      ]);
      // HLTAVEC_SHOTS names a folder where the picture is kept to be looked at.
      if (process.env.HLTAVEC_SHOTS)
        await page.screenshot({path: path.join(process.env.HLTAVEC_SHOTS, 'ghost-world.png')});
      await context.close();
      check('ghost: ?script= results are the same with the world\'s best there', await scripted(browser, running));
    }
    {
      const id = await submit(running, kMapBest);
      const board = await (await fetch(`${running.base}api/v1/games/${id}`)).json();
      const {context, page} = await open(browser, running, true);
      await settled(page);
      await page.evaluate((map) => Module.FS.writeFile('/game/mine.map', new Uint8Array(map)), [...kMap]);
      const mine = path.join(work, 'mine.map');
      fs.writeFileSync(mine, kMap);
      // Once its best has come the map is played again from its start.
      await page.evaluate(() => window.hltavecLine('play /game/mine.map', 1));
      const came = await until(() => page.evaluate((game) => window.hltavecWorldGhost === game && game, id)) ||
          await page.evaluate(() => window.hltavecWorldGhost);
      const problems = await raced(page, [`play ${mine}`, 'wait 3', 'key RIGHT', 'wait 4000'], 'play /game/mine.map');
      check('ghost: a map played races the best of the map\'s own board', [
        ...expect(board.board === kMapBoard, `the server put it on ${board.board}, not ${kMapBoard}`),
        ...expect(came === id, `the ghost raced is ${came}, not the map's best ${id}`),
        ...problems,
      ]);
      await context.close();
    }
    {
      // Loaded while the server was there, asked once it has gone.
      const {context, page} = await open(browser, running, false);
      await stopServer(running);
      await takePart(page);
      await settled(page);
      const world = await page.evaluate(() => window.hltavecWorldGhost || '');
      check('ghost: with the server stopped the player\'s own best is raced', [
        ...expect(world === '', `the world's ${world} is raced`),
        ...(await raced(page, kOwnLines)),
      ]);
      // A published replay that is damaged, foreign or hostile (days of waits) gives no ghost.
      const hostile = [
        header + 'wait 1\nkey RIGHT\nwait 518400000\n', header + 'nonsense\n', '\x89PNG\r\n', header + 'shot x.png\n'
      ];
      const taken = await page.evaluate(
          (replays) => replays.map((replay) => {
            Module.FS.writeFile('/tmp/hostile.replay', replay);
            window.hltavecGhost.race('main', 'hostile', '/tmp/hostile.replay');
            return window.hltavecWorldGhost;
          }),
          hostile);
      check('ghost: days of waits end; a damaged published replay gives no world ghost, the own best stays', [
        ...expect(
            JSON.stringify(taken) === JSON.stringify(['hostile', '', '', '']),
            `taken as tracks: ${JSON.stringify(taken)}`),
        ...(await raced(page, kOwnLines)),
      ]);
      await context.close();
    }
  } catch (error) {
    console.error(error);
    ++failed;
  } finally {
    if (browser) await browser.close();
    if (running && running.child.exitCode === null) await stopServer(running);
    fs.rmSync(work, {recursive: true, force: true});
  }
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
})();
