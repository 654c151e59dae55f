// What a player keeps: the high-score table and the saved games, in the game's
// own files, and the replays of the games played, kept in the browser's
// IndexedDB (Emscripten's IDBFS over the folders that hold them), downloaded
// and loaded back as the desktop game's.
import {scriptMode} from './address.js';
import {callNow} from './program.js';

const kKeptFolder = '/game/sources';
export const kKeptFiles = {
  table: 'HiScore.dat',
  saves: 'saves.sav'
};
export const kReplaysFolder = '/game/replays';
// No file of the game is larger; a larger one is refused before it is read.
const kLargestUpload = 1024 * 1024;

// The browser's store as the page's head began reading it (index.html): IDBFS
// then takes the connections and what was read. A script plays without it.
const early = window.hltavecStores || {version: 0, folders: {}};
const readStores = scriptMode ? {} : early.folders;

// IDBFS's first reading of each folder, from what was read early.
async function populateFromEarly(IDBFS, populate) {
  const read = {};
  for (const [name, reading] of Object.entries(readStores)) {
    const store = await reading;
    if (!store || IDBFS.DB_VERSION !== early.version || IDBFS.dbs[name]) continue;
    IDBFS.dbs[name] = store.db;
    if (store.entries) read[name] = store.entries;
  }
  const {getRemoteSet, loadRemoteEntry} = IDBFS;
  IDBFS.getRemoteSet = (mount, callback) => {
    const entries = read[mount.mountpoint];
    if (!entries) return getRemoteSet(mount, callback);
    const set = {};
    for (const [path, entry] of entries) set[path] = {timestamp: entry.timestamp};
    callback(null, {type: 'remote', db: IDBFS.dbs[mount.mountpoint], entries: set});
  };
  IDBFS.loadRemoteEntry = (store, path, callback) => {
    const entries = Object.values(read).find((folder) => folder.has(path));
    if (entries) callback(null, entries.get(path));
    else loadRemoteEntry(store, path, callback);
  };
  try {
    await populate();
  } finally {
    Object.assign(IDBFS, {getRemoteSet, loadRemoteEntry});
  }
}

export const PlayerFiles = {
  kept: true,
  syncing: Promise.resolve(),

  // Before start-up: what the browser kept comes back; the shipped files stand
  // in for those it has none of.
  async load(FS) {
    const shipped = {};
    for (const name of FS.readdir(kKeptFolder))
      if (name !== '.' && name !== '..') shipped[name] = FS.readFile(`${kKeptFolder}/${name}`);
    const IDBFS = FS.filesystems.IDBFS;
    FS.mount(IDBFS, {}, kKeptFolder);
    FS.mkdirTree(kReplaysFolder);
    FS.mount(IDBFS, {}, kReplaysFolder);
    this.FS = FS;
    try {
      await populateFromEarly(IDBFS, () => this.sync(true));
    } catch (error) {
      this.kept = false;
    }
    for (const [name, bytes] of Object.entries(shipped))
      if (!FS.analyzePath(`${kKeptFolder}/${name}`).exists) FS.writeFile(`${kKeptFolder}/${name}`, bytes);
  },

  // One sync at a time, in order: after each write the game makes.
  sync(populate = false) {
    const done = this.syncing.then(() => new Promise((resolve, reject) => {
                                     this.FS.syncfs(populate, (error) => (error ? reject(error) : resolve()));
                                   }));
    this.syncing = done.catch(() => {
      this.kept = false;
    });
    return done;
  },

  path(kind) {
    return `${kKeptFolder}/${kKeptFiles[kind]}`;
  },

  // The file's bytes, or null while the game has not written it.
  bytes(kind) {
    return this.FS.analyzePath(this.path(kind)).exists ? this.FS.readFile(this.path(kind)) : null;
  },

  download(kind) {
    const bytes = this.bytes(kind);
    if (!bytes) return false;
    this.save(bytes, kKeptFiles[kind]);
    return true;
  },

  // The browser saves the bytes as a download called name.
  save(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  },

  // Takes the player's file in place of the kept one when the game wrote such
  // a file; answers null then, else what is wrong ({problem, place, why} as
  // hltavec_check_upload gives it), and the kept file stays as it was.
  async upload(kind, file) {
    if (file.size > kLargestUpload) return {problem: 2};
    const bytes = new Uint8Array(await file.arrayBuffer());
    const trial = '/tmp/upload';
    this.FS.writeFile(trial, bytes);
    const check = JSON.parse(callNow('hltavec_check_upload', 'string', [kind, trial]));
    this.FS.unlink(trial);
    if (check.problem) return check;
    this.FS.writeFile(this.path(kind), bytes);
    await this.sync().catch(() => {});
    return null;
  },
};
