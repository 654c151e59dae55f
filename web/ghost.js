// Racing a ghost: the best game drawn faintly where its hero stood at the same
// game time. Off by default, kept with the page's settings. The best is the
// world table's of the board being played when the page's server has one and
// the player takes part, else the player's own; the world's is fetched as the
// game goes on, and the ghost is the player's own until it has come.
import {boardOf, playedBoard} from './mapboard.js';
import {Outbox} from './outbox.js';
import {callNow, Module} from './program.js';
import {World} from './world.js';

const kGhostKey = 'hltavec.ghost';
// How often the page looks whether another board is played or a game began.
const kLookEvery = 1000;
const kBestFile = '/tmp/world-best.replay';

const ask = async (path) => {
  const answer = await fetch(new URL(`api/v1/${path}`, location.href), {cache: 'no-store'});
  if (!answer.ok) throw new Error(`${answer.status}`);
  return answer;
};

// The world table's board of what the page's game reports: "main", the map's
// own ("map-" and its bytes' SHA-256) or "" for none.
export const Ghost = {
  on: false,
  // What the world's best was last asked for, and what it was.
  asked: '',
  raced: {board: '', game: ''},
  looking: null,

  recall() {
    try {
      this.on = localStorage.getItem(kGhostKey) === '1';
    } catch {
      // A browser that keeps nothing races no ghost.
    }
    this.tell();
    setInterval(() => this.followWorld(), kLookEvery);
  },
  set(on) {
    this.on = on;
    try {
      localStorage.setItem(kGhostKey, on ? '1' : '0');
    } catch {
      // Raced for this visit alone.
    }
    this.tell();
  },
  tell() {
    callNow('hltavec_race_ghost', null, [this.on ? 1 : 0]);
    // The game's side forgets the world's best with the setting.
    this.asked = '';
    this.raced = {board: '', game: ''};
    this.followWorld();
  },

  // Asks for the board's best again when another board is played or a game
  // began; never in the way of the game, which races the player's own best
  // until the world's has come.
  followWorld() {
    if (!this.on || this.looking || !World.there || !Module._hltavec_played_board) return;
    const played = playedBoard();
    const asked = `${played.board} ${played.map} ${played.games}`;
    if (asked === this.asked) return;
    this.looking = this.lookAt(played)
                       .catch(
                           () => {
                               // The server cannot be reached: asked again at the next game.
                           })
                       .finally(() => {
                         this.looking = null;
                       });
    this.asked = asked;
  },

  async lookAt(played) {
    const choice = await Outbox.kept('choice').catch(() => null);
    const board = choice && choice.send ? await boardOf(played) : '';
    if (board !== this.raced.board) this.race('', '');
    if (!board) return;
    const list = await (await ask(`boards/${board}?limit=1`)).json();
    const first = list.entries && list.entries[0];
    const game = first && typeof first.game === 'string' && /^[0-9a-fA-F-]+$/.test(first.game) ? first.game : '';
    if (game === this.raced.game && board === this.raced.board) return;
    if (!game) return this.race(board, '');
    const replay = new Uint8Array(await (await ask(`games/${game}/replay`)).arrayBuffer());
    if (!this.on) return;
    Module.FS.writeFile(kBestFile, replay);
    this.race(board, game, kBestFile);
    Module.FS.unlink(kBestFile);
  },

  race(board, game, file = '') {
    this.raced = {board, game};
    window.hltavecWorldGhost = callNow('hltavec_race_world', 'number', [file]) === 1 ? game : '';
  },
};
