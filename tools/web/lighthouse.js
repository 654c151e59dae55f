#!/usr/bin/env node
// Runs Lighthouse (tools/web/lighthouse.sh) against the site served by
// tools/web/host.js; prints the median scores and metrics of each preset and
// the audits that did not pass in the median run.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {listen} = require('./host');

const [site, runs = '3'] = process.argv.slice(2);
const kCategories = ['performance', 'accessibility', 'best-practices'];
const kMetrics = [
  'first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'
];
const lighthouse = path.join(__dirname, '../../node_modules/.bin/lighthouse');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hltavec-lighthouse-'));

function run(url, preset, n) {
  const output = path.join(work, `${preset}-${n}.json`);
  const args = [
    url, '--output=json', `--output-path=${output}`, '--quiet', `--only-categories=${kCategories.join(',')}`,
    `--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run --user-data-dir=${
        path.join(work, `profile-${preset}-${n}`)}`
  ];
  if (preset === 'desktop') args.push('--preset=desktop');
  // Not execFileSync: the server answers from this process meanwhile.
  return new Promise((resolve, reject) => {
    childProcess.execFile(lighthouse, args, (error) => {
      if (error) reject(error);
      else resolve(JSON.parse(fs.readFileSync(output, 'utf8')));
    });
  });
}

async function main() {
  const server = await listen(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const preset of ['mobile', 'desktop']) {
      const reports = [];
      for (let n = 0; n < Number(runs); ++n) reports.push(await run(url, preset, n));
      reports.sort((a, b) => a.categories.performance.score - b.categories.performance.score);
      const median = reports[Math.floor(reports.length / 2)];
      const scores = kCategories.map((c) => `${c} ${Math.round(100 * median.categories[c].score)}`);
      console.log(`${preset}: ${scores.join(', ')} (performance of each run: ${
          reports.map((r) => Math.round(100 * r.categories.performance.score)).join(', ')})`);
      console.log(`  ${kMetrics.map((m) => `${m} ${median.audits[m].displayValue}`).join(', ')}`);
      for (const category of kCategories)
        for (const ref of median.categories[category].auditRefs) {
          const audit = median.audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 1)
            console.log(`  ${category}: ${ref.id} ${audit.score} ${audit.displayValue || ''}`);
        }
    }
  } finally {
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
