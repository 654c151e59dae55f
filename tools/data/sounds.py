"""The game's two sounds, synthesised: 16-bit mono PCM at 22050 Hz."""

import io
import math
import struct
import wave

RATE = 22050


def wav_bytes(samples):
    """Samples in -1..1 -> WAV file bytes.  Values are clamped, never wrapped."""
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, round(s * 32767))))
        for s in samples)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buf.getvalue()


def triangle(phase):
    """Triangle wave for a phase in cycles; mellow, like old sound chips."""
    t = phase % 1.0
    return 4 * t - 1 if t < 0.5 else 3 - 4 * t


def soft_square(phase, harmonics=7):
    """Band-limited square: odd harmonics only, so the sweep never aliases."""
    s = 0.0
    for k in range(1, 2 * harmonics, 2):
        s += math.sin(2 * math.pi * k * phase) / k
    return s * 4 / math.pi


def envelope(i, n, fade_in, fade_out):
    """Linear ramps at both ends so the sound starts and stops without a click."""
    return min(1.0, i / fade_in, (n - 1 - i) / fade_out)


def ham():
    """One bite: pitch dips and comes back up, a short 'wak'.

    96 ms, so a run of dots (one every 240 ms) sounds like a steady beat.
    """
    n = int(RATE * 0.096)
    fade_in, fade_out = int(RATE * 0.004), int(RATE * 0.022)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        if t < 0.55:
            freq = 560 * (260 / 560) ** (t / 0.55)
        else:
            freq = 260 * (430 / 260) ** ((t - 0.55) / 0.45)
        phase += freq / RATE
        tone = 0.8 * triangle(phase) + 0.2 * soft_square(phase, 4)
        # A little louder at the start: the bite, then the swallow.
        level = 0.81 * (1.0 - 0.35 * t)
        out.append(tone * level * envelope(i, n, fade_in, fade_out))
    return out


def killed():
    """The hero's end: a warbling slide from high to low that dies away."""
    length = 1.05
    n = int(RATE * length)
    fade_in = int(RATE * 0.005)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        glide = 900 * (95 / 900) ** (t / length)
        warble = 1 + 0.07 * math.sin(2 * math.pi * 13 * t)
        phase += glide * warble / RATE
        tone = 0.7 * soft_square(phase, 5) + 0.3 * triangle(phase * 0.5)
        fade = (1 - t / length) ** 1.6
        out.append(0.65 * tone * fade * min(1.0, i / fade_in))
    return out


ALL = {"Ham": ham, "Killed": killed}
