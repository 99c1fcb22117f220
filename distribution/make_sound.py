#!/usr/bin/env python3
"""Writes zub.wav, the sound the executives play when a task starts: a short
two-note chime (E6 then A6 with a soft overtone), 22,050 samples a second,
16-bit mono PCM in a RIFF file. The output is the same bytes on every run.

Usage: make_sound.py OUTPUT
"""
import math
import struct
import sys
import wave

RATE = 22050
NOTES = [(1318.51, 0.16), (1760.00, 0.26)]  # (frequency in Hz, seconds)
VOLUME = 0.45


def note(frequency, seconds):
    count = int(RATE * seconds)
    attack = int(RATE * 0.005)
    samples = []
    for i in range(count):
        t = i / RATE
        # A quick rise, then an exponential decay: a struck, bell-like note.
        envelope = min(1.0, i / attack) * math.exp(-5.0 * t / seconds)
        value = (math.sin(2 * math.pi * frequency * t)
                 + 0.3 * math.sin(2 * math.pi * 2 * frequency * t)) / 1.3
        samples.append(int(round(32767 * VOLUME * envelope * value)))
    return samples


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    samples = []
    for frequency, seconds in NOTES:
        samples.extend(note(frequency, seconds))
    with wave.open(sys.argv[1], "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))
    return 0


if __name__ == "__main__":
    sys.exit(main())
