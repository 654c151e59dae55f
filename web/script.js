// ?script=NAME: the page plays a runner's script on virtual time, for the
// tests, and leaves what the runner would print in window.hltavecResult.
import {params} from './address.js';
import {Module} from './program.js';

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

export async function runScript(name) {
  let text;
  try {
    const response = await fetch(name);
    if (!response.ok) throw new Error(response.statusText);
    text = await response.text();
  } catch (error) {
    window.hltavecResult = {exit: 2, dumps: [], shots: {}, stderr: `cannot read script "${name}"\n`};
    return;
  }
  // A test's hook: it may change the page's copy of the game folder first.
  if (window.hltavecPrepare) window.hltavecPrepare(Module.FS);
  Module.FS.writeFile('/tmp/page.script', text);
  const answer = JSON.parse(Module.ccall(
      'hltavec_run_script', 'string', ['string', 'string'],
      ['/tmp/page.script',
       params.get('lang') === 'en' ? 'en' :
           params.has('lang')      ? 'cs' :
                                     '']));
  const shots = {};
  for (const file of answer.shots) {
    const path = file.startsWith('/') ? file : '/game/' + file;
    // A shot the script never reached (a refused line before it) is absent.
    if (!Module.FS.analyzePath(path).exists) continue;
    shots[file] = 'data:image/png;base64,' + base64(Module.FS.readFile(path));
  }
  window.hltavecResult = {exit: answer.exit, dumps: answer.dumps, shots, stderr: answer.stderr};
}
