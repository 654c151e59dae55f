#!/usr/bin/env node
// Replays on the page, in headless Chromium: a game played with keys at odd
// moments is recorded, downloaded byte for byte and played by the runner to the
// same state and picture; a replay the real window recorded, watched on the
// page, ends on the runner's picture, and the game is given back as it was;
// damaged, foreign and hostile files are refused with nothing changed.
//
//   node tools/web/test_replays.js SITE RUNNER DATA SCRIPT_DIR [SHOT_DIR]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PNG} = require('pngjs');
const {runChecks} = require('./harness');

const [site, runner, data, scriptDir, shotDir] = process.argv.slice(2);
if (!scriptDir) {
  console.error('usage: test_replays.js SITE RUNNER DATA SCRIPT_DIR [SHOT_DIR]');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-replays.'));
const expect = (ok, what) => (ok ? [] : [what]);
const kWidth = 600;
const kHeight = 440;

async function shot(page, name) {
  if (shotDir) await page.screenshot({path: path.join(shotDir, `${name}.png`)});
}

// The runner plays the replay in a fresh copy of the game's data: its exit,
// dumps and the PNG of its --shot (options: ['--shot', 'NAME.png'], and
// --lang; in the replay's language unless told).
function runNative(text, options = []) {
  const run = fs.mkdtempSync(path.join(work, 'run.'));
  for (const folder of ['images', 'maps', 'sounds', 'sources'])
    fs.cpSync(path.join(data, folder), path.join(run, folder), {recursive: true});
  fs.writeFileSync(path.join(run, 'game.replay'), text);
  const done = childProcess.spawnSync(
      path.resolve(runner), ['--exe-dir', run, ...options, 'game.replay'], {cwd: run, encoding: 'utf8'});
  const shots = {};
  for (const file of fs.readdirSync(run).filter((f) => f.endsWith('.png')))
    shots[file] = PNG.sync.read(fs.readFileSync(path.join(run, file))).data;
  return {exit: done.status, stderr: done.stderr, dumps: done.stdout.split('\n').filter((l) => l), shots};
}

// What the canvas shows, composed afresh (the replay's while one plays), as
// RGBA bytes, with the game's state and time at that moment.
const canvasState = (page) => page.evaluate((width, height) => {
  const words = new Uint32Array(Module.HEAPU8.buffer, Module._hltavec_shot(), width * height);
  const rgba = [];
  words.forEach((w) => rgba.push((w >>> 16) & 255, (w >>> 8) & 255, w & 255, (w >>> 24) & 255));
  return {state: window.hltavecState(), rgba};
}, kWidth, kHeight);

// The map's path differs between the two, and the log holds what happened
// since the last look, which the page's tests take more often.
function comparable(state) {
  const copy = JSON.parse(JSON.stringify(state));
  if (copy.world) delete copy.world.MapFile;
  delete copy.log;
  return JSON.stringify(copy);
}

// A replay carries the table's names as neutral ones but for the player's own:
// the game it plays differs from the recorded one in the names alone.
function comparableReplayed(state) {
  const copy = JSON.parse(comparable(state));
  if (copy.window) delete copy.window.HiScorer;
  if (copy.table) delete copy.table.jmena;
  return JSON.stringify(copy);
}

// The scores of the table a replay carries, which keep their values whatever
// names it carries with them.
function tableScores(replay) {
  const line = /^# table: (.*)$/m.exec(replay);
  if (!line) return null;
  return Buffer.from(line[1], 'base64').toString('latin1').split('\r\n').filter((_, i) => i % 2).join(',');
}

const now = (page) => page.evaluate(() => window.hltavecState().time);
const pauseCaption = (page) => page.evaluate(() => window.hltavecState().window.Pause1);

// The canvas shows what the game's picture, composed afresh, shows.
const canvasShowsShot = (page) => page.evaluate((width, height) => {
  const drawn = document.getElementById('game').getContext('2d').getImageData(0, 0, width, height);
  const words = new Uint32Array(Module.HEAPU8.buffer, Module._hltavec_shot(), width * height);
  return words.every(
      (w, i) => drawn.data[4 * i] === ((w >>> 16) & 255) && drawn.data[4 * i + 1] === ((w >>> 8) & 255) &&
          drawn.data[4 * i + 2] === (w & 255));
}, kWidth, kHeight);

const pixelsDiffering = (rgba, png) => rgba.filter((byte, i) => byte !== png[i]).length;
// The same, but for the strip's record holder, whom a replay names neutrally.
const inHolder = (i) => (i >> 2) % kWidth >= 6 && (i >> 2) % kWidth < 121 && Math.floor((i >> 2) / kWidth) >= 6 &&
    Math.floor((i >> 2) / kWidth) < 31;
const pixelsDifferingBesideHolder = (rgba, png) => rgba.filter((byte, i) => byte !== png[i] && !inHolder(i)).length;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function open(context) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${context.base}?lang=en`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  return page;
}

// The page's list of replays: [{file, date, score}], newest first, as shown.
async function openList(page) {
  await page.click('#replays');
  await page.waitForSelector('#windows .window.Replays');
  return page.evaluate(() => window.hltavecReplays.list());
}

async function closeList(page) {
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('#windows .window.Replays'));
}

// Loads a file through the list's "from my disk" chooser.
async function uploadReplay(page, name, bytes) {
  const file = path.join(work, name);
  fs.writeFileSync(file, bytes);
  await openList(page);
  await (await page.$('#upload-replay')).uploadFile(file);
}

const watching = (page) => page.evaluate(() => window.hltavecReplays.watching);
const stateLine = (page) => page.$eval('#watch-state', (line) => line.textContent);

// A game played on the page's clock is recorded; the Download button gives the
// file the browser keeps, and the runner plays it to the same state and picture.
async function recorded(browser, base) {
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const context = await browser.createBrowserContext({downloadBehavior: {policy: 'allow', downloadPath: downloads}});
  context.base = base;
  const page = await open(context);
  const running = await pauseCaption(page);
  await page.keyboard.press('ArrowRight');
  await sleep(730);
  await page.keyboard.press('ArrowDown');
  await sleep(290);
  await page.keyboard.press('F3');  // a pause, and on again
  await sleep(410);
  await page.keyboard.press('F3');
  await sleep(170);
  await page.keyboard.press('ArrowUp');
  await sleep(530);
  // The map chooser, cancelled, then a map from the disk, which the replay carries.
  await page.keyboard.press('F4');
  await page.waitForSelector('#windows .window.OpenDlg');
  await sleep(240);
  await page.keyboard.press('Escape');
  await sleep(380);
  await page.keyboard.press('F4');
  await page.waitForSelector('#windows .window.OpenDlg');
  await sleep(310);
  const map = path.join(work, 'mine.map');
  fs.copyFileSync(path.join(data, 'maps', 'level_2.map'), map);
  await (await page.$('#windows .window.OpenDlg input[type=file]')).uploadFile(map);
  await page.waitForFunction(() => !document.querySelector('#windows .window.OpenDlg'));
  await sleep(450);
  await page.keyboard.press('ArrowLeft');
  await sleep(360);
  await page.keyboard.press('F3');
  await page.waitForFunction((caption) => window.hltavecState().window.Pause1 !== caption, {timeout: 10000}, running);

  // The game holds while the list is open (the replay says so): what it
  // shows then is where the replay downloaded now ends.
  const list = await openList(page);
  const played = await canvasState(page);
  await shot(page, 'replays-list');
  await page.click('#replay-download-0');
  const file = path.join(downloads, list[0].file);
  for (let tries = 0; tries < 100 && !fs.existsSync(file); ++tries) await sleep(100);
  const kept =
      Buffer.from(await page.evaluate((name) => Array.from(Module.FS.readFile(`/game/replays/${name}`)), list[0].file));
  await closeList(page);
  const downloaded = fs.existsSync(file) ? fs.readFileSync(file) : Buffer.alloc(0);
  check('recording: the page lists its replay and downloads it byte for byte', [
    ...expect(list.length === 1, `${list.length} replays listed`),
    ...expect(downloaded.length > 0 && downloaded.equals(kept), 'the download differs from the kept file'),
    ...expect(kept.toString('latin1').startsWith('# Hltavec replay 1\n# date: '), 'no replay header'),
    ...expect(/^# language: en$/m.test(kept.toString('latin1')), 'not in the page\'s language'),
  ]);

  // The runner is brought to the page's time, then dumps and shoots.
  const text = downloaded.toString('latin1');
  const recordedTime =
      text.split('\n').filter((l) => l.startsWith('wait ')).reduce((sum, l) => sum + Number(l.slice(5)), 0);
  const native = runNative(`${text}wait ${played.state.time - recordedTime}\ndump\n`, ['--shot', 'end.png']);
  const found = [];
  if (native.exit !== 0) found.push(`runner exit ${native.exit}: ${native.stderr}`);
  const dump = native.dumps.length ? JSON.parse(native.dumps[native.dumps.length - 1]) : {};
  if (comparableReplayed(dump) !== comparableReplayed(played.state)) found.push('the dumps differ');
  const differing = native.shots['end.png'] && pixelsDifferingBesideHolder(played.rgba, native.shots['end.png']);
  if (!native.shots['end.png']) found.push('no shot');
  else if (differing) found.push(`${differing} bytes of the picture differ`);
  // The map by its name alone, never by the folder it was chosen from.
  for (const line of [/^key (RIGHT|DOWN|UP|LEFT)$/m, /^cancel$/m, /^# map mine.map: /m, /^open mine.map$/m])
    if (!line.test(text)) found.push(`no line ${line} recorded`);
  if (/^(# map|open) .*\//m.test(text)) found.push('a folder in the replay');
  check('recording: the runner plays the page\'s replay to the same state and picture', found);
  await context.close();
  return text;
}

// A replay the window recorded plays on the page to the runner's last picture;
// its speed, pause and step work; Esc gives the game back as it was, paused,
// with nothing of the player's written.
async function watched(browser, base) {
  const context = await browser.createBrowserContext();
  context.base = base;
  const page = await open(context);
  const kept = () => page.evaluate(() => ({
                                     table: Array.from(window.hltavecFiles.bytes('table') || []),
                                     replays: Module.FS.readdir('/game/replays'),
                                   }));
  const running = await pauseCaption(page);
  await page.keyboard.press('ArrowRight');
  await sleep(300);
  const before = await kept();
  const text = fs.readFileSync(path.join(scriptDir, 'replay_from_window.script'));
  await uploadReplay(page, 'from_window.replay', text);
  await page.waitForFunction(() => window.hltavecReplays.watching, {timeout: 10000});
  const startLine = await stateLine(page);
  await page.keyboard.press('Space');
  const pausedAt = await now(page);
  await sleep(300);
  const stillAt = await now(page);
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction((t) => window.hltavecState().time > t, {timeout: 5000}, stillAt).catch(() => {});
  const steppedTo = await now(page);
  await page.keyboard.press('Space');
  await page.keyboard.press('4');
  await sleep(400);
  await shot(page, 'replay-playing');
  const fastLine = await stateLine(page);
  const ended =
      await page
          .waitForFunction(
              () => /ended|skončil/.test(document.getElementById('watch-state').textContent), {timeout: 30000})
          .then(() => true, () => false);
  const end = await canvasState(page);
  // The page plays it in the page's language, as the window does in its own.
  const native = runNative(text.toString('latin1'), ['--lang', 'en', '--shot', 'replay.png']);
  const differing = native.shots['replay.png'] ? pixelsDiffering(end.rgba, native.shots['replay.png']) : -1;
  check('watching: a replay the window recorded ends on the runner\'s picture', [
    ...expect(ended, `it did not end: ${await stateLine(page)}`),
    ...expect(differing === 0, `${differing} bytes of the picture differ`),
    ...expect(/1×/.test(startLine) && /4×/.test(fastLine), `speeds shown: ${startLine} / ${fastLine}`),
    ...expect(pausedAt === stillAt, `paused, time went from ${pausedAt} to ${stillAt}`),
    ...expect(steppedTo > stillAt, 'the step did not move the replay on'),
  ]);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !window.hltavecReplays.watching, {timeout: 10000});
  // The hero walked when the replay began; the game waits since, and stays so.
  const back = await page.evaluate(() => window.hltavecState());
  await sleep(300);
  const later = await page.evaluate(() => window.hltavecState());
  const after = await kept();
  check('watching: Esc gives the game back paused, nothing of the player\'s written', [
    ...expect(back.window.Pause1 !== running, 'the game is not paused'),
    ...expect(comparable({...back, time: 0}) === comparable({...later, time: 0}), 'the game went on'),
    ...expect(await canvasShowsShot(page), 'the canvas does not show the game'),
    ...expect(JSON.stringify(after) === JSON.stringify(before), 'the table or the replays changed'),
  ]);
  await context.close();
}

// A run of two games: the watch bar says where it is, PgDn, Shift+→ and End
// jump ahead to the runner's picture there, "Download this game" gives the
// second game alone, and the table's Watch of an entry starts at its game.
async function jumps(browser, base) {
  const downloads = path.join(work, 'game-downloads');
  fs.mkdirSync(downloads);
  const context = await browser.createBrowserContext({downloadBehavior: {policy: 'allow', downloadPath: downloads}});
  context.base = base;
  const page = await open(context);
  const table = fs.readFileSync(path.join(data, 'sources', 'HiScore.dat')).toString('base64');
  const header = '# Hltavec replay 1\n# date: 2026-12-15 06:00:00\n# version: 2.2\n# language: en\n' +
      `# start map: maps/level_1.map\n# table: ${table}\n# saves: none\n`;
  const game1 = ['# game 1', 'menu SoundBlaster1', 'wait 40', 'key RIGHT', 'wait 3000'];
  const game2 = ['# game 2', 'menu Nov1', 'wait 12000', 'key DOWN', 'wait 500'];
  const text = header + [...game1, ...game2].join('\n') + '\n';
  // The runner's picture after the first lines of the run and a wait of more.
  const runnerAt = (lines, more) =>
      runNative(
          [...[...game1, ...game2].slice(0, lines), ...(more ? [`wait ${more}`] : []), 'shot at.png'].join('\n') + '\n',
          ['--lang', 'en'])
          .shots['at.png'];
  await uploadReplay(page, 'jumps.replay', Buffer.from(text, 'latin1'));
  await page.waitForFunction(() => window.hltavecReplays.watching, {timeout: 10000});
  const startLine = await stateLine(page);
  await page.keyboard.press('Space');
  await page.keyboard.press('PageDown');
  const game2Line = await stateLine(page);
  await page.keyboard.down('Shift');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.up('Shift');
  const aheadLine = await stateLine(page);
  const ahead = await canvasState(page);
  await shot(page, 'replay-jumped');
  await page.click('#watch-download-game');
  const saved = path.join(downloads, 'jumps-2.replay');
  const downloaded = await (async () => {
    for (let i = 0; i < 100 && !fs.existsSync(saved); ++i) await sleep(50);
    return fs.existsSync(saved) ? fs.readFileSync(saved, 'latin1') : '';
  })();
  await page.keyboard.press('End');
  const endLine = await stateLine(page);
  const end = await canvasState(page);
  const aheadNative = runnerAt(game1.length + 2, 10000);
  const endNative = runnerAt(game1.length + game2.length);
  check('watching: the bar says where the replay is, and each jump lands on the runner\'s picture', [
    ...expect(/0:00 \/ 0:15/.test(startLine), `at the start: ${startLine}`),
    ...expect(/0:03 \/ 0:15/.test(game2Line), `at game 2: ${game2Line}`),
    ...expect(/0:13 \/ 0:15/.test(aheadLine), `ten seconds on: ${aheadLine}`),
    ...expect(/0:15 \/ 0:15/.test(endLine), `at the end: ${endLine}`),
    ...expect(
        aheadNative && pixelsDiffering(ahead.rgba, aheadNative) === 0, 'ten seconds on: not the runner\'s picture'),
    ...expect(endNative && pixelsDiffering(end.rgba, endNative) === 0, 'the end: not the runner\'s picture'),
    ...expect(
        downloaded.startsWith('# Hltavec replay 1\n') &&
            downloaded.includes('# game 1\nmenu SoundBlaster1\nmenu Nov1\nwait 12000\n') &&
            !downloaded.includes('# game 2'),
        `downloaded: ${downloaded.slice(-120)}`),
  ]);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !window.hltavecReplays.watching, {timeout: 10000});
  // Kuba's 640 of the shipped table was played in game 2 of this run.
  await page.evaluate((replay) => {
    Module.FS.writeFile('/game/replays/jumps.replay', replay);
    Module.FS.writeFile('/game/sources/replays.idx', '640\tKuba\tjumps.replay\t2\n');
  }, text);
  page.evaluate(() => window.hltavecLine('menu abulka1'));
  await page.waitForSelector('#table-watch-3', {timeout: 10000});
  const others =
      await page.$$eval('#windows .window.TabulkaNej button[id^="table-watch-"]', (buttons) => buttons.length);
  await page.click('#table-watch-3');
  await page.waitForFunction(() => window.hltavecReplays.watching, {timeout: 10000});
  const entryLine = await stateLine(page);
  check('watching: the table\'s Watch of an entry starts at the game that made it', [
    ...expect(others === 1, `${others} entries offer a replay`),
    ...expect(/0:03 \/ 0:15/.test(entryLine), `it starts at: ${entryLine}`),
  ]);
  await context.close();
}

