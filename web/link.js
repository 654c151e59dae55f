// A replay as a link: the page's address with the replay gzipped and in
// base64url after "#replay=". The fragment never leaves the browser, so
// nothing of the replay reaches any server; opening the link plays it.
const kMark = '#replay=';

// bytes through a (de)compression stream; a result over limit stops it
// there (a small link may unpack to very much).
async function through(stream, bytes, limit = Infinity) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    size += value.length;
    if (size > limit) {
      reader.cancel();
      throw new Error('too large');
    }
    parts.push(value);
  }
  const joined = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    joined.set(part, at);
    at += part.length;
  }
  return joined;
}

function toBase64url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export function fromBase64url(text) {
  const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

export async function replayLink(bytes) {
  const page = new URL(location.href);
  page.hash = '';
  return `${page.href}${kMark}${toBase64url(await through(new CompressionStream('gzip'), bytes))}`;
}

// The replay the page's address carries: its bytes, null when it carries
// none, and an Error when what it carries cannot be read.
export async function linkedReplay(limit) {
  if (!location.hash.startsWith(kMark)) return null;
  return through(new DecompressionStream('gzip'), fromBase64url(location.hash.slice(kMark.length)), limit);
}
