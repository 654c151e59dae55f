#!/usr/bin/env node
// The page against the runner: every script of tools/dumps/scripts/ played by
// the page's script mode in headless Chromium and by hltavec-headless on the
// same data; their dumps (but for world.MapFile), exit codes, messages and
// shots (pixel for pixel) must agree. One script again in English. Then the
// page's normal mode: it draws what the game shows, and an arrow key moves the
// hero.
//
//   node tools/web/test_page.js SITE RUNNER DATA SCRIPT_DIR [SCREENSHOT]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PNG} = require('pngjs');
const {runChecks} = require('./harness');

const [site, runner, data, scriptDir, screenshot] = process.argv.slice(2);
if (!scriptDir) {
  console.error('usage: test_page.js SITE RUNNER DATA SCRIPT_DIR [SCREENSHOT]');
  process.exit(2);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-web.'));
const served = path.join(work, 'site');
fs.cpSync(site, served, {recursive: true});
fs.mkdirSync(path.join(served, 'tests'), {recursive: true});

// A dump after every 40th line, so that the two are compared all along.
function withDumps(text) {
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines.flatMap((line, i) => ((i + 1) % 40 === 0 ? [line, 'dump'] : [line])).join('\n') + '\n';
}

// The files that a line "# remove: FILE" takes from the game folder before the
// script runs, as compare.sh has it.
function removed(script) {
  return script.split('\n').filter((l) => l.startsWith('# remove: ')).map((l) => l.slice(10));
}

// The runner in a fresh copy of the game's data, as compare.sh plays it. Paths
// into its folder are written as the page's /game, whose paths may differ.
function runNative(script, lang) {
  const run = fs.mkdtempSync(path.join(work, 'run.'));
  for (const folder of ['images', 'maps', 'sounds', 'sources'])
    fs.cpSync(path.join(data, folder), path.join(run, folder), {recursive: true});
  for (const file of removed(script)) fs.rmSync(path.join(run, file), {recursive: true, force: true});
  fs.writeFileSync(path.join(run, 'test.script'), script);
  const done = childProcess.spawnSync(
      path.resolve(runner), ['--exe-dir', run, '--lang', lang, 'test.script'], {cwd: run, encoding: 'utf8'});
  const shots = {};
  for (const file of fs.readdirSync(run).filter((f) => f.endsWith('.png')))
    shots[file] = fs.readFileSync(path.join(run, file));
  const asPage = (text) => text.split(JSON.stringify(run).slice(1, -1) + '/').join('/game/');
  return {
    exit: done.status,
    dumps: done.stdout.split('\n').filter((l) => l).map(asPage),
    stderr: asPage(done.stderr),
    shots
  };
}

function withoutMapFile(dump) {
  const state = JSON.parse(dump);
  if (state.world) delete state.world.MapFile;
  return JSON.stringify(state);
}

function samePixels(a, b) {
  const x = PNG.sync.read(a);
  const y = PNG.sync.read(b);
  return x.width === y.width && x.height === y.height && x.data.equals(y.data);
}

// What differs between the page's result and the runner's; empty when nothing.
function differences(page, native) {
  const found = [];
  if (page.exit !== native.exit) found.push(`exit ${page.exit}, runner ${native.exit}`);
  if (page.stderr !== native.stderr)
    found.push(`stderr ${JSON.stringify(page.stderr)}, runner ${JSON.stringify(native.stderr)}`);
  if (page.dumps.length !== native.dumps.length)
    found.push(`${page.dumps.length} dumps, runner ${native.dumps.length}`);
  page.dumps.forEach((dump, i) => {
    if (i < native.dumps.length && withoutMapFile(dump) !== withoutMapFile(native.dumps[i]))
      found.push(`dump ${i + 1} differs`);
  });
  const names = Object.keys(page.shots).sort();
  if (names.join() !== Object.keys(native.shots).sort().join())
    found.push(`shots ${names}, runner ${Object.keys(native.shots).sort()}`);
  for (const name of names) {
    const png = Buffer.from(page.shots[name].replace(/^data:image\/png;base64,/, ''), 'base64');
    if (native.shots[name] && !samePixels(png, native.shots[name])) found.push(`shot ${name} differs`);
  }
  return found;
}

runChecks(served, work, async (browser, base, check) => {
  const scripts = fs.readdirSync(scriptDir).filter((f) => f.endsWith('.script')).sort();
  const runs = scripts.map((s) => [s, 'cs']).concat([[scripts[0], 'en']]);
  for (const [name, lang] of runs) {
    const script = withDumps(fs.readFileSync(path.join(scriptDir, name), 'utf8'));
    fs.writeFileSync(path.join(served, 'tests', name), script);
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((files) => {
      window.hltavecPrepare = (fileSystem) => {
        for (const file of files) fileSystem.unlink(`/game/${file}`);
      };
    }, removed(script));
    await page.goto(`${base}index.html?script=tests/${name}${lang === 'en' ? '&lang=en' : ''}`);
    await page.waitForFunction('window.hltavecResult', {timeout: 120000});
    const result = await page.evaluate('window.hltavecResult');
    await page.close();
    const native = runNative(script, lang);
    const found = differences(result, native);
    // A refused replay prints none, as the runner does.
    if (!result.dumps.length && native.exit === 0) found.push('no dumps');
    check(`${name} (${lang}, ${result.dumps.length} dumps, ${Object.keys(result.shots).length} shots)`, found);
  }

  // Normal mode: the game starts on the page's clock and the right arrow,
  // which also ends the get-ready wait, sends the hero right on level 1.
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 960});
  await page.goto(base);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  const before = await page.evaluate('window.hltavecState().hero');
  await page.keyboard.press('ArrowRight');
  const moved =
      await page.waitForFunction((left) => window.hltavecState().hero.Left > left, {timeout: 10000}, before.Left)
          .then(() => true, () => false);
  if (screenshot) await page.screenshot({path: screenshot});
  check('normal mode: an arrow key moves the hero', moved ? [] : [`hero stayed at ${before.Left}`]);
  // The page losing the focus pauses the game: the menu's caption turns.
  const running = await page.evaluate('window.hltavecState().window.Pause1');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  const paused =
      await page
          .waitForFunction((caption) => window.hltavecState().window.Pause1 !== caption, {timeout: 10000}, running)
          .then(() => true, () => false);
  check('normal mode: leaving the page pauses', paused ? [] : [`caption stayed ${running}`]);
  // What the canvas shows, drawn only where it changed while the hero walked
  // and the game paused, is the picture composed afresh, pixel for pixel.
  const frames = await page.evaluate('window.hltavecFrames');
  await page.waitForFunction((n) => window.hltavecFrames > n + 2, {timeout: 10000}, frames);
  const differing = await page.evaluate((width, height) => {
    const drawn = document.getElementById('game').getContext('2d').getImageData(0, 0, width, height);
    const words = new Uint32Array(Module.HEAPU8.buffer, Module._hltavec_shot(), width * height);
    let count = 0;
    words.forEach((w, i) => {
      const rgba = [(w >>> 16) & 255, (w >>> 8) & 255, w & 255, 255];
      if (rgba.some((c, k) => drawn.data[4 * i + k] !== c)) ++count;
    });
    return count;
  }, 600, 440);
  await page.close();
  check(`normal mode: the canvas shows the game's picture`, differing ? [`${differing} pixels differ`] : []);
});