// A record's game: its entry in the table keeps its replay (the index beside the
// table names it), the replay ends with the final score, the list shows it after
// a reload, and the runner plays it to the same table.
async function record(browser, base) {
  const context = await browser.createBrowserContext();
  context.base = base;
  const page = await open(context);
  // A table any score beats, kept by the browser: the next start reads it.
  const low = Buffer.from(Array.from({length: 10}, (_, i) => `Low${i}\r\n5\r\n`).join(''), 'latin1');
  const file = path.join(work, 'low.dat');
  fs.writeFileSync(file, low);
  await (await page.$('#upload-table')).uploadFile(file);
  await page.waitForSelector('#windows .window.Message');
  await page.keyboard.press('Enter');
  // The replay of this game ends at the load: it would play otherwise from here.
  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  const stopped = await page.evaluate(() => {
    const name = window.hltavecReplays.list()[0].file;
    return new TextDecoder('latin1').decode(Module.FS.readFile(`/game/replays/${name}`));
  });
  // The next game begun is recorded again, from the table loaded.
  await page.evaluate(() => window.hltavecLine('menu Nov1'));
  await page.evaluate(() => window.hltavecLine('key LEFT'));
  const resumed = await page.evaluate(() => {
    const name = window.hltavecReplays.list()[0].file;
    return new TextDecoder('latin1').decode(Module.FS.readFile(`/game/replays/${name}`));
  });
  const resumedState = await page.evaluate(() => window.hltavecState());
  await page.evaluate(() => window.hltavecFiles.syncing);
  await page.reload();
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});

  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  const played = page.evaluate(() => window.hltavecLine('wait 120000'));
  await page.waitForSelector('#windows .window.Rekord', {timeout: 20000});
  await page.keyboard.type('Ema');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#windows .window.TabulkaNej', {timeout: 20000});
  await page.keyboard.press('Enter');
  await played;
  // Scored as soon as the game has ended, before anyone quits.
  const scoredAtEnd = await page.evaluate(() => window.hltavecReplays.list()[0]);
  await page.evaluate(() => window.hltavecLine('menu Konec1'));
  const replay = await page.evaluate(() => window.hltavecReplays.list()[0].file);
  const score = await page.evaluate(() => window.hltavecState().hero.Score);
  const index = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/game/sources/replays.idx')));
  const text = await page.evaluate(
      (name) => new TextDecoder('latin1').decode(Module.FS.readFile(`/game/replays/${name}`)), replay);
  // The game has ended, and the page rests; a replay still plays.
  await page.waitForFunction(() => !game.running, {timeout: 10000});
  await openList(page);
  await page.click('#replay-watch-0');
  await page.waitForFunction(() => window.hltavecReplays.watching, {timeout: 10000});
  const playsAfterEnd = await page.waitForFunction(() => window.hltavecState().time > 500, {timeout: 10000})
                            .then(() => true, () => false);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !window.hltavecReplays.watching, {timeout: 10000});
  // Kept by the browser once the last line is written, without a sync of the test's.
  await page.waitForFunction(() => window.hltavecReplays.keeping === null, {timeout: 10000});
  await page.evaluate(() => window.hltavecFiles.syncing);
  await page.reload();
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  const listed = (await openList(page)).find((entry) => entry.file === replay);
  await shot(page, 'replays-list-scores');
  await context.close();
  // The dump before the quit, after which the runner runs nothing.
  const native = runNative(text + 'dump\n');
  // The replay begun after the load plays in the runner to where the page was.
  const nativeResumed = runNative(resumed + 'dump\n');
  const resumedDump = nativeResumed.dumps.length ? JSON.parse(nativeResumed.dumps[nativeResumed.dumps.length - 1]) : {};
  const table = native.dumps.length ? JSON.parse(native.dumps[native.dumps.length - 1]).table : {};
  check(
      'recording: a record\'s replay is named beside the table, ends with its score, and stays; ' +
          'a loaded table ends the replay before it',
      [
        ...expect(playsAfterEnd, 'no replay plays once the game has ended'),
        ...expect(
            stopped.startsWith('# Hltavec replay 1') && !/^key RIGHT$/m.test(stopped),
            'the replay went on past a table\'s load'),
        ...expect(index.includes(replay) && index.includes('Ema'), `the index says ${JSON.stringify(index)}`),
        ...expect(text.endsWith(`# final score: ${score}\n`), 'no final score at the end'),
        ...expect(
            scoredAtEnd.file === replay && scoredAtEnd.score === String(score),
            `listed when the game ended as ${JSON.stringify(scoredAtEnd)}`),
        ...expect(
            resumed !== stopped && /^menu Nov1$/m.test(resumed) && /^key LEFT$/m.test(resumed) &&
                /^# game 1\nmenu Nov1$/m.test(resumed) &&
                tableScores(resumed) === tableScores(`# table: ${low.toString('base64')}`),
            `after the load the next game was not recorded from the loaded table:\n${resumed}`),
        ...expect(
            comparableReplayed({...resumedDump, time: 0}) === comparableReplayed({...resumedState, time: 0}),
            `the runner played the replay begun after the load elsewhere:\n${
                comparableReplayed({...resumedDump, time: 0})}\n${comparableReplayed({...resumedState, time: 0})}`),
        ...expect(listed && listed.score === String(score), `listed after a reload as ${JSON.stringify(listed)}`),
        ...expect(
            table.jmena && table.jmena[0] === 'Ema' && /^# table: /m.test(text) && !/^# table: none$/m.test(text),
            `the runner's table: ${JSON.stringify(table.jmena)}`),
      ]);
}

