// The world table's board a game counts for, as the server names it: "main",
// or for a map the player opened "map-" and the SHA-256 of the map file's
// bytes; '' for none (a loaded game, a map gone from the page's files).
import {sha256Hex} from './outbox.js';
import {callNow, Module} from './program.js';

// What the game says of the board played now: {board: "main" | "map" | "",
// map: the map's file, games: the games begun}.
export const playedBoard = () => JSON.parse(callNow('hltavec_played_board', 'string'));

export async function boardOf(played) {
  if (played.board !== 'map') return played.board;
  let bytes;
  try {
    bytes = Module.FS.readFile(played.map);
  } catch (error) {
    return '';
  }
  return `map-${await sha256Hex(bytes)}`;
}

// The board of the map the player opened and plays now; null on the shipped levels.
export async function playedMapBoard() {
  const played = playedBoard();
  return played.board === 'map' ? (await boardOf(played)) || null : null;
}
