// The world table's board of the map the player opened and plays now, as the
// server names it: "map-" and the SHA-256 of the map file's bytes. null while
// the game is on the shipped levels (the main board).
import {sha256Hex} from './outbox.js';
import {callNow, Module} from './program.js';

export async function playedMapBoard() {
  const file = callNow('hltavec_played_map', 'string');
  if (!file) return null;
  let bytes;
  try {
    bytes = Module.FS.readFile(file);
  } catch (error) {
    return null;  // gone from the page's files: no board to show
  }
  return `map-${await sha256Hex(bytes)}`;
}
