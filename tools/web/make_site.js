#!/usr/bin/env node
// Finishes the site the build copied together: the page's modules and the
// program's glue in one minified file, run after the first paint (one
// request instead of twenty, none of them holding the first paint back), and
// the service worker that keeps the site offline, versioned by a hash of every
// file it keeps.
//
//   node tools/web/make_site.js SITE PROGRAM [ESBUILD]
//
// PROGRAM is the folder the program was linked into (hltavec.js, .wasm, .data):
// its glue goes into the bundle, the rest is copied. Without esbuild the
// modules and the glue are served as they are.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');

const kBundle = 'hltavec-page.js';
const kWorker = 'sw.js';
const kHealth = 'api/v1/health';
// Test files a test puts into its copy of the site are not the site.
const kKept = /\.(html|js|wasm|data|png|svg|ico|css|json|woff2|webmanifest)$/;

// The page's modules bundled from main.js, then the program's glue, which
// finds their Module; without esbuild the site keeps the modules and the glue
// as index.html names them.
function bundle(site, program, esbuild) {
  const index = path.join(site, 'index.html');
  let html = fs.readFileSync(index, 'utf8');
  const entry = /<script type="module" src="([^"]+)"><\/script>\n?/.exec(html);
  const glue = /<script defer src="([^"]+)"><\/script>\n?/.exec(html);
  if (!entry || !glue) return;
  const glueFile = path.join(program, glue[1]);
  if (!esbuild) {
    fs.copyFileSync(glueFile, path.join(site, glue[1]));
    return;
  }
  const modules = path.join(site, 'modules.tmp');
  const meta = `${modules}.json`;
  execFileSync(esbuild, [
    path.join(site, entry[1]), '--bundle', '--format=iife', '--target=es2020', `--outfile=${modules}`,
    `--metafile=${meta}`, '--log-level=warning'
  ]);
  const inputs = Object.keys(JSON.parse(fs.readFileSync(meta, 'utf8')).inputs);
  const code = fs.readFileSync(modules, 'utf8');
  fs.rmSync(modules);
  fs.rmSync(meta);
  // Minified as one. The glue goes into a function of its own, given the
  // page's Module as it would find the global one, so that its names shrink too.
  const joined =
      `${code}\n;(function(Module) {\n${quickerGlue(fs.readFileSync(glueFile, 'utf8'))}\n})(window.Module);\n`;
  // Every function of the bundle runs at start: the browser compiles them all
  // while the file comes, rather than each on the page's thread when first called.
  fs.writeFileSync(
      path.join(site, kBundle),
      '//# allFunctionsCalledOnLoad\n' +
          execFileSync(
              esbuild, ['--minify', '--target=es2020', '--log-level=warning'],
              {input: joined, encoding: 'utf8', maxBuffer: 64 << 20}));
  // What the head begins (the program's compile, its data's download) begins
  // with the page's script instead.
  const early = /<link rel="preload" href="([^"]+)" as="fetch" crossorigin>\n<script>([^<]+)<\/script>\n/.exec(html);
  if (!early) throw new Error('index.html: the head no longer begins the program as make_site.js expects');
  // The page's script alone comes from the head, to be run after the first paint.
  html = html.replace(early[0], `<link rel="preload" href="${kBundle}" as="script">\n`)
             .replace(entry[0], loader(kBundle, early[1], early[2]))
             .replace(glue[0], '');
  fs.writeFileSync(index, html);
  for (const input of inputs) fs.rmSync(path.resolve(input), {force: true});
}

// The glue's file system makes its errors' prototype with new Error, which
// took Chromium 6 ms of the start-up (the stack it records, under the tests'
// and the benchmark's debugger at least); an error of the file system's never
// shows that stack.
function quickerGlue(glue) {
  return glue.replace('FS.ErrnoError.prototype=new Error;', 'FS.ErrnoError.prototype=Object.create(Error.prototype);');
}

// The program and its data asked for, and the page's script run, once the
// browser has recorded its first paint of the page (the game's name): the
// first paint waits for nothing but the page itself, and it is the whole of
// the largest paint whatever the network. It is looked for on each animation
// frame, as its observer may be told a frame or two later. A page never
// painted (a tab behind others) starts all the same. The script (34 KB) is
// fetched from the head: Lighthouse's estimate of the largest paint then
// counts it, 0.3 s on its slow phone, and its score stays 100; the program
// (350 KB) it would count too.
function loader(file, data, program) {
  return `<script>{let asked = false; const load = () => { if (asked) return; asked = true;
const data = document.createElement('link'); data.rel = 'preload'; data.href = '${data}'; data.as = 'fetch';
data.crossOrigin = ''; document.head.append(data); ${program}
const script = document.createElement('script'); script.src = '${file}'; document.body.append(script); };
setTimeout(load, 500);
const painted = () => performance.getEntriesByName('first-contentful-paint').length;
const look = () => { if (painted()) load(); else if (!asked) requestAnimationFrame(() => setTimeout(look)); };
look();
new PerformanceObserver(() => painted() && load()).observe({type: 'paint', buffered: true});}</script>\n`;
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
                 .replace('\'@VERSION@\'', JSON.stringify(version))
                 .replace('[\'@FILES@\']', JSON.stringify(files));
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
  for (const name of ['hltavec.wasm', 'hltavec.data']) fs.copyFileSync(path.join(program, name), path.join(site, name));
  bundle(site, program, esbuild);
  // A plain host of files answers the page's look for a world table with this:
  // none here, and no failed request in the browser's console. hltavec-server
  // and the nginx site answer that path themselves. No worker keeps it.
  fs.mkdirSync(path.join(site, 'api/v1'), {recursive: true});
  fs.writeFileSync(path.join(site, kHealth), '{"ok": false}\n');
  writeWorker(site, path.join(__dirname, '../../web/sw.js'), esbuild);
}
