// The world table of the server the page was served from: each game that
// ends goes, signed, into the outbox (outbox.js) and from there to the
// server, again and again with a growing pause until it answers 201; the
// line under the board says what became of the last game; the World window
// shows the boards.
import {Dialogs} from './dialogs.js';
import {playedMapBoard} from './mapboard.js';
import {Outbox, playerKey, submission} from './outbox.js';
import {callNow} from './program.js';
import {language, pageText} from './texts.js';

const kApi = 'api/v1/';
const kFirstPause = 1000;
const kLongestPause = 60000;
const kPageSize = 10;
// The game's name entry takes at most this many characters.
const kLongestName = 8;

const byId = (id) => document.getElementById(id);

// The name as the game's name entry would take it: what the table's file can
// store, at most 8 characters.
function entryName(text) {
  const taken = [...text.trim()].filter((c) => callNow('hltavec_storable', 'number', [c]));
  return taken.slice(0, kLongestName).join('');
}

function ordinal(place) {
  if (language === 'cs') return `${place}.`;
  const tens = place % 100;
  const suffix = tens >= 11 && tens <= 13 ? 'th' : ['th', 'st', 'nd', 'rd'][place % 10] || 'th';
  return `${place}${suffix}`;
}

async function ask(path, options) {
  const answer = await fetch(new URL(kApi + path, location.href), {cache: 'no-store', ...options});
  return {status: answer.status, body: await answer.json().catch(() => ({}))};
}

