#!/usr/bin/env node
// The site served as a real host serves it, for measuring: gzip for a browser
// that takes it, an ETag and `Cache-Control: no-cache` (the names carry no
// version, so a browser asks each time and gets 304 for what it has).
//
//   node tools/web/host.js SITE [PORT]     serves SITE until Ctrl+C
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.script': 'text/plain',
  '.json': 'application/json',
};
const kCompressed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.script', '.json']);

function host(folder) {
  const made = new Map();  // file -> {mtime, etag, plain, gzip}
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
      return;
    }
    const mtime = fs.statSync(file).mtimeMs;
    let entry = made.get(file);
    if (!entry || entry.mtime !== mtime) {
      const plain = fs.readFileSync(file);
      entry = {
        mtime,
        plain,
        etag: `"${crypto.createHash('sha1').update(plain).digest('hex')}"`,
        gzip: kCompressed.has(path.extname(file)) ? zlib.gzipSync(plain, {level: 9}) : null
      };
      made.set(file, entry);
    }
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': entry.etag,
      'Vary': 'Accept-Encoding'
    };
    if (request.headers['if-none-match'] === entry.etag) {
      response.writeHead(304, headers).end();
      return;
    }
    const gzip = entry.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (gzip) headers['Content-Encoding'] = 'gzip';
    const body = gzip ? entry.gzip : entry.plain;
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
  });
  return server;
}

function listen(folder, port = 0) {
  const server = host(path.resolve(folder));
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = {listen};

if (require.main === module) {
  const [site, port = '8080'] = process.argv.slice(2);
  if (!site) {
    console.error('usage: host.js SITE [PORT]');
    process.exit(2);
  }
  listen(site, Number(port)).then((server) => console.log(`http://127.0.0.1:${server.address().port}/`));
}
