#!/usr/bin/env node
// Finishes the site the build copied together: the page's scripts and the
// program's glue in one deferred, minified file (one request instead of ten,
// none of them blocking the first paint), and the service worker that keeps
// the site offline, versioned by a hash of every file it keeps.
//
//   node tools/web/make_site.js SITE PROGRAM [ESBUILD]
//
// PROGRAM is the folder the program was linked into (hltavec.js, .wasm, .data):
// its glue goes into the bundle, the rest is copied. Without esbuild the
// scripts are joined as they are.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');

const kBundle = 'hltavec-page.js';
const kWorker = 'sw.js';
// Test files a test puts into its copy of the site are not the site.
const kKept = /\.(html|js|wasm|data|png|svg|ico|css|json|woff2|webmanifest)$/;

function bundle(site, program, esbuild) {
  const index = path.join(site, 'index.html');
  let html = fs.readFileSync(index, 'utf8');
  const tags = [...html.matchAll(/<script src="([^"]+)"><\/script>\n?/g)];
  if (!tags.length) return;
  const names = tags.map((tag) => tag[1]);
  // Each file stays a script of its own as far as a missing semicolon goes.
  const source = (name) => fs.existsSync(path.join(site, name)) ? path.join(site, name) : path.join(program, name);
  let code = names.map((name) => fs.readFileSync(source(name), 'utf8')).join('\n;\n');
  if (esbuild)
    code = execFileSync(esbuild, ['--minify', '--target=es2020', '--log-level=warning'],
                        {input: code, encoding: 'utf8', maxBuffer: 64 << 20});
  fs.writeFileSync(path.join(site, kBundle), code);
  html = html.replace(tags[0][0], `<script defer src="${kBundle}"></script>\n`);
  for (const tag of tags.slice(1)) html = html.replace(tag[0], '');
  fs.writeFileSync(index, html);
  for (const name of names) fs.rmSync(path.join(site, name), {force: true});
}

function kept(site, folder = '') {
  return fs.readdirSync(path.join(site, folder), {withFileTypes: true})
      .flatMap((entry) => {
        const name = path.posix.join(folder, entry.name);
        if (entry.isDirectory()) return kept(site, name);
        return kKept.test(name) && name !== kWorker ? [name] : [];
      })
      .sort();
}

// The worker's text with the list of files and the version they make.
function writeWorker(site, template, esbuild) {
  const files = kept(site);
  const hash = crypto.createHash('sha256');
  for (const file of files) hash.update(file).update('\0').update(fs.readFileSync(path.join(site, file)));
  const version = hash.digest('hex').slice(0, 16);
  let text = fs.readFileSync(template, 'utf8')
                   .replace("'@VERSION@'", JSON.stringify(version))
                   .replace("['@FILES@']", JSON.stringify(files));
  if (esbuild) text = execFileSync(esbuild, ['--minify', '--log-level=warning'], {input: text, encoding: 'utf8'});
  fs.writeFileSync(path.join(site, kWorker), text);
  return version;
}

module.exports = {writeWorker};

if (require.main === module) {
  const [site, program, esbuild] = process.argv.slice(2);
  if (!program) {
    console.error('usage: make_site.js SITE PROGRAM [ESBUILD]');
    process.exit(2);
  }
  for (const name of ['hltavec.wasm', 'hltavec.data'])
    fs.copyFileSync(path.join(program, name), path.join(site, name));
  bundle(site, program, esbuild);
  writeWorker(site, path.join(__dirname, '../../web/sw.js'), esbuild);
}