export const World = {
  // The server answered here once: the page has a world table.
  there: false,
  sending: null,
  pause: kFirstPause,
  timer: null,
  last: null,  // the id of the last game put in the outbox

  // Whether a world table is there is known once this has resolved.
  start() {
    this.started ??= this.look();
    return this.started;
  },

  async look() {
    this.there = (await Outbox.kept('there').catch(() => false)) === true;
    try {
      const {status, body} = await ask('health');
      if (status === 200 && body.ok) {
        this.there = true;
        await Outbox.keep('there', true);
      }
    } catch (error) {
      // Down or never there: the outbox waits.
    }
    this.last = await Outbox.kept('last').catch(() => null);
    await this.showStatus();
    if (this.there) this.send();
  },

  // A game has ended: its replay, alone.
  async gameOver(replay) {
    await this.start();
    if (!this.there) return;
    const choice = await this.choice();
    if (!choice.send) return;
    const key = await playerKey();
    if (!key) {
      this.status(pageText('worldNoKey'));
      return;
    }
    const {id, body} = await submission(replay, choice.name, key);
    if (!(await Outbox.get(id))) await Outbox.put({id, body, sent: false, made: Date.now()});
    this.last = id;
    await Outbox.keep('last', id);
    await this.showStatus();
    this.pause = kFirstPause;
    this.send();
  },

  // Whether to send and under which name: asked once, the first time a game
  // ends with a world table there.
  async choice() {
    const kept = await Outbox.kept('choice');
    if (kept) return kept;
    const chosen = await this.askChoice({send: true, name: ''});
    await Outbox.keep('choice', chosen);
    return chosen;
  },

  askChoice(was) {
    return new Promise((resolve) => {
      const {box, body} = Dialogs.frame('World-ask', pageText('worldTitle'), {id: 'world-ask'});
      body.appendChild(Dialogs.element('p', '', pageText('worldAsk')));
      const label = Dialogs.element('label', '', pageText('worldName') + ' ');
      const input = Dialogs.element('input');
      input.id = 'world-name';
      input.maxLength = kLongestName;
      input.value = was.name;
      label.appendChild(input);
      body.appendChild(label);
      box.appendChild(body);
      const buttons = Dialogs.element('div', 'buttons');
      const close = (send) => {
        box.remove();
        Dialogs.open.splice(Dialogs.open.indexOf(box), 1);
        if (!Dialogs.isOpen()) Dialogs.onAllClosed();
        resolve({send, name: entryName(input.value)});
      };
      for (const [id, caption, send] of [['world-yes', 'worldYes', true], ['world-no', 'worldNo', false]]) {
        const button = Dialogs.element('button', '', pageText(caption));
        button.id = id;
        button.addEventListener('click', () => close(send));
        buttons.appendChild(button);
      }
      box.appendChild(buttons);
      box.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Enter') close(true);
        else if (event.key === 'Escape') close(false);
        else if (event.key === 'Tab') Dialogs.tab(box, event);
      });
      byId('windows').appendChild(box);
      Dialogs.open.push(box);
      input.focus();
    });
  },

  // Sends what waits in the outbox, one page at a time (a lock between the
  // player's pages), until the server has taken all or cannot be reached;
  // then again after a pause that doubles each time.
  send() {
    if (this.sending) return this.sending;
    clearTimeout(this.timer);
    const run = () => this.sendAll();
    this.sending = (navigator.locks ? navigator.locks.request('hltavec-world-outbox', run) : run()).then((all) => {
      this.sending = null;
      if (all) {
        this.pause = kFirstPause;
      } else {
        this.timer = setTimeout(() => this.send(), this.pause);
        this.pause = Math.min(this.pause * 2, kLongestPause);
      }
    });
    return this.sending;
  },

  async sendAll() {
    let all = true;
    for (const entry of await Outbox.all()) {
      if (!entry.sent) {
        let answer;
        try {
          answer =
              await ask('games', {method: 'POST', headers: {'Content-Type': 'application/json'}, body: entry.body});
        } catch (error) {
          all = false;
          break;
        }
        if (answer.status === 201) {
          Object.assign(entry, {sent: true, status: answer.body.status, reason: answer.body.reason});
        } else if (answer.status >= 400 && answer.status < 500 && answer.status !== 429) {
          Object.assign(entry, {sent: true, status: 'refused', reason: answer.body.error || `${answer.status}`});
        } else {
          all = false;
          continue;
        }
        await Outbox.put(entry);
      }
      if (entry.sent && (entry.status === 'queued' || (entry.status === 'verified' && entry.total === undefined))) {
        if (!(await this.follow(entry))) all = false;
      }
      if (entry.id === this.last) await this.showStatus();
    }
    return all;
  },

  // A game the server took: whether it has judged it yet, and where it stands.
  async follow(entry) {
    try {
      const {status, body} = await ask(`games/${entry.id}`);
      if (status !== 200 || body.status === 'queued') return false;
      Object.assign(entry, {status: body.status, reason: body.reason, rank: body.rank, board: body.board});
      if (body.status === 'verified' && body.board) {
        const board = await ask(`boards/${body.board}?limit=1`);
        entry.total = board.body.total;
      }
      await Outbox.put(entry);
      return true;
    } catch (error) {
      return false;
    }
  },

  status(text) {
    byId('world-status').textContent = text;
  },

  async showStatus() {
    const entry = this.last && (await Outbox.get(this.last));
    if (!entry) return this.status('');
    if (!entry.sent) this.status(pageText('worldWaiting'));
    else if (entry.status === 'refused') this.status(pageText('worldRefused', entry.reason || ''));
    else if (entry.status === 'verified' && entry.rank) {
      this.status(pageText('worldSent', ordinal(entry.rank), entry.total ?? entry.rank));
    } else {
      this.status(pageText('worldChecking'));
    }
  },
};

