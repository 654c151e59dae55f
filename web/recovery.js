// The player's key as a recovery code, written as the window writes it: the
// Ed25519 seed's 64 hex digits and 4 more of its BLAKE2b-256 hash (libsodium's
// generichash) as a check, in groups of four joined by "-". A code shown by
// either install is taken by the other.
const kSeedBytes = 32;
const kCheckDigits = 4;
const kGroup = 4;

const kMask = (1n << 64n) - 1n;
const kIv = [
  0x6a09e667f3bcc908n,
  0xbb67ae8584caa73bn,
  0x3c6ef372fe94f82bn,
  0xa54ff53a5f1d36f1n,
  0x510e527fade682d1n,
  0x9b05688c2b3e6c1fn,
  0x1f83d9abfb41bd6bn,
  0x5be0cd19137e2179n,
];
const kSigma = [
  [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15],
  [14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3],
  [11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4],
  [7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8],
  [9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13],
  [2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9],
  [12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11],
  [13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10],
  [6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5],
  [10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0],
];

const rotate = (x, n) => ((x >> n) | (x << (64n - n))) & kMask;

// BLAKE2b (RFC 7693) with no key, outBytes long, of bytes. The code's check
// hashes 32 bytes once; BigInt is plenty fast for that.
function blake2b(bytes, outBytes = 32) {
  const h = kIv.slice();
  h[0] ^= 0x01010000n ^ BigInt(outBytes);
  const blocks = Math.max(1, Math.ceil(bytes.length / 128));
  for (let block = 0; block < blocks; ++block) {
    const chunk = new Uint8Array(128);
    chunk.set(bytes.subarray(block * 128, block * 128 + 128));
    const m = Array.from({length: 16}, (_, i) => new DataView(chunk.buffer).getBigUint64(i * 8, true));
    const last = block === blocks - 1;
    const v = [...h, ...kIv];
    v[12] ^= BigInt(last ? bytes.length : (block + 1) * 128);
    if (last) v[14] ^= kMask;
    const mix = (a, b, c, d, x, y) => {
      v[a] = (v[a] + v[b] + x) & kMask;
      v[d] = rotate(v[d] ^ v[a], 32n);
      v[c] = (v[c] + v[d]) & kMask;
      v[b] = rotate(v[b] ^ v[c], 24n);
      v[a] = (v[a] + v[b] + y) & kMask;
      v[d] = rotate(v[d] ^ v[a], 16n);
      v[c] = (v[c] + v[d]) & kMask;
      v[b] = rotate(v[b] ^ v[c], 63n);
    };
    for (let round = 0; round < 12; ++round) {
      const s = kSigma[round % 10];
      mix(0, 4, 8, 12, m[s[0]], m[s[1]]);
      mix(1, 5, 9, 13, m[s[2]], m[s[3]]);
      mix(2, 6, 10, 14, m[s[4]], m[s[5]]);
      mix(3, 7, 11, 15, m[s[6]], m[s[7]]);
      mix(0, 5, 10, 15, m[s[8]], m[s[9]]);
      mix(1, 6, 11, 12, m[s[10]], m[s[11]]);
      mix(2, 7, 8, 13, m[s[12]], m[s[13]]);
      mix(3, 4, 9, 14, m[s[14]], m[s[15]]);
    }
    for (let i = 0; i < 8; ++i) h[i] ^= v[i] ^ v[i + 8];
  }
  const out = new Uint8Array(64);
  h.forEach((word, i) => new DataView(out.buffer).setBigUint64(i * 8, word, true));
  return out.slice(0, outBytes);
}

const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

const checkGroup = (seed) => hex(blake2b(seed)).slice(0, kCheckDigits);

export function recoveryCode(seed) {
  const digits = hex(seed) + checkGroup(seed);
  return digits.match(new RegExp(`.{${kGroup}}`, 'g')).join('-');
}

// The seed of a code as the window takes it: hex digits in either case,
// dashes and spaces anywhere; null for anything else or a check that fails.
export function seedOfCode(code) {
  if (!/^[0-9a-fA-F\s-]*$/.test(code)) return null;
  const digits = code.replace(/[\s-]/g, '').toLowerCase();
  if (digits.length !== kSeedBytes * 2 + kCheckDigits) return null;
  const seed = Uint8Array.from(digits.slice(0, kSeedBytes * 2).match(/../g), (pair) => parseInt(pair, 16));
  return checkGroup(seed) === digits.slice(kSeedBytes * 2) ? seed : null;
}
