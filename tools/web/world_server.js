// What the page's world table tests share: a real hltavec-server on a SQLite
// file of the test's own that serves the built site, the page opened on it,
// and a game played there to its end as a player would.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

// Waits for what() to be true, polled, for at most ms.
async function until(what, ms = 30000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const got = await what();
    if (got) return got;
    if (Date.now() > deadline) return got;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Every server started here, to be stopped at the end whatever happened.
const servers = new Set();

// hltavec-server on the store in work serving site, listening on port (0: a free one).
async function startServer(server, site, work, port) {
  const child = childProcess.spawn(
      server,
      [
        '--db', `sqlite:${path.join(work, 'world.db')}`, '--listen', `127.0.0.1:${port}`, '--workers', '2', '--site',
        site
      ],
      {stdio: ['ignore', 'pipe', 'inherit']});
  const listening = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /listening on 127\.0\.0\.1:(\d+)/.exec(text);
      if (found) resolve(Number(found[1]));
    });
    child.on('exit', (code) => reject(new Error(`hltavec-server ended with ${code}`)));
  });
  child.stdout.resume();
  const running = {child, port: listening, base: `http://127.0.0.1:${listening}/`};
  servers.add(running);
  return running;
}

async function stopServer(running) {
  const ended = new Promise((resolve) => running.child.on('exit', resolve));
  running.child.kill('SIGTERM');
  await ended;
  servers.delete(running);
}

const api = async (running, what) => (await fetch(`${running.base}api/v1/${what}`)).json();

async function open(context, url) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 960});
  await page.goto(url);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  return page;
}

const statusLine = (page) => page.$eval('#world-status', (e) => e.textContent);

// A game played to its game over; the windows on the way answered as a player
// would: the record's name entry and the table with Enter, the world's
// question (the first time) with a name and Send. fresh: the game the page
// plays now, else a new one.
async function playToEnd(page, key, name, fresh = true) {
  if (!fresh) await page.evaluate(() => window.hltavecLine('menu Nov1'));
  await page.evaluate((k) => window.hltavecLine(`key ${k}`), key);
  let over = false;
  const played = page.evaluate(() => window.hltavecLine('wait 300000')).then(() => (over = true));
  let asked = false;
  await until(async () => {
    if (await page.$('#world-ask')) {
      await page.type('#world-name', name);
      await page.click('#world-yes');
      asked = true;
    } else if (await page.$('#windows .window.Rekord, #windows .window.TabulkaNej')) {
      await page.keyboard.press('Enter');
    }
    return over && (asked || !(await page.$('#windows .window')));
  }, 60000);
  await played;
  return asked;
}

// The replay of the last game played to its end, as the page lists it (newest first).
const lastReplay = (page) => page.evaluate(() => {
  const {file, score} = window.hltavecReplays.list().find((replay) => replay.score !== null);
  return {score: Number(score), text: new TextDecoder().decode(Module.FS.readFile(`/game/replays/${file}`))};
});

// Starts the server on a fresh store in work and Chromium, runs
// body(browser, running, check); check(name, problems) prints a line. Removes
// work at the end and exits 1 if one failed.
async function runWorldChecks(server, site, work, body) {
  let failed = 0;
  const check = (name, found) => {
    console.log(`${found.length ? 'FAIL' : 'PASS'} ${name}${found.map((f) => `\n  ${f}`).join('')}`);
    if (found.length) ++failed;
  };
  let browser = null;
  try {
    const running = await startServer(server, site, work, 0);
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu']
    });
    await body(browser, running, check);
  } catch (error) {
    console.error(error);
    ++failed;
  } finally {
    if (browser) await browser.close();
    for (const running of [...servers])
      if (running.child.exitCode === null) await stopServer(running);
    fs.rmSync(work, {recursive: true, force: true});
  }
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
}

module.exports = {
  until,
  startServer,
  stopServer,
  api,
  open,
  statusLine,
  playToEnd,
  lastReplay,
  runWorldChecks
};
