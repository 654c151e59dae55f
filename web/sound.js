// The game's sounds with WebAudio: its wave files as they are, and the
// PC speaker's tones as a square wave. Browsers let a page sound only after the
// player has pressed a key or touched it: until then the game plays silently.
// The volume (10 % to 100 %) and the mute, the waves and the tones alike, are
// remembered for the next visit.
import {Module} from './program.js';

const kVolumeKey = 'hltavec.volume';

export const Sound = {
  context: null,
  master: null,  // the volume, between every sound and the speakers
  waves: {},
  played: [],  // what was sounded, for the page's tests
  volume: 100,
  muted: false,

  // What the player chose before.
  recall() {
    try {
      const kept = JSON.parse(localStorage.getItem(kVolumeKey));
      if (kept && Number.isInteger(kept.volume) && kept.volume >= 10 && kept.volume <= 100) this.volume = kept.volume;
      if (kept) this.muted = kept.muted === true;
    } catch (error) {
    }
  },

  setVolume(volume, muted) {
    this.volume = volume;
    this.muted = muted;
    try {
      localStorage.setItem(kVolumeKey, JSON.stringify({volume, muted}));
    } catch (error) {
      // A browser that keeps nothing: the choice lasts for this page only.
    }
    if (this.master) this.master.gain.value = this.gain();
  },

  gain() {
    return this.muted ? 0 : this.volume / 100;
  },

  start() {
    if (this.context) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    this.master = this.context.createGain();
    this.master.gain.value = this.gain();
    this.master.connect(this.context.destination);
    this.rest = setTimeout(() => this.context.suspend(), 1000);
    for (const name of ['Ham', 'Killed']) {
      const bytes = Module.FS.readFile(`/game/sounds/${name}.wav`);
      this.context.decodeAudioData(bytes.slice().buffer).then((wave) => {
        this.waves[name] = wave;
      }, () => {});
    }
  },

  sounding: 0,
  rest: null,

  // A silent context still renders silence all the time: it rests a second
  // after the last sound has ended and wakes for the next.
  begin(source) {
    ++this.sounding;
    clearTimeout(this.rest);
    if (this.context.state === 'suspended') this.context.resume();
    source.onended = () => {
      if (--this.sounding === 0) this.rest = setTimeout(() => this.context.suspend(), 1000);
    };
  },

  wave(name) {
    if (!this.context || !this.waves[name]) return;
    const source = this.context.createBufferSource();
    source.buffer = this.waves[name];
    source.connect(this.master);
    this.begin(source);
    source.start();
    this.played.push(name);
  },

  tone(frequency, milliseconds) {
    if (!this.context) return;
    const oscillator = this.context.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    const volume = this.context.createGain();
    volume.gain.value = 0.1;
    oscillator.connect(volume).connect(this.master);
    this.begin(oscillator);
    const now = this.context.currentTime;
    oscillator.start(now);
    oscillator.stop(now + milliseconds / 1000);
    this.played.push(frequency);
  },
};
