#!/usr/bin/env node
// What the page costs, medians of five (a measurement, not a test): the bytes
// it loads, gzipped as a web host would send them; the first picture after
// navigation; the CPU of Chromium's renderer while the hero walks.
//
//   node tools/web/bench.js SITE [PLAY_SECONDS]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {serve} = require('./harness');

const [site, seconds = '10'] = process.argv.slice(2);
if (!site) {
  console.error('usage: bench.js SITE [PLAY_SECONDS]');
  process.exit(2);
}
const kRuns = 5;
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function rendererCpu(cdp) {
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

async function main() {
  const folder = path.resolve(site);
  const server = await serve(folder);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
  const cdp = await browser.target().createCDPSession();
  const sizes = [];
  const firstFrames = [];
  const cpu = [];
  try {
    for (let run = 0; run < kRuns; ++run) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const loaded = new Set();
      page.on('requestfinished', (request) => loaded.add(new URL(request.url()).pathname));
      await page.goto(base);
      await page.waitForFunction('window.hltavecFrames > 0', {timeout: 60000});
      firstFrames.push(await page.evaluate('window.hltavecFirstFrame'));
      let bytes = 0;
      for (const name of loaded) {
        const file = path.join(folder, name === '/' ? 'index.html' : name);
        if (fs.existsSync(file)) bytes += zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
      }
      sizes.push(bytes);
      // The hero walks: an arrow every second, round the four ways.
      const ways = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
      const before = await rendererCpu(cdp);
      const started = Date.now();
      for (let i = 0; i < Number(seconds); ++i) {
        await page.keyboard.press(ways[i % 4]);
        await new Promise((resolve) => setTimeout(resolve, 1000));
      }
      const used = (await rendererCpu(cdp)) - before;
      cpu.push((100 * used) / ((Date.now() - started) / 1000));
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`everything the page loads, gzipped: ${Math.round(median(sizes) / 1024)} KB`);
  console.log(`first picture after navigation: ${Math.round(median(firstFrames))} ms`);
  console.log(`renderer CPU while playing: ${median(cpu).toFixed(1)} % of one core`);
  console.log(`(medians of ${kRuns}; first pictures ${firstFrames.map(Math.round).join(', ')} ms)`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
