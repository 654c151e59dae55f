// The game's program (hltavec.js and its wasm): Emscripten's glue takes the
// global Module as its own and the game's side calls the hltavec... members
// (web/PageSession.cpp), which hand over to what the page set in host.

// What the page does for the game; filled in before the program has started.
export const host = {
  started() {},
  openWindow() {},
  awaitAnswer() {},
  sound() {},
  beep() {},
  fileWritten() {},
  replayWritten() {},
  gameOver() {},
};

export const Module = {
  onRuntimeInitialized: () => host.started(),
  // The program as the page's head began compiling it; compiled here where that failed.
  instantiateWasm(imports, receive) {
    (window.hltavecProgram || Promise.resolve(null))
        .then((program) => program || fetch('hltavec.wasm').then((r) => r.arrayBuffer()).then(WebAssembly.compile))
        .then((program) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program)))
        .catch((error) => console.error('the program cannot start:', error));
    return {};
  },
  hltavecOpenWindow: (window) => host.openWindow(window),
  hltavecAwaitAnswer: (resolve) => host.awaitAnswer(resolve),
  hltavecSound: (name) => host.sound(name),
  hltavecBeep: (frequency, milliseconds) => host.beep(frequency, milliseconds),
  hltavecFileWritten: () => host.fileWritten(),
  hltavecReplayWritten: () => host.replayWritten(),
  hltavecGameOver: (replay) => host.gameOver(replay),
};
// The glue runs as a script of its own after the page's: it finds Module here.
window.Module = Module;

// A call that never waits for the player, made at once even while another
// waits in a window (ccall would take it for the waiting call's end then).
export function callNow(name, returnType = 'number', args = []) {
  const copies = args.map((arg) => {
    if (typeof arg !== 'string') return arg;
    const size = Module.lengthBytesUTF8(arg) + 1;
    const copy = Module._malloc(size);
    Module.stringToUTF8(arg, copy, size);
    return copy;
  });
  try {
    const answer = Module['_' + name](...copies);
    return returnType === 'string' ? Module.UTF8ToString(answer) : answer;
  } finally {
    copies.forEach((copy, i) => typeof args[i] === 'string' && Module._free(copy));
  }
}

// A key's modifiers as the game's keys take them: Shift 1, Alt 2, Ctrl 4.
export function shiftState(event) {
  return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
}
