#!/usr/bin/env python3
"""Makes the story sounds of Greyhallow Orchard (the SoundID members GHO_*): short synthesized
clips of our own, 16-bit mono WAV at 11 025 Hz, one file per variant ("<Sound>_NN.wav").

The noise comes from a seeded generator, so a run gives the same files. Run from anywhere:
python3 resources/Audio/Single/GHO/make_sounds.py (it writes beside itself)."""

import math
import random
import struct
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
RATE = 11025


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(s / peak * 0.8 * 32767)) for s in samples)
    with wave.open(str(HERE / (name + ".wav")), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def envelope(t, length, attack=0.01, release=0.1):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def lowpass(samples, k):
    out, y = [], 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def gate(rng):
    # a hinge: a slow sawtooth whose pitch wavers, with grit
    length, phase, out = 0.9, 0.0, []
    for i in range(int(length * RATE)):
        t = i / RATE
        f = 180 + 120 * math.sin(t * 7.0) + 60 * t
        phase += f / RATE
        saw = 2 * (phase % 1) - 1
        out.append((saw * 0.7 + rng.uniform(-0.3, 0.3)) * envelope(t, length, 0.05, 0.3))
    return lowpass(out, 0.35)


def press_turning(rng, beats):
    # the press's screw: low thuds on a wooden creak
    length, out = 1.6, []
    for i in range(int(length * RATE)):
        t = i / RATE
        thud = sum(math.exp(-(t - b) * 14) * math.sin(2 * math.pi * 55 * (t - b)) for b in beats if t >= b)
        creak = 0.15 * math.sin(2 * math.pi * (300 + 40 * math.sin(t * 3)) * t) * (0.5 + 0.5 * math.sin(t * 4))
        out.append(thud + creak + rng.uniform(-0.05, 0.05))
    return lowpass(out, 0.3)


def press_stops(rng):
    # one heavy thud that falls in pitch, then the wood settles
    length, out = 1.4, []
    for i in range(int(length * RATE)):
        t = i / RATE
        f = 80 * math.exp(-t * 1.5)
        out.append(math.exp(-t * 4) * math.sin(2 * math.pi * f * t) + rng.uniform(-0.04, 0.04) * math.exp(-t * 2))
    return lowpass(out, 0.25)


def bell(rng):
    # a small iron bell: inharmonic partials, each with its own decay
    partials = ((1.0, 1.0, 1.2), (2.76, 0.5, 2.0), (5.4, 0.25, 3.5), (8.9, 0.12, 5.0))
    length, base, out = 2.5, 392.0, []
    for i in range(int(length * RATE)):
        t = i / RATE
        s = sum(a * math.exp(-t * d) * math.sin(2 * math.pi * base * r * t) for r, a, d in partials)
        out.append(s * min(1.0, t / 0.003))
    return out


def crows(rng, caws):
    # harsh nasal caws: a buzzing tone swept down, bursts of noise on top
    length, out = 1.5, []
    for i in range(int(length * RATE)):
        t = i / RATE
        s = 0.0
        for start, pitch in caws:
            u = t - start
            if 0 <= u < 0.28:
                f = pitch * (1.2 - u)
                buzz = 1.0 if math.sin(2 * math.pi * f * u) > 0 else -1.0
                s += (0.6 * buzz + rng.uniform(-0.5, 0.5)) * math.sin(math.pi * u / 0.28)
        out.append(s)
    return lowpass(out, 0.5)


def whisper(rng, length, rate):
    # breath: noise shaped by a slow syllable rhythm
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        syllables = max(0.0, math.sin(2 * math.pi * rate * t)) ** 2
        out.append(rng.uniform(-1, 1) * syllables * envelope(t, length, 0.1, 0.3))
    return lowpass(out, 0.6)


def main():
    rng = random.Random(7031)
    write("Gate_01", gate(rng))
    write("PressTurning_01", press_turning(rng, (0.1, 0.6, 1.1)))
    write("PressTurning_02", press_turning(rng, (0.2, 0.9)))
    write("PressStops_01", press_stops(rng))
    write("Bell_01", bell(rng))
    write("Crows_01", crows(rng, ((0.05, 620), (0.45, 560), (0.85, 600))))
    write("Crows_02", crows(rng, ((0.1, 700), (0.6, 640))))
    write("Whisper_01", whisper(rng, 1.2, 3.0))
    write("Whisper_02", whisper(rng, 1.5, 2.2))
    write("Whisper_03", whisper(rng, 1.0, 4.0))


if __name__ == "__main__":
    main()