// A visit in which nothing was played (the page opened, left and looked at)
// leaves no entry; one that played stays.
async function idle(browser, base) {
  const context = await browser.createBrowserContext();
  context.base = base;
  const page = await open(context);
  const kept = async () => {
    await page.waitForFunction(() => window.hltavecReplays.keeping === null, {timeout: 10000});
    await page.evaluate(() => window.hltavecFiles.syncing);
  };
  const visit = async () => {
    await page.reload();
    await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
    return page.evaluate(() => window.hltavecReplays.list().map((entry) => entry.file));
  };
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await page.evaluate(() => {
    window.hltavecLine('menu About1');
  });
  await page.waitForSelector('#windows .window', {timeout: 10000});
  await page.keyboard.press('Enter');
  await kept();
  const afterIdle = await visit();
  await page.evaluate(() => window.hltavecLine('key RIGHT'));
  await kept();
  const afterPlay = await visit();
  await kept();
  const afterIdleAgain = await visit();
  await context.close();
  check('recording: a visit that played nothing leaves no entry, one that played stays', [
    ...expect(afterIdle.length === 1, `after an idle visit: ${afterIdle}`),
    ...expect(afterPlay.length === 2 && afterPlay[1] === afterIdle[0], `after a visit that played: ${afterPlay}`),
    ...expect(
        afterIdleAgain.length === 2 && afterIdleAgain[1] === afterIdle[0],
        `after another idle visit: ${afterIdleAgain}`),
  ]);
}

