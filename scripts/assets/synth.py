"""A tiny mono synthesiser on the Python standard library.

Sounds are lists of float samples at RATE. Voices return their own short buffer; `mix_into`
places it in a longer one, wrapping around the end when asked so a music loop's tails land
in its first bars. Everything is deterministic: noise comes from a seeded generator.
"""

import math
import random
import sys
from array import array

RATE = 44100
TAU = 2.0 * math.pi

_NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """Frequency of a note name such as "A4", "F#3" or "Bb5"."""
    step = _NOTE_STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((step + 12 * (int(rest) - 4)) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(target, sound, at_seconds, gain=1.0, wrap=False):
    start = samples(at_seconds)
    length = len(target)
    for i, value in enumerate(sound):
        j = start + i
        if wrap:
            j %= length
        elif j >= length:
            break
        target[j] += value * gain


def envelope(count, attack, hold=None):
    """Linear attack, flat hold (default: none), then a release that reaches silence at the end."""
    attack_n = max(1, samples(attack))
    hold_n = 0 if hold is None else samples(hold)
    release_n = max(1, count - attack_n - hold_n)
    out = []
    for i in range(count):
        if i < attack_n:
            out.append(i / attack_n)
        elif i < attack_n + hold_n:
            out.append(1.0)
        else:
            x = (i - attack_n - hold_n) / release_n
            out.append((1.0 - x) * math.exp(-4.0 * x))
    return out


def decay(count, attack, time_constant):
    """Fast linear attack, then an exponential decay with the given time constant (seconds)."""
    attack_n = max(1, samples(attack))
    k = 1.0 / (time_constant * RATE)
    return [i / attack_n if i < attack_n else math.exp(-(i - attack_n) * k) for i in range(count)]


def fade_tail(sound, seconds):
    n = min(len(sound), samples(seconds))
    for i in range(n):
        sound[len(sound) - n + i] *= 1.0 - (i + 1) / n
    return sound


def phases(frequencies):
    """Running phase (radians) of a per-sample frequency curve, so glides stay click-free."""
    phase = 0.0
    out = []
    step = TAU / RATE
    for f in frequencies:
        out.append(phase)
        phase += f * step
    return out


def sine_partials(freq, count, partials, decays):
    """Sum of harmonics `partials` [(ratio, amp)], each decaying with its own time constant."""
    out = [0.0] * count
    for (ratio, amp), tau in zip(partials, decays):
        w = TAU * freq * ratio / RATE
        k = math.exp(-1.0 / (tau * RATE))
        level = amp
        for i in range(count):
            out[i] += level * math.sin(w * i)
            level *= k
    return out


def fm_tone(freq, count, ratio, index, index_decay):
    """Two-operator FM: a bell or electric piano, brighter at the strike."""
    wc = TAU * freq / RATE
    wm = wc * ratio
    k = math.exp(-1.0 / (index_decay * RATE))
    level = index
    out = []
    for i in range(count):
        out.append(math.sin(wc * i + level * math.sin(wm * i)))
        level *= k
    return out


def saw(phase_curve):
    """Band-limited sawtooth (PolyBLEP) from a phase curve."""
    out = []
    previous = phase_curve[0] if phase_curve else 0.0
    for phase in phase_curve:
        dt = max(1e-9, (phase - previous) / TAU)
        previous = phase
        t = (phase / TAU) % 1.0
        value = 2.0 * t - 1.0
        if t < dt:
            x = t / dt
            value -= x + x - x * x - 1.0
        elif t > 1.0 - dt:
            x = (t - 1.0) / dt
            value -= x * x + x + x + 1.0
        out.append(value)
    return out


def noise(count, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def svf(signal, cutoffs, resonance=0.7, mode="low"):
    """Zero-delay state-variable filter; `cutoffs` is one value or a per-sample curve (Hz)."""
    if not isinstance(cutoffs, list):
        cutoffs = [cutoffs] * len(signal)
    k = 1.0 / resonance
    ic1 = ic2 = 0.0
    out = []
    nyquist_guard = RATE * 0.45
    for v0, fc in zip(signal, cutoffs):
        g = math.tan(math.pi * min(fc, nyquist_guard) / RATE)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out.append(v2)
        elif mode == "band":
            out.append(v1 * k)
        else:
            out.append(v0 - k * v1 - v2)
    return out


def multiply(a, b):
    return [x * y for x, y in zip(a, b)]


def curve(count, start, end):
    """Exponential glide from start to end over count samples."""
    if count < 2:
        return [start] * count
    ratio = (end / start) ** (1.0 / (count - 1))
    return [start * ratio**i for i in range(count)]


def write_raw(path, sound):
    """Little-endian 32-bit float at half scale, the form the build script hands to sox."""
    peak = max(1e-9, max(abs(x) for x in sound))
    data = array("f", (0.5 * x / peak for x in sound))
    if sys.byteorder == "big":
        data.byteswap()
    with open(path, "wb") as f:
        data.tofile(f)
