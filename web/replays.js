// The replays the page keeps of the games played on it (web/main_web.cpp
// records each into /game/replays, kept by the browser): listed newest first,
// downloaded byte for byte, and watched on the canvas on a game of their own,
// as is a replay from the player's disk.
import {Dialogs} from './dialogs.js';
import {game} from './game.js';
import {kKey, kShift} from './keycodes.js';
import {Line} from './line.js';
import {linkedReplay, replayLink} from './link.js';
import {callNow, Module, shiftState} from './program.js';
import {kReplaysFolder, PlayerFiles} from './store.js';
import {pageText} from './texts.js';

// No replay the game writes is larger; a larger file is refused before it is read.
const kLargestReplay = 64 * 1024 * 1024;
// A recorded line reaches the browser's store this soon, not at every key.
const kKeepAfter = 2000;

// While a menu of the page, the Files menu or a list of its own is open the
// game holds, as while one of its windows is (the game's own rule); not while
// it waits for the player's return from a replay.
export function holdGame(held) {
  if (!Replays.watching) game.call('hltavec_hold', ['number'], [held ? 1 : 0]);
}

export const Replays = {
  watching: false,
  pumping: false,
  keeping: null,

  // A line went into the replay of the game being played.
  written() {
    if (this.keeping) return;
    this.keeping = setTimeout(() => {
      this.keeping = null;
      PlayerFiles.sync().catch(() => {});
    }, kKeepAfter);
  },

  // [{file, date, score}], newest first (their names are their dates); score
  // is null while the game has not ended.
  list() {
    const FS = Module.FS;
    const files = FS.readdir(kReplaysFolder).filter((name) => name.endsWith('.replay'));
    files.sort().reverse();
    return files.map((file) => {
      const text = new TextDecoder('latin1').decode(FS.readFile(`${kReplaysFolder}/${file}`));
      const date = /^# date: (.*)$/m.exec(text);
      const score = /^# final score: (-?\d+)$/m.exec(text);
      return {file, date: date ? date[1] : file, score: score ? score[1] : null};
    });
  },

  download(file) {
    PlayerFiles.save(Module.FS.readFile(`${kReplaysFolder}/${file}`), file);
  },

  // Plays the replay's bytes on the canvas; says why not when it cannot, and
  // the game stays as it was.
  // game: the game of the run to start at, 0 for its start.
  async watch(bytes, file, fromGame = 0) {
    const name = file.replace(/\.replay$/, '');
    if (bytes.length > kLargestReplay) {
      Dialogs.say(pageText('tooLarge', file));
      return;
    }
    const trial = '/tmp/watched.replay';
    Module.FS.writeFile(trial, bytes);
    const problem =
        Module.UTF8ToString(await game.call('hltavec_watch', ['string', 'string', 'number'], [trial, name, fromGame]));
    Module.FS.unlink(trial);
    if (problem) {
      Dialogs.say(problem);
      return;
    }
    this.name = name;
    this.bytes = bytes;
    this.watching = true;
    document.getElementById('watch-bar').hidden = false;
    this.showState();
    game.changed();
  },

  // The page's clock moved: the replay goes on as far as it allows.
  pump() {
    if (this.pumping) return;
    this.pumping = true;
    game.call('hltavec_watch_pump').then((playing) => {
      this.pumping = false;
      if (!playing) this.leave();
      else this.showState();
    });
  },

  showState() {
    document.getElementById('watch-state').textContent = callNow('hltavec_watch_state', 'string');
  },

  // A key while watching, as the game's replay keys take it; the one that
  // saves the game downloads it.
  key(event) {
    this.send(event.keyCode, shiftState(event));
  },

  // The game being watched, as a replay of its own that plays the same alone.
  downloadGame() {
    const made = '/tmp/game.replay';
    const answer = JSON.parse(callNow('hltavec_watch_game', 'string', [made]) || '{}');
    if (answer.problem) {
      Dialogs.say(answer.problem);
    } else if (answer.game) {
      PlayerFiles.save(Module.FS.readFile(made), `${this.name}-${answer.game}.replay`);
      Module.FS.unlink(made);
    }
  },

  send(key, shift = 0) {
    if (callNow('hltavec_watch_key', 'number', [key, shift])) this.downloadGame();
    this.showState();
    game.changed();
  },

  async leave() {
    if (!this.watching) return;
    this.watching = false;
    document.getElementById('watch-bar').hidden = true;
    await game.call('hltavec_watch_end');
    document.getElementById('game').focus();
  },

  // The bar's list: each replay with Download and Watch, and a file from the disk.
  show() {
    // The game holds while the player looks, as while a menu is open.
    holdGame(true);
    const {box, body} = Dialogs.frame('Replays', pageText('replaysTitle'));
    const close = () => {
      box.remove();
      Dialogs.open.splice(Dialogs.open.indexOf(box), 1);
      holdGame(false);
      document.getElementById('game').focus();
    };
    const button = (parent, caption, action, id) => {
      const made = Dialogs.element('button', '', caption);
      if (id) made.id = id;
      made.addEventListener('click', action);
      parent.appendChild(made);
      return made;
    };
    const replays = this.list();
    if (!replays.length) body.appendChild(Dialogs.element('p', '', pageText('noReplays')));
    const table = Dialogs.element('table');
    replays.forEach(({file, date, score}, row) => {
      const tr = Dialogs.element('tr');
      tr.appendChild(Dialogs.element('td', '', date));
      tr.appendChild(Dialogs.element('td', '', score === null ? '' : pageText('score', score)));
      const actions = Dialogs.element('td');
      button(actions, pageText('download'), () => this.download(file), `replay-download-${row}`);
      button(
          actions, pageText('copyLink'), () => this.copyLink(Module.FS.readFile(`${kReplaysFolder}/${file}`)),
          `replay-link-${row}`);
      button(actions, pageText('watch'), () => {
        close();
        this.watch(Module.FS.readFile(`${kReplaysFolder}/${file}`), file);
      }, `replay-watch-${row}`);
      tr.appendChild(actions);
      table.appendChild(tr);
    });
    body.appendChild(table);
    box.appendChild(body);
    const buttons = Dialogs.element('div', 'buttons');
    const chooser = document.getElementById('upload-replay');
    chooser.onchange = async () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (!file) return;
      close();
      if (file.size > kLargestReplay) Dialogs.say(pageText('tooLarge', file.name));
      else this.watch(new Uint8Array(await file.arrayBuffer()), file.name);
    };
    button(buttons, pageText('watchFile'), () => chooser.click(), 'replay-from-disk');
    const closing = button(buttons, pageText('close'), close);
    box.appendChild(buttons);
    box.addEventListener('keydown', (event) => {
      event.stopPropagation();
      if (event.key === 'Escape') close();
      else if (event.key === 'Tab') Dialogs.tab(box, event);
    });
    document.getElementById('windows').appendChild(box);
    Dialogs.open.push(box);
    box.tabIndex = -1;
    closing.focus();
  },

  // The bar over the canvas while watching: what the replay does, and its keys as buttons.
  buildBar() {
    const bar = document.getElementById('watch-bar');
    // Each button presses a replay key: the digits the speeds, Space the pause,
    // → a step, PgDn the next game, Shift+→ ahead, End the end.
    const button = (caption, key, shift = 0) => {
      const made = Dialogs.element('button', '', caption);
      made.type = 'button';
      made.addEventListener('click', () => {
        made.blur();
        if (key === 'leave') this.leave();
        else this.send(key, shift);
      });
      bar.appendChild(made);
    };
    ['½', '1', '2', '4'].forEach((factor, speed) => button(pageText('speed', factor), kKey.digit1 + speed));
    button(pageText('pause'), kKey.space);
    button(pageText('step'), kKey.right);
    button(pageText('nextGame'), kKey.pageDown);
    button(pageText('ahead'), kKey.right, kShift);
    button(pageText('toEnd'), kKey.end);
    const download = Dialogs.element('button', '', pageText('downloadGame'));
    download.type = 'button';
    download.id = 'watch-download-game';
    download.addEventListener('click', () => {
      download.blur();
      this.downloadGame();
    });
    bar.appendChild(download);
    const link = Dialogs.element('button', '', pageText('copyLink'));
    link.type = 'button';
    link.id = 'watch-copy-link';
    link.addEventListener('click', () => {
      link.blur();
      this.copyLink(this.bytes);
    });
    bar.appendChild(link);
    button(pageText('back'), 'leave');
  },

  // The replay as a link on the clipboard; shown to be copied by hand where
  // the browser does not let the page write there.
  async copyLink(bytes) {
    const link = await replayLink(bytes);
    this.lastLink = link;
    try {
      await navigator.clipboard.writeText(link);
      Line.tell(pageText('linkCopied'));
    } catch (error) {
      Dialogs.say(`${pageText('linkShown')}\n${link}`);
    }
  },

  // The replay a link carries, played once the game has started.
  async watchLinked() {
    let bytes;
    try {
      bytes = await linkedReplay(kLargestReplay);
    } catch (error) {
      Dialogs.say(pageText('linkBroken'));
      return;
    }
    if (bytes) await this.watch(bytes, 'link.replay');
  },
};