// Files that are no replay the page can play are refused with the reason, and
// the game goes on as it was.
async function refused(browser, base, recordedText) {
  const context = await browser.createBrowserContext();
  context.base = base;
  const page = await open(context);
  const cases = [
    ['a map', fs.readFileSync(path.join(data, 'maps', 'level_1.map'))],
    ['a damaged table', Buffer.from(recordedText.replace(/^# table: .*$/m, '# table: ***'), 'latin1')],
    ['no mark', Buffer.from(recordedText.replace('# Hltavec replay 1\n', ''), 'latin1')],
  ];
  for (const [name, bytes] of cases) {
    const before = comparable({...(await page.evaluate(() => window.hltavecState())), time: 0});
    await uploadReplay(page, 'bad.replay', bytes);
    await page.waitForSelector('#windows .window.Message', {timeout: 10000});
    const said = await page.$eval('#windows .window.Message', (box) => box.innerText);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('#windows .window.Message'));
    const after = comparable({...(await page.evaluate(() => window.hltavecState())), time: 0});
    check(`refused: ${name}`, [
      ...expect(/cannot be played/.test(said) && /bad/.test(said), `said: ${said}`),
      ...expect(!(await watching(page)), 'it plays'),
      ...expect(before === after, 'the game changed'),
    ]);
  }
  await context.close();
}

// What the browser keeps (IndexedDB, as Emscripten's IDBFS stores each folder),
// and what the page's files hold now: each file's path and bytes.
const keptFiles = (page) => page.evaluate(async () => {
  const files = {};
  const request = (r) => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  for (const folder of ['/game/sources', '/game/replays']) {
    const db = await request(indexedDB.open(folder));
    if (db.objectStoreNames.contains('FILE_DATA')) {
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const [keys, values] = [await request(store.getAllKeys()), await request(store.getAll())];
      keys.forEach((key, i) => {
        files[`kept ${key}`] = values[i].contents ? Array.from(values[i].contents).join() : 'folder';
      });
    }
    db.close();
    for (const name of Module.FS.readdir(folder).filter((n) => n !== '.' && n !== '..'))
      files[`${folder}/${name}`] = Array.from(Module.FS.readFile(`${folder}/${name}`)).join();
  }
  files['/tmp'] = Module.FS.readdir('/tmp').join();
  return files;
});

// The hostile replays (tests/hostile_replays/cases.tsv), watched from the disk:
// each is refused with the runner's reason and its line, nothing plays, and the
// table, the saves and the replays, as the page has them and as the browser
// keeps them, stay as they were (but for the recording of this visit).
async function hostile(browser, base) {
  const cases = path.join(__dirname, '..', '..', 'tests', 'hostile_replays');
  const table = fs.readFileSync(path.join(cases, 'cases.tsv'), 'utf8')
                    .split('\n')
                    .filter((line) => line && !line.startsWith('#'))
                    .map((line) => line.split('\t'))
                    .filter(([, exit]) => exit === '2');
  const context = await browser.createBrowserContext();
  context.base = base;
  let page = await open(context);
  // A game of an earlier visit, kept by the browser.
  await page.keyboard.press('ArrowRight');
  await sleep(300);
  await page.evaluate(() => window.hltavecLine('menu Pause1'));
  await page.waitForFunction(() => window.hltavecReplays.keeping === null, {timeout: 10000});
  await page.evaluate(() => window.hltavecFiles.syncing);
  const earlier = Object.keys(await keptFiles(page)).filter((key) => key.endsWith('.replay'));
  await page.reload();
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  const before = await keptFiles(page);
  for (const [file, , line, says] of table) {
    await uploadReplay(page, file, fs.readFileSync(path.join(cases, file)));
    await page.waitForSelector('#windows .window.Message', {timeout: 10000});
    const said = await page.$eval('#windows .window.Message', (box) => box.innerText);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('#windows .window.Message'));
    const where = line === '0' ? '' : `line ${line}: `;
    check(`hostile: ${file} is refused with its reason`, [
      ...expect(said.includes(`${where}`) && said.includes(says), `said: ${said}`),
      ...expect(!(await watching(page)), 'it plays'),
    ]);
  }
  await uploadReplay(
      page, 'huge.replay', Buffer.concat([Buffer.from('# Hltavec replay 1\n'), Buffer.alloc(64 * 1024 * 1024)]));
  await page.waitForSelector('#windows .window.Message', {timeout: 10000});
  const saidHuge = await page.$eval('#windows .window.Message', (box) => box.innerText);
  await page.keyboard.press('Enter');
  await page.evaluate(() => window.hltavecFiles.syncing);
  const after = await keptFiles(page);
  // This visit's own recording goes on meanwhile; nothing else changes.
  const changed = Object.keys({...before, ...after}).filter((key) => before[key] !== after[key]);
  const others = changed.filter((key) => !key.endsWith('.replay') || earlier.includes(key));
  check('hostile: nothing the page or the browser keeps changed, the earlier replay included', [
    ...expect(/too large/.test(saidHuge), `a replay over 64 MB: ${saidHuge}`),
    ...expect(earlier.some((key) => key.startsWith('kept ')), 'no earlier replay kept to watch over'),
    ...expect(others.length === 0, `changed: ${others}`),
  ]);
  await context.close();
}

let check;
// A replays folder the page may not write: the game plays on unrecorded, the
// line under the picture says so, and no empty replay is left.
async function unwritable(browser, base) {
  const context = await browser.createBrowserContext();
  context.base = base;
  const page = await context.newPage();
  // Whenever the page's script comes (it is asked for after the first paint).
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'hltavecFiles', {
    configurable: true,
    set(files) {
      const load = files.load.bind(files);
      files.load = async (FS) => {
        await load(FS);
        FS.chmod('/game/replays', 0o555);
      };
      Object.defineProperty(window, 'hltavecFiles', {value: files, writable: true, configurable: true});
    },
  }));
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${base}?lang=en`);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  await page.keyboard.press('ArrowRight');
  await sleep(300);
  const line = await page.$eval('#message', (message) => message.textContent);
  const files = await page.evaluate(() => Module.FS.readdir('/game/replays').filter((n) => !n.startsWith('.')));
  const moved = await now(page);
  check('an unwritable replays folder is told on the line under the picture', [
    ...expect(
        line ===
            'The game\'s replay cannot be written (its folder cannot be written to), ' +
                'this game is not recorded',
        `the line says "${line}"`),
    ...expect(files.length === 0, `${files.join(', ')} left`),
    ...expect(moved > 0, 'the game does not go on'),
  ]);
  await context.close();
}

// A window the start-up opens (here: the table cannot be read, a folder in its
// place) waits for the player before the first picture; the replay begins
// before it, with its answer, as the window's replays do.
async function startWindow(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'hltavecFiles', {
    configurable: true,
    set(files) {
      const load = files.load.bind(files);
      files.load = async (FS) => {
        await load(FS);
        FS.unlink('/game/sources/HiScore.dat');
        FS.mkdir('/game/sources/HiScore.dat');
      };
      Object.defineProperty(window, 'hltavecFiles', {value: files, writable: true, configurable: true});
    },
  }));
  await page.setViewport({width: 1280, height: 960});
  await page.goto(`${base}?lang=en`);
  await page.waitForSelector('#windows .window.Message', {timeout: 60000});
  await sleep(200);
  await page.keyboard.press('Enter');
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  await page.keyboard.press('ArrowRight');
  await sleep(300);
  const text = await page.evaluate(() => {
    const name = Module.FS.readdir('/game/replays').find((n) => n.endsWith('.replay'));
    return name ? new TextDecoder('latin1').decode(Module.FS.readFile(`/game/replays/${name}`)) : '';
  });
  const game = text.slice(text.indexOf('# game 1\n'));
  check('a window of the start-up is answered in the replay, before the game\'s first key', [
    ...expect(text !== '', 'no replay'),
    ...expect(/^ok$/m.test(game), 'no answer recorded'),
    ...expect(game.indexOf('\nok\n') < game.indexOf('\nkey RIGHT\n'), 'the answer after the key'),
  ]);
  await context.close();
}

runChecks(site, work, async (browser, base, harnessCheck) => {
  check = harnessCheck;
  await hostile(browser, base);
  const text = await recorded(browser, base);
  await record(browser, base);
  await idle(browser, base);
  await watched(browser, base);
  await jumps(browser, base);
  await refused(browser, base, text);
  await unwritable(browser, base);
  await startWindow(browser, base);
});
