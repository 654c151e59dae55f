// The game's sounds with WebAudio: its wave files as they are, and the
// PC speaker's tones as a square wave. Browsers let a page sound only after the
// player has pressed a key or touched it: until then the game plays silently.
'use strict';

const Sound = {
  context: null,
  waves: {},
  played: [],  // what was sounded, for the page's tests

  start() {
    if (this.context) {
      if (this.context.state === 'suspended') this.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    for (const name of ['Ham', 'Killed']) {
      const bytes = Module.FS.readFile(`/game/sounds/${name}.wav`);
      this.context.decodeAudioData(bytes.slice().buffer)
          .then((wave) => { this.waves[name] = wave; }, () => {});
    }
  },

  wave(name) {
    if (!this.context || !this.waves[name]) return;
    const source = this.context.createBufferSource();
    source.buffer = this.waves[name];
    source.connect(this.context.destination);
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
    oscillator.connect(volume).connect(this.context.destination);
    const now = this.context.currentTime;
    oscillator.start(now);
    oscillator.stop(now + milliseconds / 1000);
    this.played.push(frequency);
  },
};