// The World window: a board's page of entries, each to watch or download,
// the player's own place, and whether (and as whom) the player's games go.
export const WorldWindow = {
  async show(watch, save) {
    const {box, body} = Dialogs.frame('Replays World', pageText('worldTitle'), {id: 'world', focusable: true});
    const buttons = Dialogs.element('div', 'buttons');
    box.append(body, buttons);
    const close = () => {
      box.remove();
      Dialogs.open.splice(Dialogs.open.indexOf(box), 1);
      if (!Dialogs.isOpen()) Dialogs.onAllClosed();
    };
    box.addEventListener('keydown', (event) => {
      event.stopPropagation();
      if (event.key === 'Escape') close();
      else if (event.key === 'Tab') Dialogs.tab(box, event);
    });
    byId('windows').appendChild(box);
    Dialogs.open.push(box);
    const mine = new Map((await Outbox.all().catch(() => [])).map((entry) => [entry.id, entry]));
    const last = World.last && mine.get(World.last);
    // The board of the map played now is shown first, even before a game on it was sent.
    const played = await playedMapBoard().catch(() => null);
    const map = played || (last && last.board !== 'main' && last.board);
    const boards = [['main', pageText('worldMain')]];
    if (map) boards.push([map, pageText('worldMap')]);
    const button = (parent, caption, action, id) => {
      const made = Dialogs.element('button', '', caption);
      made.type = 'button';
      if (id) made.id = id;
      made.addEventListener('click', action);
      parent.appendChild(made);
      return made;
    };
    const replay = async (id) => {
      const answer = await fetch(new URL(`${kApi}games/${id}/replay`, location.href));
      if (!answer.ok) throw new Error(`${answer.status}`);
      return new Uint8Array(await answer.arrayBuffer());
    };
    const showBoard = async (board, offset) => {
      body.replaceChildren();
      const tabs = Dialogs.element('div', 'buttons');
      boards.forEach(([name, caption]) => {
        const id = `world-board-${name === 'main' ? 'main' : 'map'}`;
        const tab = button(tabs, caption, () => showBoard(name, 0), id);
        if (name === board) tab.className = 'open';
      });
      body.appendChild(tabs);
      let answer;
      try {
        answer = await ask(`boards/${board}?limit=${kPageSize}&offset=${offset}`);
        if (answer.status !== 200) throw new Error(`${answer.status}`);
      } catch (error) {
        body.appendChild(Dialogs.element('p', 'error', pageText('worldUnreachable')));
        return;
      }
      const {entries, total} = answer.body;
      const own = [...mine.values()]
                      .filter((e) => e.board === board && e.status === 'verified' && e.rank)
                      .sort((a, b) => a.rank - b.rank)[0];
      if (own) body.appendChild(Dialogs.element('p', '', pageText('worldYours', ordinal(own.rank), total)));
      if (!entries.length) body.appendChild(Dialogs.element('p', '', pageText('worldEmpty')));
      const table = Dialogs.element('table');
      entries.forEach((entry, row) => {
        const tr = Dialogs.element('tr');
        if (mine.has(entry.game)) tr.className = 'mine';
        tr.append(
            Dialogs.element('td', '', `${entry.rank}.`), Dialogs.element('td', '', entry.name),
            Dialogs.element('td', '', `${entry.score}`));
        const actions = Dialogs.element('td');
        const name = `world-${entry.game}.replay`;
        button(actions, pageText('watch'), async () => {
          try {
            const bytes = await replay(entry.game);
            close();
            watch(bytes, name);
          } catch (error) {
            Dialogs.say(pageText('worldUnreachable'));
          }
        }, `world-watch-${row}`);
        button(actions, pageText('download'), async () => {
          try {
            save(await replay(entry.game), name);
          } catch (error) {
            Dialogs.say(pageText('worldUnreachable'));
          }
        }, `world-download-${row}`);
        tr.appendChild(actions);
        table.appendChild(tr);
      });
      body.appendChild(table);
      const paging = Dialogs.element('div', 'buttons');
      if (offset > 0) {
        button(
            paging, pageText('worldEarlier'), () => showBoard(board, Math.max(0, offset - kPageSize)), 'world-earlier');
      }
      if (offset + entries.length < total)
        button(paging, pageText('worldLater'), () => showBoard(board, offset + kPageSize), 'world-later');
      body.appendChild(paging);
    };
    const choice = (await Outbox.kept('choice').catch(() => null)) || {send: false, name: ''};
    const label = Dialogs.element('label');
    const sending = Dialogs.element('input');
    sending.type = 'checkbox';
    sending.id = 'world-send';
    sending.checked = choice.send;
    const name = Dialogs.element('input');
    name.id = 'world-as';
    name.maxLength = kLongestName;
    name.value = choice.name;
    const keepChoice = () => Outbox.keep('choice', {send: sending.checked, name: entryName(name.value)});
    sending.addEventListener('change', keepChoice);
    name.addEventListener('change', keepChoice);
    label.append(sending, ` ${pageText('worldSending')} `, name);
    buttons.appendChild(label);
    button(buttons, pageText('close'), close, 'world-close').focus();
    await showBoard(played || 'main', 0);
  },
};
