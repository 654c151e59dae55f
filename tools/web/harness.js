// What the page's tests share: the site served on a free port of 127.0.0.1,
// headless Chromium, and the PASS / FAIL lines.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.script': 'text/plain',
};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Serves folder, starts Chromium and runs body(browser, base, check); check(name,
// problems) prints a line. Removes work at the end and exits 1 if one failed.
async function runChecks(folder, work, body) {
  let failed = 0;
  const check = (name, found) => {
    console.log(`${found.length ? 'FAIL' : 'PASS'} ${name}${found.map((f) => `\n  ${f}`).join('')}`);
    if (found.length) ++failed;
  };
  try {
    const server = await serve(folder);
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu'],
    });
    try {
      await body(browser, `http://127.0.0.1:${server.address().port}/`, check);
    } finally {
      await browser.close();
      server.close();
    }
  } catch (error) {
    console.error(error);
    ++failed;
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
  console.log(failed ? `${failed} failed` : 'all passed');
  process.exit(failed ? 1 : 0);
}

module.exports = {
  serve,
  runChecks
};
