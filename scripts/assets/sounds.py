"""Dry takes of the game's sound effects and music loop, written as raw float files.

usage: sounds.py OUTPUT_DIR

scripts/make-assets adds room, level and the final format with sox. The music is written as
three copies of the loop so the reverb can settle; the middle copy is the seamless loop.
"""

import math
import os
import sys

from synth import (
    RATE, TAU, curve, decay, envelope, fade_tail, fm_tone, mix_into, multiply, noise, note,
    phases, samples, saw, silence, sine_partials, svf, write_raw)


def pop():
    # A bubble: a sine that jumps up in pitch as it fades; short so count-up pops stay apart.
    n = samples(0.16)
    glide = [400.0 + 800.0 * (1.0 - math.exp(-i / (0.018 * RATE))) for i in range(n)]
    body = [math.sin(p) + 0.18 * math.sin(2.0 * p) for p in phases(glide)]
    return fade_tail(multiply(body, decay(n, 0.002, 0.03)), 0.03)


def click():
    n = samples(0.06)
    tone = sine_partials(1250.0, n, [(1.0, 1.0), (2.3, 0.35)], [0.009, 0.004])
    tap = multiply(svf(noise(n, seed=7), 2500.0), decay(n, 0.0005, 0.002))
    out = [t + 0.6 * s for t, s in zip(tone, tap)]
    return fade_tail(multiply(out, decay(n, 0.001, 1.0)), 0.01)


def swipe():
    # Noise through a band-pass that sweeps up while the level swells and falls.
    n = samples(0.3)
    centre = curve(n, 350.0, 3500.0)
    band = svf(svf(noise(n, seed=11), centre, resonance=2.5, mode="band"), 6000.0)
    swell = [math.sin(math.pi * min(1.0, (i / n) / 0.4) * 0.5) * (1.0 - i / n) ** 1.5 for i in range(n)]
    return multiply(band, swell)


def send():
    # The heroine's bubble leaving: a short airy rise that ends on a bright tick, so it is
    # told apart from his swipe at once.
    n = samples(0.18)
    rise = [500.0 * 2.0 ** (2.0 * min(1.0, i / (0.11 * RATE))) for i in range(n)]
    tone = multiply([math.sin(p) + 0.25 * math.sin(3.0 * p) for p in phases(rise)], envelope(n, 0.01, hold=0.05))
    air = multiply(svf(noise(n, seed=23), curve(n, 1500.0, 6000.0), resonance=1.5, mode="band"),
                   decay(n, 0.02, 0.05))
    out = [0.7 * t + 0.5 * a for t, a in zip(tone, air)]
    return fade_tail(out, 0.04)


def brass(freq, seconds, vibrato=0.0, droop=0.0, wah=False):
    """A saw through a low-pass whose opening gives the note its bite (or its 'wah')."""
    n = samples(seconds)
    freqs = []
    for i in range(n):
        t = i / RATE
        wobble = vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.15)
        freqs.append(freq * 2.0 ** ((wobble - droop * t / seconds) / 12.0))
    tone = saw(phases(freqs))
    cutoffs = []
    for i in range(n):
        t = i / RATE
        opening = 1.0 - math.exp(-t / 0.04)
        if wah:
            # Closes again through the note: a muted horn saying "wah".
            cutoffs.append(450.0 + 1500.0 * opening * math.exp(-t / 0.18) + 250.0 * math.sin(TAU * 5.5 * t) ** 2)
        else:
            cutoffs.append(700.0 + 2600.0 * opening * (0.6 + 0.4 * math.exp(-t / 0.25)))
    return multiply(svf(tone, cutoffs, resonance=0.9), envelope(n, 0.015, hold=seconds * 0.5))


def bell(freq, seconds):
    n = samples(seconds)
    return multiply(fm_tone(freq, n, 3.5, 1.2, 0.08), decay(n, 0.002, seconds / 4.0))


def won():
    out = silence(1.1)
    for k, name in enumerate(["G4", "C5", "E5"]):
        mix_into(out, brass(note(name), 0.16), 0.085 * k, 0.45)
    for name in ["C5", "E5", "G5", "C6"]:
        mix_into(out, brass(note(name), 0.8, vibrato=0.12), 0.255, 0.3)
    for k, name in enumerate(["G5", "C6", "E6", "G6"]):
        mix_into(out, bell(note(name), 0.6), 0.255 + 0.06 * k, 0.12)
    return fade_tail(out, 0.25)


