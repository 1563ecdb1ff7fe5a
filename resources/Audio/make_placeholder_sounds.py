#!/usr/bin/env python3
"""Makes the built-in placeholder clips: one short sine tone per variant of every sound and loop
identifier of framework/Common/Audio/SoundID.cpp, 16-bit mono WAV at 8 000 Hz, 0.15 s for a sound
and 1 s for a loop, each with its own pitch (from its name) and a short fade at both ends, so a
clip that plays can be told apart by ear and none clicks. The story sounds of a scenario (folder
GHO) are the scenario's own and come from its script beside them.

Run from anywhere: python3 resources/Audio/make_placeholder_sounds.py (it writes under its folder)."""

import math
import re
import struct
import wave
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLE = HERE.parents[1] / "framework" / "Common" / "Audio" / "SoundID.cpp"
RATE = 8000
AMPLITUDE = 0.3
FADE = 0.01  # seconds
STORY_FOLDERS = {"GHO"}


def entries(table):
    """(member name, variant count) of each entry of the C++ table `table`."""
    text = TABLE.read_text()
    body = re.search(r"constexpr SoundEntry %s\[\] = \{(.*?)\n\};" % table, text, re.S).group(1)
    return [(name, int(count)) for name, count in re.findall(r'\{\d+, "(\w+)", "(\d+)"\}', body)]


def tone(name, seconds):
    # an equal-tempered pitch between 220 Hz and 880 Hz, the same for a name on every run
    pitch = 220.0 * 2 ** ((zlib.crc32(name.encode()) % 24) / 12)
    count = int(seconds * RATE)
    fade = int(FADE * RATE)
    frames = bytearray()
    for i in range(count):
        gain = min(1.0, i / fade, (count - 1 - i) / fade)
        sample = AMPLITUDE * gain * math.sin(2 * math.pi * pitch * i / RATE)
        frames += struct.pack("<h", int(round(sample * 32767)))
    return bytes(frames)


def write(path, frames):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    for kind, table, seconds in (("Single", "kSounds", 0.15), ("Loop", "kLoops", 1.0)):
        for member, variants in entries(table):
            folder, clip = member.rsplit("_", 1)
            if folder in STORY_FOLDERS:
                continue
            for variant in range(1, variants + 1):
                name = "%s_%02d" % (clip, variant)
                write(HERE / kind / folder / (name + ".wav"), tone(member + name, seconds))


if __name__ == "__main__":
    main()
