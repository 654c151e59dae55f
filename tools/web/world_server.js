// What the page's world table tests share: a real hltavec-server serving the
// built site, and waiting for what the page does.
'use strict';

const childProcess = require('child_process');

// Waits for what() to be true, polled, for at most ms; what it gave last.
async function until(what, ms = 30000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const got = await what();
    if (got || Date.now() > deadline) return got;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// hltavec-server on the SQLite file db serving site, listening on port (0: a
// free one): {child, port, base}.
async function startServer(server, site, db, port = 0) {
  const child = childProcess.spawn(server, ['--db', `sqlite:${db}`, '--listen', `127.0.0.1:${port}`, '--workers',
                                            '2', '--site', site],
                                   {stdio: ['ignore', 'pipe', 'inherit']});
  const listening = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /listening on 127\.0\.0\.1:(\d+)/.exec(text);
      if (found) resolve(Number(found[1]));
    });
    child.on('exit', (code) => reject(new Error(`hltavec-server ended with ${code}`)));
  });
  child.stdout.resume();
  return {child, port: listening, base: `http://127.0.0.1:${listening}/`};
}

async function stopServer(running) {
  const ended = new Promise((resolve) => running.child.on('exit', resolve));
  running.child.kill('SIGTERM');
  await ended;
}

module.exports = {until, startServer, stopServer};
