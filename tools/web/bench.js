#!/usr/bin/env node
// What the page costs, medians of five (a measurement, not a test), the site
// served as a host would (tools/web/host.js): the bytes it loads, gzipped, the
// service worker's copies included; the first picture after navigation; the
// layout shift; the CPU of Chromium's renderer while the hero walks, against a
// floor measured in the same run: a bare canvas of the game's size, enlarged
// alike, redrawing five cells on the game's clock. With a REFERENCE site (an
// earlier build's) it is measured the same way in the same run, turn about.
//
//   node tools/web/bench.js SITE [PLAY_SECONDS [REFERENCE]]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {listen} = require('./host');

const [site, seconds = '10', reference] = process.argv.slice(2);
if (!site) {
  console.error('usage: bench.js SITE [PLAY_SECONDS [REFERENCE]]');
  process.exit(2);
}
const kRuns = 5;
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const kFloor = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>floor</title>
<style>html,body{margin:0;height:100%;background:#000}body{display:flex;align-items:center;justify-content:center}
canvas{image-rendering:pixelated}</style></head><body><canvas width="600" height="440"></canvas><script>
const canvas = document.querySelector('canvas');
const factor = Math.max(1, Math.floor(Math.min(innerWidth / 600, innerHeight / 440)));
canvas.style.width = 600 * factor + 'px';
canvas.style.height = 440 * factor + 'px';
const context = canvas.getContext('2d');
const cell = context.createImageData(20, 20);
let n = 0;
function frame() {
  for (let i = 0; i < 5; ++i) {
    cell.data.fill((n * 37 + i * 50) & 255);
    context.putImageData(cell, ((n + i * 6) % 30) * 20, ((n >> 3) % 22) * 20);
  }
  ++n;
  if (!window.hltavecFrames) window.hltavecFirstFrame = performance.now();
  window.hltavecFrames = (window.hltavecFrames || 0) + 1;
  setTimeout(frame, 60);
}
frame();
</script></body></html>`;

// Layout shifts as Lighthouse counts them (none after an input).
function watchShifts() {
  window.hltavecShift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      if (!entry.hadRecentInput) window.hltavecShift += entry.value;
  }).observe({type: 'layout-shift', buffered: true});
}

async function rendererCpu(cdp) {
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

// The hero walks: an arrow every second, round the four ways; the CPU it took.
async function walk(page, cdp) {
  const ways = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
  const before = await rendererCpu(cdp);
  const started = Date.now();
  for (let i = 0; i < Number(seconds); ++i) {
    await page.keyboard.press(ways[i % 4]);
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
  return (100 * ((await rendererCpu(cdp)) - before)) / ((Date.now() - started) / 1000);
}

async function visit(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1366, height: 768});
  await page.evaluateOnNewDocument(watchShifts);
  const loaded = new Set();
  page.on('requestfinished', (request) => loaded.add(new URL(request.url()).pathname));
  await page.goto(url);
  await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
  return {context, page, loaded};
}

// One site's figures, a run of each, into figures (its lists by name).
async function measure(browser, cdp, folder, server, figures) {
  const {context, page, loaded} = await visit(browser, `http://127.0.0.1:${server.address().port}/`);
  figures.firstFrames.push(await page.evaluate('window.hltavecFirstFrame'));
  // What the worker keeps is loaded on the first visit too.
  const kept = await page.evaluate(async () => {
    // A page whose worker never comes counts what it loaded itself.
    const ready =
        await Promise.race([navigator.serviceWorker.ready, new Promise((resolve) => setTimeout(resolve, 20000))]);
    if (!ready) return [];
    const names = await caches.keys();
    const requests = names.length ? await (await caches.open(names[0])).keys() : [];
    return requests.map((request) => new URL(request.url).pathname).concat(new URL(ready.active.scriptURL).pathname);
  });
  let bytes = 0;
  const asFile = (name) => (name.endsWith('/') ? name + 'index.html' : name);
  for (const name of new Set([...loaded, ...kept].map(asFile))) {
    const file = path.join(folder, name);
    if (fs.existsSync(file)) bytes += zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
  }
  figures.sizes.push(bytes);
  figures.shifts.push(await page.evaluate('window.hltavecShift'));
  figures.cpu.push(await walk(page, cdp));
  await context.close();
}

const newFigures = () => ({sizes: [], firstFrames: [], shifts: [], cpu: []});

function report(name, figures, floorFrames, floorCpu) {
  const {sizes, firstFrames, shifts, cpu} = figures;
  console.log(`${name}:`);
  console.log(`  everything the page loads, gzipped: ${Math.round(median(sizes) / 1024)} KB`);
  console.log(
      `  first picture after navigation: ${Math.round(median(firstFrames))} ms ` +
      `(the bare canvas: ${Math.round(median(floorFrames))} ms)`);
  console.log(`  layout shift: ${median(shifts).toFixed(3)}`);
  console.log(
      `  renderer CPU while playing: ${median(cpu).toFixed(1)} % of one core ` +
      `(the bare canvas: ${median(floorCpu).toFixed(1)} %, ${(median(cpu) / median(floorCpu)).toFixed(2)}×)`);
  console.log(`  (first pictures ${firstFrames.map(Math.round).join(', ')} ms)`);
}

async function main() {
  const sites = [site, reference].filter(Boolean).map((name) => path.resolve(name));
  const floorFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-floor-'));
  fs.writeFileSync(path.join(floorFolder, 'index.html'), kFloor);
  const servers = await Promise.all(sites.map((folder) => listen(folder)));
  const floorServer = await listen(floorFolder);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
  const cdp = await browser.target().createCDPSession();
  const figures = sites.map(newFigures);
  const floorFrames = [];
  const floorCpu = [];
  try {
    for (let run = 0; run < kRuns; ++run) {
      for (let i = 0; i < sites.length; ++i) await measure(browser, cdp, sites[i], servers[i], figures[i]);
      const floor = await visit(browser, `http://127.0.0.1:${floorServer.address().port}/`);
      floorFrames.push(await floor.page.evaluate('window.hltavecFirstFrame'));
      floorCpu.push(await walk(floor.page, cdp));
      await floor.context.close();
    }
  } finally {
    await browser.close();
    servers.forEach((server) => server.close());
    floorServer.close();
    fs.rmSync(floorFolder, {recursive: true, force: true});
  }
  sites.forEach((folder, i) => report(i ? `the reference (${folder})` : folder, figures[i], floorFrames, floorCpu));
  console.log(`(medians of ${kRuns})`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
