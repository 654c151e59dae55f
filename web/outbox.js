// The world table's outbox and the player's key, in the browser's IndexedDB:
// a game's signed submission is stored here before anything is sent, and
// stays until the server has acknowledged it, so that a closed page, a
// server that is down or a machine offline loses nothing.
import {fromBase64url} from './link.js';

const kBase = 'hltavec-world';
const kOutbox = 'outbox';
const kKept = 'kept';

let opened = null;

function base() {
  opened ??= new Promise((resolve, reject) => {
    const asked = indexedDB.open(kBase, 1);
    asked.onupgradeneeded = () => {
      asked.result.createObjectStore(kOutbox, {keyPath: 'id'});
      asked.result.createObjectStore(kKept);
    };
    asked.onsuccess = () => resolve(asked.result);
    asked.onerror = () => reject(asked.error);
  });
  return opened;
}

// Runs work(store) in one transaction; resolves once it is committed.
async function inStore(name, mode, work) {
  const db = await base();
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(name, mode, {durability: 'strict'});
    let result;
    const asked = work(transaction.objectStore(name));
    if (asked) asked.onsuccess = () => (result = asked.result);
    transaction.oncomplete = () => resolve(result);
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  });
}

export const Outbox = {
  // entry: {id, body, sent: false, ...}; kept before the promise resolves.
  put: (entry) => inStore(kOutbox, 'readwrite', (store) => store.put(entry)),
  all: () => inStore(kOutbox, 'readonly', (store) => store.getAll()),
  get: (id) => inStore(kOutbox, 'readonly', (store) => store.get(id)),
  // What stays of the player's between visits: the key, the choice to send.
  kept: (name) => inStore(kKept, 'readonly', (store) => store.get(name)),
  keep: (name, value) => inStore(kKept, 'readwrite', (store) => store.put(value, name)),
};

// The player's Ed25519 key pair, made on first use, its private half
// exportable so that it can be shown as a recovery code. null where the
// browser has no Ed25519.
export async function playerKey() {
  const kept = await Outbox.kept('key');
  if (kept) return kept;
  let made;
  try {
    made = await crypto.subtle.generateKey({name: 'Ed25519'}, true, ['sign', 'verify']);
  } catch (error) {
    return null;
  }
  const raw = new Uint8Array(await crypto.subtle.exportKey('raw', made.publicKey));
  const key = {privateKey: made.privateKey, publicKey: base64(raw)};
  await Outbox.keep('key', key);
  return key;
}

// WebCrypto's PKCS#8 form of an Ed25519 private key: this prefix, then the
// 32-byte seed that the recovery code carries.
const kPkcs8Prefix = [0x30, 0x2e, 0x02, 0x01, 0x00, 0x30, 0x05, 0x06, 0x03, 0x2b, 0x65, 0x70, 0x04, 0x22, 0x04, 0x20];

// The key's seed; null for a key made before keys could be exported, which
// signs as before but can never be shown.
export async function keySeed(key) {
  if (!key.privateKey.extractable) return null;
  return new Uint8Array(await crypto.subtle.exportKey('pkcs8', key.privateKey)).slice(kPkcs8Prefix.length);
}

// The key of seed kept as the player's from now on, in place of the one
// there was; null where the browser cannot take it.
export async function keepSeed(seed) {
  let privateKey;
  try {
    privateKey = await crypto.subtle.importKey(
        'pkcs8', new Uint8Array([...kPkcs8Prefix, ...seed]), {name: 'Ed25519'}, true, ['sign']);
  } catch (error) {
    return null;
  }
  const {x} = await crypto.subtle.exportKey('jwk', privateKey);
  const key = {privateKey, publicKey: base64(fromBase64url(x))};
  await Outbox.keep('key', key);
  return key;
}

export function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

export async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The replay's id on the server: the first 24 hex digits of its SHA-256.
export const gameId = async (bytes) => (await sha256Hex(bytes)).slice(0, 24);

// The submission's body: the replay signed as its UTF-8 bytes.
export async function submission(replay, name, key) {
  const bytes = new TextEncoder().encode(replay);
  const sig = new Uint8Array(await crypto.subtle.sign({name: 'Ed25519'}, key.privateKey, bytes));
  return {id: await gameId(bytes), body: JSON.stringify({replay, name, key: key.publicKey, sig: base64(sig)})};
}
