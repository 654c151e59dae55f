#!/usr/bin/env node
// The site as a web app, served from a folder of the host: its manifest and
// icons load, nothing is missing (no favicon 404); after one visit the network
// is cut (the server refuses every request, the page emulates offline) and a
// reload plays; a new version served is taken by the next visits, the old one
// dropped.
//
//   node tools/web/test_offline.js SITE
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {runChecks} = require('./harness');
const {writeWorker} = require('./make_site');

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: test_offline.js SITE');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-offline-'));
const served = path.join(work, 'site');
fs.cpSync(site, served, {recursive: true});
const kFolder = '/games/hltavec/';

// The site under kFolder; `online` false makes every request fail as a cut
// network does. What it answered is noted, to see what a visit fetched.
const host = {
  online: true,
  answered: [],
  missing: []
};
const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json'
};
function serveFolder() {
  const server = http.createServer((request, response) => {
    if (!host.online) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const inside = name.startsWith(kFolder) ? name.slice(kFolder.length) : null;
    const file = inside === null ? null : path.join(served, inside || 'index.html');
    if (!file || !file.startsWith(served) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      host.missing.push(name);
      response.writeHead(404).end();
      return;
    }
    host.answered.push(inside);
    response.writeHead(
        200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function plays(page) {
  await page.waitForFunction('window.hltavecFrames > 0 && window.hltavecState', {timeout: 60000});
  const before = await page.evaluate(() => window.hltavecState());
  await page.keyboard.down('ArrowRight');
  try {
    await page.waitForFunction((x) => {
      const s = window.hltavecState();
      return s.hero.Left !== x;
    }, {timeout: 20000}, before.hero.Left);
    return [];
  } catch (error) {
    return [`the hero never moved: ${JSON.stringify(await page.evaluate(() => window.hltavecState().hero))}`];
  } finally {
    await page.keyboard.up('ArrowRight');
  }
}

const version = (page) => page.evaluate(() => caches.keys());

runChecks(served, work, async (browser, unused, check) => {
  const server = await serveFolder();
  const base = `http://127.0.0.1:${server.address().port}${kFolder}`;
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    page.on('pageerror', (error) => errors.push(String(error)));

    await page.goto(base);
    const problems = await plays(page);
    await page.waitForFunction('navigator.serviceWorker.controller !== null', {timeout: 30000});
    const cached = await version(page);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const text = await (await fetch(link.href)).json();
      const icons = await Promise.all(text.icons.map(async (icon) => {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        return `${icon.sizes}=${image.naturalWidth}x${image.naturalHeight}`;
      }));
      return {name: text.name, icons};
    });
    if (manifest.name !== 'Hltavec') problems.push(`the manifest names ${manifest.name}`);
    // What Chromium finds against installing it (a test's context is a private one).
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    for (const error of installabilityErrors.filter((e) => e.errorId !== 'in-incognito'))
      problems.push(`not installable: ${error.errorId} ${JSON.stringify(error.errorArguments)}`);
    for (const icon of manifest.icons)
      if (icon.split('=')[0] !== icon.split('=')[1]) problems.push(`an icon is not its size: ${icon}`);
    if (!manifest.icons.some((icon) => parseInt(icon, 10) >= 144)) problems.push('no icon of 144 px or more');
    if (cached.length !== 1) problems.push(`caches after the first visit: ${cached}`);
    // Nothing the page asks for is missing, its look for a world table included.
    problems.push(...host.missing.map((name) => `missing on the host: ${name}`));
    check('the first visit plays, from a folder of the host, with its manifest, icons and worker', problems);

    host.online = false;
    await page.setOfflineMode(true);
    const before = host.answered.length;
    await page.reload();
    const offline = await plays(page);
    if (host.answered.length !== before) offline.push(`answered offline: ${host.answered.slice(before)}`);
    await page.goto(`${base}?lang=en`);
    offline.push(...(await plays(page)));
    if (await page.evaluate(() => document.documentElement.lang) !== 'en') offline.push('?lang=en was not English');
    check('offline, a reload and another visit play', offline);

    // A new version: one file changes, the build's hash with it.
    host.online = true;
    await page.setOfflineMode(false);
    const index = path.join(served, 'index.html');
    fs.writeFileSync(
        index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="hltavec-test" content="2">'));
    const template = path.join(__dirname, '../../web/sw.js');
    writeWorker(served, template);
    // The first visit after finds the new worker; it takes over at once.
    await page.reload();
    const update = [];
    try {
      await page.waitForFunction(
          (old) => caches.keys().then((names) => names.length === 1 && names[0] !== old), {timeout: 30000}, cached[0]);
    } catch (error) {
      update.push(`the caches stayed ${await version(page)}`);
    }
    host.online = false;
    await page.setOfflineMode(true);
    await page.reload();
    if (!(await page.$('meta[name=hltavec-test]'))) update.push('the next visit offline still had the old page');
    update.push(...(await plays(page)));
    check('a new version served is taken and the old one dropped', update);
    check(
        'no error on the console', errors.filter((e) => !/ERR_INTERNET_DISCONNECTED|Failed to load resource/.test(e)));
    await context.close();
  } finally {
    host.online = true;
    server.close();
  }
});