def lose():
    out = silence(1.2)
    for k, name in enumerate(["D4", "C#4", "C4"]):
        mix_into(out, brass(note(name), 0.24, wah=True), 0.22 * k, 0.5)
    mix_into(out, brass(note("B3"), 0.54, vibrato=0.35, droop=0.6, wah=True), 0.66, 0.55)
    return fade_tail(out, 0.1)


# The loop: 8 bars in C at 133 bpm; a beat is a whole number of samples (0.45 s).
BEAT = 0.45
BARS = 8
CHORDS = [
    ("C3", ["C4", "E4", "G4"]), ("A2", ["C4", "E4", "A4"]), ("F2", ["C4", "F4", "A4"]),
    ("G2", ["B3", "D4", "G4"]), ("C3", ["C4", "E4", "G4"]), ("A2", ["C4", "E4", "A4"]),
    ("D3", ["D4", "F4", "A4"]), ("G2", ["B3", "D4", "G4"]),
]
# Melody as "note:beats" per bar; "r" rests.
MELODY = [
    "G4:.5 C5:.5 E5:1 D5:.5 C5:.5 E5:1",
    "A4:.5 C5:.5 E5:1.5 D5:.5 C5:1",
    "A4:.5 C5:.5 F5:1 E5:.5 D5:.5 C5:1",
    "D5:1.5 B4:.5 G4:1 r:1",
    "G4:.5 C5:.5 E5:1 G5:1 E5:1",
    "A5:1 G5:.5 E5:.5 C5:1 E5:1",
    "F5:1 E5:.5 D5:.5 A4:1 D5:1",
    "B4:1 D5:.5 G5:.5 F5:1 D5:1",
]


def keys(freq, seconds):
    n = samples(seconds)
    return multiply(fm_tone(freq, n, 1.0, 1.4, 0.25), envelope(n, 0.006))


def mallet(freq, seconds):
    n = samples(seconds)
    return sine_partials(freq, n, [(1.0, 1.0), (4.0, 0.25), (2.0, 0.15)], [0.12, 0.02, 0.05])


def bass(freq, seconds):
    n = samples(seconds)
    tone = sine_partials(freq, n, [(1.0, 1.0), (2.0, 0.35), (3.0, 0.1)], [9.0, 0.5, 0.25])
    return multiply(tone, envelope(n, 0.01, hold=seconds * 0.6))


def kick():
    n = samples(0.25)
    thump = [math.sin(p) for p in phases(curve(n, 140.0, 48.0))]
    return multiply(thump, decay(n, 0.002, 0.07))


def shaker(seed):
    n = samples(0.06)
    return multiply(svf(noise(n, seed), 7000.0, mode="high"), envelope(n, 0.012))


def music():
    loop = silence(BEAT * 4 * BARS)
    for bar, ((root, chord), line) in enumerate(zip(CHORDS, MELODY)):
        start = bar * 4 * BEAT
        at = start
        for token in line.split():
            name, beats = token.split(":")
            length = float(beats) * BEAT
            if name != "r":
                mix_into(loop, keys(note(name), length + 0.35), at, 0.3, wrap=True)
            at += length
        for beat in range(4):
            # Root on the strong beats, the fifth below it on the others.
            mix_into(loop, bass(note(root) * (1.0 if beat % 2 == 0 else 0.75), BEAT * 0.9),
                     start + beat * BEAT, 0.32, wrap=True)
            for tone in chord:
                mix_into(loop, mallet(note(tone), 0.4), start + (beat + 0.5) * BEAT, 0.08, wrap=True)
            mix_into(loop, kick(), start + beat * BEAT, 0.3 if beat % 2 == 0 else 0.12, wrap=True)
            for half in range(2):
                mix_into(loop, shaker(bar * 8 + beat * 2 + half), start + (beat + half * 0.5) * BEAT,
                         0.05 if half else 0.025, wrap=True)
    return loop * 3


def main():
    out_dir = sys.argv[1]
    for name, make in [("pop", pop), ("click", click), ("swipe", swipe), ("send", send), ("won", won), ("lose", lose),
                       ("music", music)]:
        write_raw(os.path.join(out_dir, name + ".f32"), make())


if __name__ == "__main__":
    main()
