#!/usr/bin/env python3
"""Writes every sound clip of the game: content/sounds/NAME.wav (mono, 16-bit, 22050 Hz).

The effects come from a small sfxr-style synthesiser (oscillators with pitch glides, noise,
envelopes, filters, FM bells and plucked strings); the music loops are short chord
progressions with a melody, rendered so that the end runs into the start without a seam.
Every effect is normalised to the same loudness (the RMS of its loudest 50 ms) and every music
loop to the same, slightly lower, RMS over the whole loop, all under one peak ceiling. The output is deterministic: each clip draws its randomness from a generator
seeded with its own name, and running the script twice writes the same bytes.

The output root is $MATCH3_CONTENT_OUT when set, else the repository's content/.
Run from anywhere:  python3 scripts/make_sounds.py [NAME ...]   (no names: every clip)
"""
import concurrent.futures
import json
import math
import os
import random
import struct
import sys
import wave
import zlib

SR = 22050
TAU = 2.0 * math.pi
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.environ.get("MATCH3_CONTENT_OUT") or os.path.join(REPO, "content")

# Loudness in dBFS: an effect's is the RMS of its loudest 50 ms, a music loop's the RMS of the
# whole loop (a steady level, a little under the effects' bursts).
EFFECT_LOUDNESS_DB = -15.0
MUSIC_LOUDNESS_DB = -21.0
PEAK_CEILING = 0.891  # -1 dBFS
WINDOW = int(0.05 * SR)


def ns(sec):
    return max(0, int(round(sec * SR)))


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# --- Building blocks: every function returns a list of float samples -------------------------

def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst from `at` seconds on, growing dst when needed."""
    o = ns(at)
    if o + len(src) > len(dst):
        dst.extend([0.0] * (o + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += v * gain
    return dst


def layer(*parts):
    """Mixes (samples, at, gain) parts into one buffer."""
    out = []
    for p in parts:
        src, at, g = (p + (None, 0.0, 1.0)[len(p):]) if isinstance(p, tuple) else (p, 0.0, 1.0)
        mix(out, src, at, g)
    return out


def env(length, attack=0.002, hold=0.0, decay=0.1, shape="exp", release=0.004):
    """Attack (linear), hold, then an exponential decay with time constant `decay` ("exp") or a
    linear fall to zero over `decay` ("lin"); the last `release` seconds fade to zero."""
    a, h = ns(attack), ns(hold)
    out = [0.0] * length
    for i in range(length):
        if i < a:
            v = (i + 1) / a
        elif i < a + h:
            v = 1.0
        else:
            t = (i - a - h) / SR
            v = math.exp(-t / decay) if shape == "exp" else max(0.0, 1.0 - t / decay)
        out[i] = v
    r = min(ns(release), length)
    for k in range(r):
        out[length - 1 - k] *= k / r
    return out


def shaped(sig, e):
    return [s * v for s, v in zip(sig, e)]


def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(sec, f0, f1=None, wave="sine", duty=0.5, vib_rate=0.0, vib_depth=0.0, glide="exp", rng=None,
        fm_ratio=0.0, fm_index=0.0, fm_decay=0.0, phase=0.0):
    """An oscillator whose pitch glides from f0 to f1 over its length. Waves: sine, tri, saw,
    square (band-limited edges), noise (a held random value, 32 per period as in sfxr). Optional
    vibrato (rate Hz, depth as a fraction of the pitch) and phase modulation by a sine at
    fm_ratio x the pitch, whose index decays with time constant fm_decay (0: constant)."""
    n = ns(sec)
    f1 = f0 if f1 is None else f1
    out = [0.0] * n
    ph = phase
    held = 0.0
    last_slot = -1
    sin = math.sin
    for i in range(n):
        if f1 == f0:
            f = f0
        elif glide == "exp":
            f = f0 * (f1 / f0) ** (i / n)
        else:
            f = f0 + (f1 - f0) * (i / n)
        if vib_depth:
            f *= 1.0 + vib_depth * sin(TAU * vib_rate * i / SR)
        dt = f / SR
        ph += dt
        ph -= math.floor(ph)
        if wave == "sine":
            if fm_index:
                idx = fm_index * (math.exp(-i / SR / fm_decay) if fm_decay else 1.0)
                v = sin(TAU * ph + idx * sin(TAU * ph * fm_ratio))
            else:
                v = sin(TAU * ph)
        elif wave == "tri":
            v = 4.0 * abs(ph - 0.5) - 1.0
        elif wave == "saw":
            v = 2.0 * ph - 1.0 - _blep(ph, dt)
        elif wave == "square":
            v = (1.0 if ph < duty else -1.0) + _blep(ph, dt) - _blep((ph - duty) % 1.0, dt)
        else:  # noise
            slot = int(ph * 32)
            if slot != last_slot:
                held = rng.uniform(-1.0, 1.0)
                last_slot = slot
            v = held
        out[i] = v
    return out


def white(sec, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(ns(sec))]


def lowpass(sig, f0, f1=None, poles=1):
    """One-pole low-pass (cascaded `poles` times), cutoff gliding from f0 to f1."""
    f1 = f0 if f1 is None else f1
    n = len(sig)
    out = sig
    for _ in range(poles):
        y = 0.0
        res = [0.0] * n
        a = 1.0 - math.exp(-TAU * min(f0, SR * 0.45) / SR)
        for i, x in enumerate(out):
            if f1 != f0:
                fc = f0 * (f1 / f0) ** (i / n)
                a = 1.0 - math.exp(-TAU * min(fc, SR * 0.45) / SR)
            y += a * (x - y)
            res[i] = y
        out = res
    return out


def highpass(sig, fc):
    a = math.exp(-TAU * fc / SR)
    y = 0.0
    px = 0.0
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        y = a * (y + x - px)
        px = x
        out[i] = y
    return out


def bandpass(sig, f0, f1=None, q=2.0):
    """State-variable band-pass (topology-preserving, stable at any cutoff), centre gliding."""
    f1 = f0 if f1 is None else f1
    n = len(sig)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = [0.0] * n
    g = 0.0
    for i, x in enumerate(sig):
        if i % 8 == 0:
            fc = f0 * (f1 / f0) ** (i / n) if n else f0
            g = math.tan(math.pi * min(fc, SR * 0.45) / SR)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
        v3 = x - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        out[i] = v1 * k  # unity gain at the centre
    return out


def pluck(f, sec, rng, damp=0.996, bright=0.6):
    """A plucked string (Karplus-Strong, tuned with an all-pass for the fraction)."""
    total = SR / f - 0.5
    N = int(total)
    frac = total - N
    if frac < 0.1:
        N -= 1
        frac += 1.0
    c = (1.0 - frac) / (1.0 + frac)
    buf = [0.0] * (N + 1)
    y = 0.0
    for i in range(N + 1):  # a softened noise burst as the string's first shape
        y += bright * (rng.uniform(-1.0, 1.0) - y)
        buf[i] = y
    n = ns(sec)
    out = [0.0] * n
    w = 0
    size = N + 1
    ap_x = ap_y = 0.0
    for i in range(n):
        a = buf[(w - N) % size]
        b = buf[(w - N - 1) % size]
        x = damp * 0.5 * (a + b)
        yv = c * x + ap_x - c * ap_y
        ap_x, ap_y = x, yv
        buf[w] = yv
        w = (w + 1) % size
        out[i] = a
    return out


def fade(sig, fin=0.002, fout=0.01):
    n = len(sig)
    a, b = min(ns(fin), n), min(ns(fout), n)
    for i in range(a):
        sig[i] *= i / a
    for k in range(b):
        sig[n - 1 - k] *= k / b
    return sig


def gain(sig, g):
    return [s * g for s in sig]


# --- Sound families ---------------------------------------------------------------------------

def tone(sec, f0, f1=None, wave="sine", attack=0.003, hold=0.0, decay=0.1, shape="exp", **kw):
    return shaped(osc(sec, f0, f1, wave, **kw), env(ns(sec), attack, hold, decay, shape))


def noise_burst(sec, rng, f0, f1=None, q=1.5, attack=0.002, hold=0.0, decay=0.08, shape="exp"):
    """Band-passed white noise with a moving centre: hiss, whooshes, rustles, crunches."""
    return shaped(bandpass(white(sec, rng), f0, f1, q), env(ns(sec), attack, hold, decay, shape))


def bell(f, sec=0.6, decay=0.25, ratio=3.5, index=2.0, index_decay=0.12, attack=0.002):
    """An FM bell or chime; ratio 1-2 sounds like a marimba, 3.5 like a bell."""
    return tone(sec, f, wave="sine", attack=attack, decay=decay, fm_ratio=ratio, fm_index=index,
                fm_decay=index_decay)


def metal(f, sec, rng, decay=0.12, partials=(1.0, 2.76, 5.4, 8.93)):
    """Struck metal: inharmonic partials, the higher ones shorter."""
    out = []
    for k, p in enumerate(partials):
        d = decay / (1.0 + 0.6 * k)
        mix(out, tone(sec, f * p * rng.uniform(0.99, 1.01), decay=d, phase=rng.random()), 0, 1.0 / (1 + k))
    return out


def glass(f, sec, rng, decay=0.08):
    out = metal(f, sec, rng, decay, partials=(1.0, 1.58, 2.31, 3.17))
    return mix(out, highpass(noise_burst(0.05, rng, 6000, q=0.8, decay=0.012), 2500), 0, 0.6)


def thud(sec=0.25, f0=140, f1=45, decay=0.08):
    return tone(sec, f0, f1, decay=decay, attack=0.001)


def knock(f=420, sec=0.16, decay=0.035, rng=None):
    """A wood block: a short pitched body with a knock of noise."""
    body = tone(sec, f * 1.25, f, decay=decay, attack=0.0005, fm_ratio=2.01, fm_index=1.2, fm_decay=0.01)
    return layer(body, (noise_burst(0.03, rng, f * 4, q=1.0, decay=0.006), 0, 0.5))


def click(rng, f=2500, body=600, sec=0.05):
    return layer(tone(sec, f, f * 0.7, decay=0.006, attack=0.0003),
                 (tone(sec, body, body * 0.8, decay=0.012, attack=0.0003), 0, 0.8),
                 (highpass(white(0.006, rng), 3000), 0, 0.5))


def whoosh(sec, rng, f0, f1, q=1.2, peak=0.5):
    """Air rushing past: noise through a sweeping band, swelling to `peak` (a fraction of the length)."""
    a = sec * peak
    return shaped(bandpass(white(sec, rng), f0, f1, q), env(ns(sec), a, 0, (sec - a) / 3.0, "exp", 0.02))


def crackle(sec, rng, density=60, f=3000, decay=0.004, start=0.0):
    """Sparse sharp clicks: fuses, debris, crunches, firework tails."""
    out = [0.0] * ns(sec)
    count = int(density * sec)
    for _ in range(count):
        at = start + rng.random() * (sec - start - 0.02)
        grain = noise_burst(0.02, rng, f * rng.uniform(0.6, 1.6), q=1.0, decay=decay)
        mix(out, grain, at, rng.uniform(0.3, 1.0))
    return out


def debris(sec, rng, count, f, spread, decay=0.015, start=0.02):
    """Small bits landing over `spread` seconds."""
    out = [0.0] * ns(sec)
    for k in range(count):
        at = start + spread * (k / max(1, count)) ** 1.5 + rng.uniform(0, 0.02)
        ff = f * rng.uniform(0.7, 1.4)
        g = knock(ff, 0.06, decay, rng) if rng.random() < 0.5 else noise_burst(0.05, rng, ff * 2, q=2, decay=decay)
        mix(out, g, at, rng.uniform(0.2, 0.6) * (1.0 - 0.6 * k / max(1, count)))
    return out


def boom(rng, size=1.0):
    """An explosion: a falling low sine, a rumble of noise closing down and an initial crack."""
    sec = min(0.95, 0.45 + 0.35 * size)
    low = tone(sec, 110 + 20 * size, 38, decay=0.09 + 0.08 * size, attack=0.001)
    rumble = shaped(lowpass(white(sec, rng), 3000, 180, poles=2), env(ns(sec), 0.003, 0.02, 0.08 + 0.1 * size))
    crack = noise_burst(0.06, rng, 2500, q=0.7, decay=0.01)
    return layer(low, (rumble, 0, 1.4), (crack, 0, 0.5 * size), (crackle(sec, rng, 25 * size, 1800, 0.006, 0.08), 0, 0.25))


def sparkle(sec, rng, f=2600, count=8, rise=1.6, decay=0.05):
    out = [0.0] * ns(sec)
    for k in range(count):
        x = k / max(1, count - 1)
        ff = f * rise ** x * rng.uniform(0.95, 1.05)
        mix(out, bell(ff, 0.18, decay, ratio=1.41, index=0.8, index_decay=0.03), x * (sec - 0.2), 0.5 + 0.5 * rng.random())
    return out


def chime(notes, step=0.09, sec=0.9, decay=0.22, ratio=3.5, index=1.6, f_scale=1.0):
    out = []
    for k, m in enumerate(notes):
        mix(out, bell(hz(m) * f_scale, max(0.1, sec - k * step), decay, ratio=ratio, index=index), k * step, 0.8)
    return out


def rustle(sec, rng, f=3200, grains=40, decay=0.012):
    """Leaves and grass: many small band-passed noise grains under a soft swell."""
    out = shaped(bandpass(white(sec, rng), f * 0.6, f, 0.8), env(ns(sec), sec * 0.25, 0, sec * 0.25, "exp", 0.03))
    out = gain(out, 0.4)
    for _ in range(grains):
        at = rng.random() * sec * 0.8
        mix(out, noise_burst(0.04, rng, f * rng.uniform(0.7, 1.5), q=3, decay=decay), at, rng.uniform(0.2, 0.6))
    return out


def squish(rng, f=260, sec=0.3, up=True):
    """Jelly and snails: a wobbling sine with a wet noise layer."""
    body = tone(sec, f, f * (1.8 if up else 0.55), decay=sec / 3, attack=0.004, vib_rate=17, vib_depth=0.12)
    wet = noise_burst(sec, rng, 700, 1400 if up else 400, q=3, attack=0.01, decay=sec / 4)
    return layer(body, (wet, 0, 0.5))


def boing(f0, f1, sec=0.35, rate=14):
    return tone(sec, f0, f1, wave="tri", decay=sec / 2.5, attack=0.003, vib_rate=rate, vib_depth=0.06)


def bubbles(sec, rng, count, f=500, spread=1.0):
    out = [0.0] * ns(sec)
    for k in range(count):
        at = rng.random() * (sec - 0.07)
        ff = f * rng.uniform(0.7, 1.5) * spread ** (at / sec)
        mix(out, tone(0.06, ff, ff * 2.2, decay=0.018, attack=0.002), at, rng.uniform(0.4, 1.0))
    return out


def coin(f=988, sec=0.35, second=1.335):
    """The classic coin: a short note and a longer one a fourth up."""
    a = tone(0.06, f, wave="square", duty=0.5, decay=0.05, hold=0.04, shape="exp")
    b = tone(sec - 0.05, f * second, wave="square", duty=0.5, decay=0.09, attack=0.002)
    out = layer(a, (b, 0.05))
    out = lowpass(out, 5000)
    return mix(out, bell(f * second * 2, sec, 0.1, ratio=1.0, index=0.5), 0.05, 0.35)


def buzz(sec, f, rng, detune=1.03):
    a = osc(sec, f, wave="square", duty=0.4)
    b = osc(sec, f * detune, wave="saw")
    out = lowpass([x + 0.7 * y for x, y in zip(a, b)], 1800)
    return shaped(out, env(ns(sec), 0.004, sec * 0.55, 0.03, "exp", 0.02))


def propeller(sec, rng, f=85, blade=24.0, f_end=None):
    """A small plane's engine: a buzzing saw under a chopping blade, with a breath of air."""
    motor = lowpass(osc(sec, f, f_end, wave="saw"), 900, poles=2)
    air = bandpass(white(sec, rng), 1400, q=1.0)
    n = ns(sec)
    out = [0.0] * n
    b1 = blade * (f_end / f if f_end else 1.0)
    ph = 0.0
    for i in range(n):
        ph += (blade + (b1 - blade) * i / n) / SR
        chop = 0.55 + 0.45 * math.cos(TAU * ph)
        out[i] = (motor[i] * 1.2 + air[i] * 0.6) * chop
    return out


def scrape(sec, rng, f=1600, rate=35.0, q=2.0):
    """A tool dragged over dirt or wood: band noise chopped at `rate`, with jitter."""
    base = bandpass(white(sec, rng), f, f * 0.8, q)
    n = ns(sec)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        ph += rate * (1.0 + 0.3 * math.sin(TAU * 3.1 * i / SR)) / SR
        out[i] = base[i] * (0.4 + 0.6 * max(0.0, math.sin(TAU * ph)) ** 2)
    return shaped(out, env(n, 0.03, sec * 0.5, sec * 0.15, "exp", 0.03))


def cloth(sec, rng, f0=500, f1=1500):
    return layer(whoosh(sec, rng, f0, f1, q=0.9, peak=0.3), (thud(0.15, 180, 90, 0.03), 0, 0.3))


def stone_hit(rng, f=1000, size=1.0, pieces=5):
    sec = 0.35 + 0.3 * size
    body = shaped(lowpass(white(sec, rng), f * 2, f * 0.4, poles=2), env(ns(sec), 0.001, 0.01, 0.05 * size))
    return layer((body, 0, 1.5), (thud(sec, 160, 60, 0.05 * size), 0, 0.7),
                 (noise_burst(0.04, rng, f * 2.5, q=0.8, decay=0.008), 0, 0.7),
                 (debris(sec, rng, pieces, f * 1.2, sec * 0.6), 0, 0.8))


def wood_break(rng, f=500, size=1.0):
    sec = 0.35 + 0.25 * size
    cracks = []
    for k in range(3):
        mix(cracks, noise_burst(0.08, rng, f * 2 * rng.uniform(0.8, 1.3), q=2.5, decay=0.012), k * 0.025 * rng.uniform(0.7, 1.3), 1.0)
    return layer(cracks, (knock(f, 0.2, 0.05, rng), 0, 0.8), (thud(0.25, 150, 70, 0.05), 0, 0.5),
                 (debris(sec, rng, int(4 + 3 * size), f * 1.5, sec * 0.6), 0, 0.6))


def crunch(sec, rng, f=2800, density=180):
    """Biscuit: a dense burst of crisp grains, thinning out."""
    out = [0.0] * ns(sec)
    count = int(density * sec)
    for k in range(count):
        at = (rng.random() ** 1.8) * (sec - 0.03)
        mix(out, noise_burst(0.025, rng, f * rng.uniform(0.6, 1.5), q=2.0, decay=0.004), at, rng.uniform(0.2, 0.8))
    return layer(out, (thud(0.12, 200, 120, 0.02), 0, 0.4))


def camera(rng, flash=False):
    out = layer(click(rng, 3500, 900, 0.05), (noise_burst(0.06, rng, 2000, q=1.5, decay=0.012), 0.045, 0.8),
                (click(rng, 2800, 700, 0.05), 0.08, 0.8))
    if flash:
        mix(out, tone(0.5, 1800, 5200, decay=0.15, attack=0.05), 0.12, 0.2)
        mix(out, sparkle(0.45, rng, 3000, 5, 1.3), 0.15, 0.4)
    return out


def horse(rng, sec=0.95):
    """Hooves: the gallop's three beats and a rest, twice."""
    out = []
    for bar in range(2):
        for k, at in enumerate((0.0, 0.09, 0.17)):
            f = rng.uniform(330, 420) * (1.15 if k == 2 else 1.0)
            mix(out, layer(knock(f, 0.12, 0.03, rng), (thud(0.1, 180, 90, 0.025), 0, 0.5)), bar * 0.44 + at, 0.8 + 0.2 * k)
    return out[:ns(sec)]


# --- The clips --------------------------------------------------------------------------------

PENTA = [0, 2, 4, 7, 9, 12, 14, 16, 19]


def match_pop(rng, step):
    """Pieces matched: a soft bubbly pop, a step up the pentatonic scale per chained match."""
    f = 520 * 2 ** (PENTA[step] / 12)
    pop = tone(0.2, f * 0.7, f * 1.6, decay=0.04, attack=0.001, glide="exp")
    return layer(pop, (bell(f * 2, 0.25, 0.06, ratio=1.0, index=0.6), 0.01, 0.35),
                 (noise_burst(0.02, rng, 2500, q=1, decay=0.004), 0, 0.2))


def swap(rng):
    return layer(whoosh(0.16, rng, 700, 2600, q=1.6, peak=0.45), (tone(0.12, 420, 720, decay=0.03), 0.02, 0.35))


def swap_back(rng):
    return layer(whoosh(0.14, rng, 700, 2200, q=1.6, peak=0.45), (whoosh(0.16, rng, 2200, 700, q=1.6, peak=0.4), 0.14),
                 (tone(0.14, 300, 190, wave="tri", decay=0.04), 0.12, 0.6))


def fall_tick(rng, k):
    """Pieces landing: a soft wooden tock."""
    f = (560, 500, 630)[k]
    return layer(knock(f, 0.1, 0.02, rng), (thud(0.1, 220, 140, 0.02), 0, 0.4))


def line_bonus(rng, vertical):
    """A line of pieces swept away: a fast bright whoosh with a falling zap and sparks."""
    f0, f1 = (1200, 5000) if not vertical else (5000, 1100)
    zap = lowpass(tone(0.5, 1500 if not vertical else 900, 220 if not vertical else 160, wave="saw", decay=0.12, attack=0.002), 3500)
    return layer(whoosh(0.55, rng, f0, f1, q=1.4, peak=0.15), (zap, 0, 0.35),
                 (crackle(0.55, rng, 40, 3500, 0.004, 0.05), 0, 0.35))


def firework(rng, big=False):
    sec = 0.95
    rise = whoosh(0.3, rng, 800, 4000, q=2.5, peak=0.8)
    out = layer(rise, (boom(rng, 0.5 if not big else 0.9), 0.25, 0.6))
    mix(out, crackle(0.65, rng, 90 if big else 50, 3500, 0.004, 0.05), 0.3, 0.6)
    return out[:ns(sec)]


def jingle_win(rng):
    out = chime([72, 76, 79, 84], step=0.1, sec=0.95, decay=0.3, ratio=1.0, index=1.0)
    chord = []
    for m in (72, 76, 79, 84):
        mix(chord, bell(hz(m), 0.6, 0.25, ratio=3.5, index=1.0), 0, 0.4)
    mix(out, chord, 0.35, 1.0)
    return mix(out, sparkle(0.55, rng, 3000, 7, 1.5), 0.35, 0.35)


def loss_tone(rng, notes=(55, 52, 48)):
    """Out of moves: low, falling, a little wobbly."""
    out = []
    for k, m in enumerate(notes):
        last = k == len(notes) - 1
        sec = 0.45 if last else 0.26
        t = lowpass(tone(sec, hz(m), hz(m) * (0.94 if last else 1.0), wave="square", duty=0.45, decay=0.12 if last else 0.08,
                         attack=0.01, hold=0.05, vib_rate=6, vib_depth=0.012 if last else 0.0), 900)
        mix(out, t, k * 0.24, 1.0)
    return out


def chest_open(rng):
    creak = lowpass(tone(0.4, 210, 330, wave="saw", decay=0.2, attack=0.03, vib_rate=23, vib_depth=0.05), 1600)
    return layer((creak, 0, 0.6), (knock(300, 0.15, 0.04, rng), 0.35, 0.6), (sparkle(0.5, rng, 2600, 7, 1.6), 0.38, 0.6))


def spin_start(rng):
    n = 0.9
    whirl = tone(n, 300, 1400, decay=n, attack=0.3, fm_ratio=1.5, fm_index=1.2, vib_rate=18, vib_depth=0.04)
    return layer(whirl, (whoosh(n, rng, 600, 3500, q=2, peak=0.85), 0, 0.7))


def spin_end(rng):
    whirl = tone(0.5, 1400, 300, decay=0.2, attack=0.005, fm_ratio=1.5, fm_index=1.2, vib_rate=18, vib_depth=0.04)
    return layer((whirl, 0, 0.7), (bell(hz(84), 0.6, 0.2), 0.3, 0.6), (bell(hz(91), 0.5, 0.18), 0.36, 0.4))


def spin_loop(rng):
    """The colour bomb's spin as a loop of one second: a bright FM whirl swelling eight times
    round, a shimmer an octave up and a breath of air; every partial a whole number of cycles,
    the noise cross-faded, so that the end runs into the start."""
    n, x = ns(1.0), ns(0.04)
    air = bandpass(white((n + x) / SR, rng), 2400, q=1.5)
    out = [0.0] * len(air)
    for i in range(len(out)):
        t = i / SR
        turn = 0.5 + 0.5 * math.sin(TAU * 8 * t)
        whirl = math.sin(TAU * 660 * t + 1.2 * math.sin(TAU * 990 * t) + 2.5 * math.sin(TAU * 8 * t))
        shimmer = math.sin(TAU * 1320 * t) * (0.5 + 0.5 * math.sin(TAU * 4 * t))
        out[i] = (0.5 * whirl + 0.25 * shimmer) * (0.45 + 0.55 * turn) + 0.5 * air[i] * turn
    for k in range(x):
        w = k / x
        out[k] = out[k] * w + out[n + k] * (1.0 - w)
    return out[:n]


def magic_sweep(rng, up=True):
    out = []
    notes = [72, 76, 79, 83, 86, 88, 91] if up else [91, 88, 84, 79, 76, 72]
    for k, m in enumerate(notes):
        mix(out, bell(hz(m), 0.35, 0.12, ratio=1.41, index=1.0), k * 0.07, 0.6)
    return layer(out, (whoosh(0.8, rng, 800, 5000, q=1.6, peak=0.6), 0, 0.5))


def charge(rng):
    n = 0.8
    s = lowpass(tone(n, 180, 1100, wave="saw", decay=n, attack=0.6, vib_rate=12, vib_depth=0.03), 3000)
    return layer(s, (tone(n, 360, 2200, decay=n, attack=0.6), 0, 0.4), (sparkle(0.3, rng, 2500, 4, 1.4), 0.55, 0.5))


def fuse(rng, sec=0.8, rising=False):
    hiss = shaped(highpass(white(sec, rng), 4000), env(ns(sec), 0.02, sec * 0.8, 0.05))
    out = layer((hiss, 0, 0.35), (crackle(sec, rng, 70, 4000, 0.003), 0, 0.8))
    if rising:
        mix(out, tone(sec, 300, 1200, wave="tri", decay=sec, attack=sec * 0.8), 0, 0.5)
    return out


def hammer(rng, f=300, metal_f=900, clang=0.5):
    """Building: a hammer knocking wood, with a ring of the nail."""
    return layer(knock(f, 0.2, 0.045, rng), (thud(0.2, 170, 90, 0.04), 0, 0.6), (metal(metal_f, 0.3, rng, 0.07), 0, clang))


def chainsaw(rng):
    n = 0.9
    motor = osc(n, 95, 130, wave="saw")
    teeth = bandpass(white(n, rng), 2200, q=1.5)
    out = [0.0] * ns(n)
    for i in range(len(out)):
        am = 0.6 + 0.4 * math.sin(TAU * 31 * i / SR)
        out[i] = (motor[i] * 0.8 + teeth[i] * 0.7) * am
    return shaped(lowpass(out, 4000), env(len(out), 0.03, n * 0.7, 0.06, "exp", 0.03))


def propeller_loop(rng):
    """A loop: a whole number of motor and blade cycles, no fade at the ends."""
    x = ns(0.04)
    keep = ns(25 / 26.0)  # 25 blade passes and 75 motor cycles
    out = propeller((keep + x) / SR, rng, f=78.0, blade=26.0)
    # the noise is not periodic: cross-fade the 40 ms past the loop into its start
    n = len(out)
    for k in range(x):
        w = k / x
        out[k] = out[k] * w + out[n - x + k] * (1.0 - w)
    return out[: n - x]


def firework_loop(rng):
    """Fireworks far off, as a loop of about one second: a whistle, a pop and a crackle."""
    sec = 1.0
    out = [0.0] * ns(sec)
    mix(out, whoosh(0.3, rng, 1500, 4500, q=4, peak=0.9), 0.0, 0.5)
    mix(out, boom(rng, 0.3), 0.28, 0.5)
    mix(out, crackle(0.6, rng, 50, 3800, 0.003, 0.05), 0.32, 0.5)
    out = out[: ns(sec)]
    return out


def coins(rng, count=5, spread=0.6):
    out = []
    for k in range(count):
        f = 988 * rng.choice((1.0, 1.122, 1.26, 1.335))
        mix(out, coin(f, 0.25), k * spread / count + rng.uniform(0, 0.03), 0.8)
    return out


def dialogue(rng, opening):
    f0, f1 = (300, 700) if opening else (650, 280)
    pop = tone(0.16, f0, f1, wave="sine", decay=0.05, attack=0.004)
    return layer(pop, (whoosh(0.18, rng, 900 if opening else 2400, 2400 if opening else 900, q=1.3, peak=0.5), 0, 0.5))


def fanfare(rng):
    out = []
    for k, (m, d) in enumerate(((67, 0.12), (72, 0.12), (76, 0.12), (79, 0.45))):
        t = lowpass(tone(d + 0.08, hz(m), wave="square", duty=0.3, decay=0.2, hold=d * 0.6, attack=0.005), 3000)
        mix(out, t, k * 0.12, 0.6)
        mix(out, bell(hz(m + 12), d + 0.2, 0.12, ratio=1.0, index=0.8), k * 0.12, 0.3)
    return mix(out, sparkle(0.45, rng, 3200, 6, 1.4), 0.4, 0.35)


def transformation(rng, k):
    f = hz((79, 81, 84, 86)[k])
    pling = tone(0.5, f * 0.8, f, decay=0.15, attack=0.003, fm_ratio=1.5, fm_index=1.5, fm_decay=0.1)
    return layer(pling, (sparkle(0.4, rng, f * 2, 4, 1.3), 0.05, 0.4))


def flying_light(rng, k):
    f = (2600, 2900, 3200, 3500)[k]
    return layer(whoosh(0.35, rng, f * 0.5, f * 1.3, q=3, peak=0.4), (bell(f, 0.3, 0.07, ratio=1.41, index=0.6), 0.05, 0.4))


def fly(rng, k, into):
    f = 1.0 + 0.08 * k
    if into:
        return layer(whoosh(0.35, rng, 3000 * f, 1000 * f, q=1.8, peak=0.7), (bell(1600 * f, 0.2, 0.05, ratio=1.0, index=0.5), 0.3, 0.4))
    return whoosh(0.35, rng, 900 * f, 3000 * f, q=1.8, peak=0.3)


def slurp(rng):
    base = bandpass(white(0.45, rng), 400, 1600, q=4)
    n = len(base)
    out = [base[i] * (0.5 + 0.5 * math.sin(TAU * 22 * i / SR)) for i in range(n)]
    return layer(shaped(out, env(n, 0.05, 0.2, 0.08)), (bubbles(0.45, rng, 5, 500, 1.6), 0, 0.4))


def level_start(rng):
    out = []
    for k, m in enumerate((67, 72, 76)):
        mix(out, pluck(hz(m), 0.5 - k * 0.08, rng, 0.995, 0.7), k * 0.08, 0.7)
    return layer(out, (whoosh(0.35, rng, 600, 3000, q=1.2, peak=0.7), 0, 0.4), (bell(hz(84), 0.4, 0.15), 0.24, 0.5))


def register(rng):
    """Moves bought: a coin and a bright two-note ring."""
    return layer(coin(1175, 0.3), (chime([84, 91], step=0.08, sec=0.55, decay=0.15), 0.12, 0.8))


def reshuffle(rng):
    out = []
    for k in range(4):
        up = k % 2 == 0
        mix(out, whoosh(0.2, rng, 700 if up else 2200, 2200 if up else 700, q=1.5, peak=0.5), k * 0.15, 0.8)
    return out


def wall(rng, k):
    return layer(stone_hit(rng, (700, 800, 650, 900)[k], 0.9, 7), (thud(0.3, 120, 45, 0.07), 0, 0.6))


def bulb(rng, k):
    f = (2100, 2300, 1950, 2500)[k]
    return layer(glass(f, 0.3, rng, 0.06), (tone(0.05, 900, 300, decay=0.01), 0, 0.3),
                 (debris(0.3, rng, 3, f * 1.5, 0.15, 0.01), 0, 0.5))


def ice(rng, f=2600, pieces=4, size=1.0):
    out = layer(glass(f, 0.3, rng, 0.05), (noise_burst(0.1, rng, 4000, q=0.8, decay=0.015 * size), 0, 0.6))
    for k in range(pieces):
        mix(out, glass(f * rng.uniform(1.1, 1.9), 0.12, rng, 0.02), 0.03 + 0.05 * k * rng.uniform(0.8, 1.2), 0.35)
    return out


def chain(rng, snap=False):
    out = layer(metal(1500, 0.3, rng, 0.08), (metal(1900, 0.25, rng, 0.06), 0.05, 0.6))
    if snap:
        mix(out, metal(1200, 0.35, rng, 0.1), 0.11, 0.7)
        mix(out, debris(0.4, rng, 4, 2500, 0.2, 0.01), 0.12, 0.5)
    return out


def dish(rng):
    """A dish bomb: plates clattering and a boom."""
    out = []
    for k in range(4):
        mix(out, glass(rng.uniform(1100, 1600), 0.25, rng, 0.05), k * 0.04, 0.5)
    return layer((boom(rng, 0.6), 0, 0.8), (out, 0, 0.8))


def honey(rng):
    return layer(wood_break(rng, 380, 0.8), (squish(rng, 180, 0.35, False), 0.08, 0.7), (bubbles(0.5, rng, 4, 300), 0.1, 0.5))


def bottle_fill(rng):
    """Pouring: a gurgle rising in pitch as the bottle fills."""
    return layer(bubbles(0.7, rng, 16, 380, 2.2), (noise_burst(0.7, rng, 600, 1800, q=2.5, attack=0.1, decay=0.3), 0, 0.3))


def snail(rng, what):
    if what == "appear":
        return layer(boing(260, 520, 0.3, 12), (squish(rng, 300, 0.25), 0, 0.4))
    if what == "hide":
        return layer(boing(520, 240, 0.3, 12), (squish(rng, 260, 0.25, False), 0, 0.4))
    if what == "damage":
        return layer(squish(rng, 320, 0.28, False), (knock(500, 0.1, 0.02, rng), 0, 0.5))
    if what == "drink":
        return slurp(rng)
    if what == "grass_dead":
        return rustle(0.35, rng, 2800, 25)
    if what == "move":
        return layer(squish(rng, 200, 0.35, True), (noise_burst(0.35, rng, 500, 800, q=2, attack=0.08, decay=0.1), 0, 0.4))
    return squish(rng, 420, 0.14, True)  # tap


def idol(rng, crash):
    if crash:
        return layer(stone_hit(rng, 600, 1.2, 9), (thud(0.6, 100, 35, 0.12), 0, 0.8))
    return layer(stone_hit(rng, 900, 0.6, 2), (knock(260, 0.15, 0.04, rng), 0, 0.5))


def column_down(rng):
    rumble = shaped(lowpass(white(0.9, rng), 900, 250, poles=2), env(ns(0.9), 0.15, 0.3, 0.15))
    return layer((rumble, 0, 1.3), (thud(0.4, 120, 40, 0.1), 0.45, 0.8), (debris(0.9, rng, 6, 900, 0.4), 0.4, 0.6))


def nut(rng, dead):
    hollow = layer(tone(0.16, 520, 480, decay=0.03, attack=0.0005), (noise_burst(0.08, rng, 1000, q=4, decay=0.02), 0, 0.6))
    if dead:
        return layer((wood_break(rng, 600, 0.6), 0, 0.8), (hollow, 0, 0.8))
    return hollow


def plaid(rng, k=None):
    if k is None:
        return layer(cloth(0.5, rng, 400, 1800), (thud(0.2, 160, 70, 0.04), 0, 0.6))
    f = (420, 470, 520, 580)[k]
    return layer(thud(0.16, f * 0.5, f * 0.3, 0.03), (noise_burst(0.14, rng, f * 2.5, q=1.2, decay=0.025), 0, 0.8))


def curtain(rng, what, k=0):
    if what == "tap":
        return layer(noise_burst(0.15, rng, (1400, 1600, 1800)[k], q=1.2, decay=0.03), (thud(0.1, 220, 140, 0.02), 0, 0.4))
    if what == "dead":
        return layer(cloth(0.7, rng, 300, 2000), (thud(0.3, 120, 50, 0.06), 0.25, 0.7))
    return cloth(0.45, rng, 500, 1500)


def ground(rng, tap, k=0):
    if tap:
        return layer(thud(0.14, 170 + 20 * k, 90, 0.025), (noise_burst(0.1, rng, 900 + 200 * k, q=1, decay=0.02), 0, 0.6))
    return layer(thud(0.3, 150, 60, 0.06), (noise_burst(0.3, rng, 800, 400, q=0.8, decay=0.05), 0, 0.9),
                 (debris(0.35, rng, 5, 1200, 0.2, 0.01), 0, 0.5))


def cloud(rng, end):
    sec = 0.5 if end else 0.3
    puff = shaped(lowpass(white(sec, rng), 1200, 400, poles=2), env(ns(sec), sec * 0.2, 0, sec * 0.25))
    out = gain(puff, 2.5)
    if end:
        mix(out, sparkle(0.4, rng, 2200, 4, 1.3), 0.1, 0.3)
    return out


def shovel(rng):
    return layer(scrape(0.45, rng, 1800, 20, 1.5), (thud(0.25, 140, 60, 0.05), 0.4, 0.8),
                 (debris(0.5, rng, 6, 1100, 0.25, 0.01), 0.42, 0.5))


def rake(rng):
    return layer(scrape(0.6, rng, 2400, 45, 2.5), (scrape(0.6, rng, 1300, 30, 2.0), 0.05, 0.5))


def paper_ship(rng):
    water = shaped(lowpass(white(0.9, rng), 900, 1500), env(ns(0.9), 0.25, 0.2, 0.15, "exp", 0.03))
    return layer((water, 0, 1.2), (bubbles(0.9, rng, 6, 600), 0, 0.4))


def reward_box(rng):
    return layer(knock(240, 0.2, 0.05, rng), (dialogue(rng, True), 0.05, 0.6), (sparkle(0.5, rng, 2600, 6, 1.5), 0.1, 0.6))


def hummer(rng):
    return layer(hammer(rng, 220, 700, 0.7), (boom(rng, 0.4), 0.01, 0.6), (debris(0.5, rng, 6, 900, 0.3), 0.05, 0.6))


def helicopter_start(rng):
    return propeller(0.9, rng, f=40, blade=10, f_end=90)


def mega_fireworks(rng):
    out = firework(rng, True)
    mix(out, crackle(0.5, rng, 60, 2500, 0.004), 0.4, 0.5)
    return out[: ns(0.95)]


def double_boom(rng):
    return layer(boom(rng, 1.0), (boom(rng, 0.8), 0.12, 0.7))


def dynamite(rng):
    return layer((fuse(rng, 0.15), 0, 0.6), (boom(rng, 0.9), 0.1, 1.0), (debris(0.8, rng, 8, 900, 0.5), 0.15, 0.6))


def bonus_match(rng):
    return layer(match_pop(rng, 4), (sparkle(0.45, rng, 2400, 6, 1.6), 0.03, 0.6))


def tips_impact(rng):
    zap = lowpass(tone(0.3, 2400, 300, wave="saw", decay=0.08, attack=0.001), 4500)
    return layer((zap, 0, 0.5), (bell(hz(88), 0.3, 0.08, ratio=1.41, index=1.0), 0, 0.6), (noise_burst(0.06, rng, 3500, q=1, decay=0.01), 0, 0.4))


def goal_ding(rng, notes=(84, 91)):
    return chime(list(notes), step=0.08, sec=0.6, decay=0.16, ratio=1.0, index=1.0)


def wrong(rng):
    return layer(buzz(0.12, 190, rng), (buzz(0.16, 150, rng), 0.13))


def alert(rng):
    return chime([81, 76, 81], step=0.13, sec=0.55, decay=0.12, ratio=2.0, index=1.2)


def scale_bloop(rng):
    return layer(tone(0.3, 260, 780, wave="tri", decay=0.1, attack=0.005), (bell(hz(84), 0.25, 0.07), 0.15, 0.4))


def star_appear(rng):
    return layer(sparkle(0.7, rng, 2200, 9, 2.0), (bell(hz(88), 0.7, 0.25, ratio=3.5, index=1.2), 0.25, 0.6),
                 (whoosh(0.5, rng, 700, 3000, q=1.4, peak=0.7), 0, 0.4))


def coin_cascade(rng):
    return coins(rng, 8, 0.75)


def flower(rng, k):
    f = (300, 360, 430)[k]
    return layer(boing(f, f * 1.9, 0.3, 11), (rustle(0.25, rng, 2500, 8), 0, 0.4))


EFFECTS = {
    "m3_50_left_snd": alert,
    "m3_booster_bomb_snd": lambda r: boom(r, 1.0),
    "m3_booster_charge_snd": charge,
    "m3_booster_detonator_snd": lambda r: boom(r, 0.7),
    "m3_booster_doubleDetonators_snd": double_boom,
    "m3_booster_doubleDetonators_start_snd": lambda r: fuse(r, 0.6, rising=True),
    "m3_booster_doublebomb_snd": lambda r: layer(boom(r, 1.2), (boom(r, 1.0), 0.08, 0.7)),
    "m3_booster_dynamite_snd": dynamite,
    "m3_booster_helicopterCarrying_snd": propeller_loop,
    "m3_booster_helicopter_expl_snd": lambda r: boom(r, 0.6),
    "m3_booster_helicopter_start_snd": helicopter_start,
    "m3_booster_hummer_snd": hummer,
    "m3_booster_match_snd": bonus_match,
    "m3_booster_megaFireworks_snd": mega_fireworks,
    "m3_booster_plateBomb_snd": dish,
    "m3_booster_rainbowBall_spin_end_snd": spin_end,
    "m3_booster_rainbowBall_spin_start_snd": spin_start,
    "m3_booster_rainbowBall_spin_loop_snd": spin_loop,
    "m3_booster_rainbowBall_tips_impact_snd": tips_impact,
    "m3_booster_rainbowBallsMatching_snd": lambda r: magic_sweep(r, True),
    "m3_bulbShelf_crash_snd": lambda r: layer(ice(r, 1900, 8, 1.5), (thud(0.3, 140, 60, 0.05), 0, 0.5)),
    "m3_change_field_snd": lambda r: layer(whoosh(0.7, r, 500, 3000, q=1.0, peak=0.5), (whoosh(0.7, r, 3000, 600, q=1.0, peak=0.5), 0, 0.6)),
    "m3_chest_fly_snd": lambda r: whoosh(0.45, r, 700, 2400, q=1.5, peak=0.4),
    "m3_chest_key_snd": lambda r: layer(metal(2200, 0.35, r, 0.08), (metal(2600, 0.3, r, 0.07), 0.07, 0.7), (metal(2400, 0.3, r, 0.07), 0.14, 0.5)),
    "m3_chest_open_snd": chest_open,
    "m3_chest_scale_snd": scale_bloop,
    "m3_chinsaw_snd": chainsaw,
    "m3_chip_fly_snd": lambda r: whoosh(0.3, r, 1200, 3200, q=2.0, peak=0.4),
    "m3_click_01_snd": lambda r: click(r, 2600, 650),
    "m3_click_02_snd": lambda r: click(r, 2200, 520),
    "m3_collect_goal_chip_snd": lambda r: goal_ding(r, (88, 95)),
    "m3_dead_empty_snd": lambda r: tone(0.15, 300, 520, decay=0.035, attack=0.001),
    "m3_end_level_bigStarAppear_snd": star_appear,
    "m3_end_level_bigStarFlyOut_snd": lambda r: layer(whoosh(0.5, r, 800, 4000, q=1.6, peak=0.5), (sparkle(0.4, r, 3000, 4, 1.4), 0.1, 0.4)),
    "m3_end_level_coin_snd": lambda r: coin(988, 0.35),
    "m3_end_level_snd": lambda r: chime([72, 79, 84, 88], step=0.06, sec=0.9, decay=0.3, ratio=3.5, index=1.2),
    "m3_end_moves_snd": lambda r: loss_tone(r, (57, 52)),
    "m3_field_off_snd": lambda r: whoosh(0.6, r, 3000, 500, q=1.2, peak=0.3),
    "m3_finish_goal_snd": lambda r: layer(goal_ding(r, (88, 95, 100)), (sparkle(0.5, r, 3000, 5, 1.3), 0.1, 0.4)),
    "m3_firework_horizontally_snd": lambda r: line_bonus(r, False),
    "m3_firework_vertically_snd": lambda r: line_bonus(r, True),
    "m3_flower_hide": lambda r: layer(boing(520, 260, 0.3, 11), (rustle(0.25, r, 2200, 8), 0, 0.4)),
    "m3_jingle_level_complete_snd": jingle_win,
    "m3_level_comlete_coins_snd": coin_cascade,
    "m3_no_moves_snd": lambda r: loss_tone(r, (55, 52, 48)),
    "m3_obstacle_bottle_fill_snd": bottle_fill,
    "m3_obstacle_bottle_filling_snd": lambda r: bubbles(0.6, r, 10, 450, 1.4),
    "m3_obstacle_bottle_snd": lambda r: layer(glass(1700, 0.35, r, 0.08), (glass(2300, 0.3, r, 0.06), 0.06, 0.6)),
    "m3_obstacle_box_snd": lambda r: wood_break(r, 450, 1.0),
    "m3_obstacle_box_tap_snd": lambda r: layer(knock(330, 0.15, 0.035, r), (thud(0.12, 160, 100, 0.03), 0, 0.5)),
    "m3_obstacle_bush_dead_snd": lambda r: layer(rustle(0.6, r, 2600, 60), (thud(0.2, 150, 80, 0.04), 0, 0.4)),
    "m3_obstacle_bush_grow_snd": lambda r: layer(rustle(0.45, r, 2400, 20), (boing(220, 420, 0.3, 9), 0, 0.3)),
    "m3_obstacle_bush_hide_snd": lambda r: rustle(0.4, r, 2000, 25),
    "m3_obstacle_chain_snd": lambda r: chain(r, True),
    "m3_obstacle_column_down": column_down,
    "m3_obstacle_cookie_snd": lambda r: crunch(0.35, r, 2600, 200),
    "m3_obstacle_cookie_tap_snd": lambda r: crunch(0.14, r, 3000, 120),
    "m3_obstacle_curtain_dead_snd": lambda r: curtain(r, "dead"),
    "m3_obstacle_curtain_snd": lambda r: curtain(r, "hit"),
    "m3_obstacle_honeyBarrel_dead_snd": honey,
    "m3_obstacle_idol_crash_snd": lambda r: idol(r, True),
    "m3_obstacle_idol_snd": lambda r: idol(r, False),
    "m3_obstacle_jelly_dead_snd": lambda r: layer(squish(r, 240, 0.35, False), (tone(0.12, 500, 900, decay=0.03), 0.02, 0.5)),
    "m3_obstacle_nut_dead_snd": lambda r: nut(r, True),
    "m3_obstacle_nut_hit_snd": lambda r: nut(r, False),
    "m3_obstacle_plaid_dead_snd": lambda r: plaid(r),
    "m3_obstacles_cloud_end": lambda r: cloud(r, True),
    "m3_obstacles_cloud_tap": lambda r: cloud(r, False),
    "m3_plateBomb_wick_snd": lambda r: fuse(r, 0.7),
    "m3_plate_damage_snd": lambda r: layer(glass(1250, 0.35, r, 0.07), (noise_burst(0.08, r, 3000, q=1.0, decay=0.012), 0, 0.5),
                                           (debris(0.35, r, 3, 2200, 0.15, 0.01), 0.02, 0.4)),
    "m3_polaroid_finalShot_snd": lambda r: camera(r, True),
    "m3_polaroid_shot_snd": lambda r: camera(r, False),
    "m3_rake_03_snd": rake,
    "m3_rebuy_moves_snd": register,
    "m3_reshuffle_snd": reshuffle,
    "m3_start_level_snd": level_start,
    "m3_swap_back_snd": swap_back,
    "m3_swap_snd": swap,
    "m3_wood_snd": lambda r: wood_break(r, 520, 0.8),
    "m3_wrong_match_snd": wrong,
    "map_button_snd": lambda r: layer(knock(900, 0.08, 0.015, r), (click(r, 3000, 800, 0.04), 0, 0.4)),
    "map_click_snd": lambda r: click(r, 3200, 750, 0.04),
    "map_close_dialogue_snd": lambda r: dialogue(r, False),
    "map_end_level_snd": lambda r: chime([76, 79, 84], step=0.08, sec=0.8, decay=0.25),
    "map_firework_snd": firework_loop,
    "map_horse_run_snd": horse,
    "map_open_dialogue_snd": lambda r: dialogue(r, True),
    "map_paperShip_move_snd": paper_ship,
    "map_reward_box_snd": reward_box,
    "map_seasonPass_snd": fanfare,
    "map_shovel_snd": shovel,
    "etfx_explosion_rocket": lambda r: layer(boom(r, 1.3), (whoosh(0.3, r, 3000, 600, q=1.2, peak=0.7), 0, 0.5)),
    "puzzle_swap": lambda r: whoosh(0.25, r, 800, 2600, q=1.5, peak=0.45),
}


def _numbered(stem, count, make, suffix="_snd"):
    for k in range(count):
        EFFECTS[f"{stem}{k + 1:02d}{suffix}"] = (lambda kk: (lambda r: make(r, kk)))(k)


_numbered("m3_element_match_", 7, match_pop)
_numbered("m3_bulbCrash_", 4, bulb, "")
_numbered("m3_final_blast_booster_transformation_", 4, transformation)
_numbered("m3_final_blast_flying_lights_", 4, flying_light)
_numbered("m3_flower_grow_", 3, flower, "")
_numbered("m3_ground_", 2, lambda r, k: ground(r, False, k))
_numbered("m3_item_fly_in_", 4, lambda r, k: fly(r, k, True))
_numbered("m3_item_fly_out_", 4, lambda r, k: fly(r, k, False))
_numbered("m3_obstacle_grass_", 2, lambda r, k: rustle(0.3, r, 2600 + 400 * k, 20))
_numbered("m3_obstacle_ice_", 2, lambda r, k: ice(r, 2400 + 300 * k, 6, 1.3))
_numbered("m3_obstacle_jelly_", 2, lambda r, k: squish(r, 260 + 50 * k, 0.28, True))
_numbered("m3_obstacle_plaid_hit_", 4, plaid)
_numbered("m3_spilong_tips_", 3, fall_tick)
_numbered("m3_stone_crash_", 3, lambda r, k: stone_hit(r, (900, 1000, 800)[k], 1.0, 6), "")
_numbered("m3_tap_chain_", 3, lambda r, k: metal((1700, 1900, 2100)[k], 0.25, r, 0.06))
_numbered("m3_tap_curtain_", 3, lambda r, k: curtain(r, "tap", k), "")
_numbered("m3_tap_ground_", 2, lambda r, k: ground(r, True, k))
_numbered("m3_tap_ice_", 3, lambda r, k: ice(r, (2800, 3100, 3400)[k], 1, 0.6))
_numbered("m3_tap_plate_", 3, lambda r, k: rustle(0.18, r, 2800 + 300 * k, 10))
_numbered("m3_tap_stone_", 3, lambda r, k: layer(knock((600, 680, 760)[k], 0.14, 0.02, r), (stone_hit(r, 1100, 0.3, 1), 0, 0.5)))
_numbered("m3_wall_crash_", 4, wall, "")
_numbered("map_building_", 3, lambda r, k: layer(hammer(r, (300, 340, 280)[k], (900, 1000, 850)[k]),
                                                  (hammer(r, (300, 340, 280)[k] * 1.05, 950, 0.3), 0.28, 0.6)))
_numbered("map_coins_", 4, lambda r, k: coins(r, 2 + k, 0.12 * (2 + k)))
_numbered("map_reward_appear_", 3, lambda r, k: layer(sparkle(0.55, r, (2200, 2500, 2800)[k], 7, 1.6),
                                                       (bell(hz((84, 86, 88)[k]), 0.6, 0.2), 0.2, 0.6)))

for _stem, _what in (("appear", "appear"), ("damage", "damage"), ("drink", "drink"), ("grass_dead", "grass_dead"),
                     ("hide", "hide"), ("move", "move"), ("tap", "tap")):
    EFFECTS["m3_obstacle_snail_" + _stem] = (lambda w: (lambda r: snail(r, w)))(_what)


# --- Music ------------------------------------------------------------------------------------

def inst_pad(f, sec, vel, rng):
    n = ns(sec + 0.5)
    a = osc(sec + 0.5, f * 0.9965, wave="saw", phase=rng.random())
    b = osc(sec + 0.5, f * 1.0035, wave="saw", phase=rng.random())
    c = osc(sec + 0.5, f * 0.5, wave="sine")
    raw = lowpass([x + y + 0.8 * z for x, y, z in zip(a, b, c)], 1300, poles=2)
    e = [0.0] * n
    att, end = ns(0.12), ns(sec)
    for i in range(n):
        if i < att:
            e[i] = i / att
        elif i < end:
            e[i] = 1.0
        else:
            e[i] = math.exp(-(i - end) / SR / 0.12)
    return [x * v * vel * 0.25 for x, v in zip(raw, e)]


def inst_bass(f, sec, vel, rng):
    s = pluck(f, sec + 0.15, rng, 0.993, 0.5)
    s = lowpass(s, 700)
    s = mix(s, tone(sec + 0.15, f, decay=0.25, attack=0.004), 0, 0.6)
    return fade([x * vel for x in s], 0.001, 0.1)


def inst_pluck(f, sec, vel, rng):
    return fade([x * vel * 0.7 for x in pluck(f, sec + 0.35, rng, 0.994, 0.55)], 0.001, 0.1)


def inst_marimba(f, sec, vel, rng):
    return [x * vel for x in bell(f, sec + 0.4, 0.22, ratio=4.0, index=1.0, index_decay=0.03)]


def inst_bell(f, sec, vel, rng):
    return [x * vel for x in bell(f, sec + 0.6, 0.4, ratio=3.5, index=1.4, index_decay=0.2)]


def inst_lead(f, sec, vel, rng):
    s = osc(sec + 0.1, f, wave="square", duty=0.3, vib_rate=5.5, vib_depth=0.004)
    s = lowpass(s, 2600, poles=2)
    return shaped([x * vel * 0.6 for x in s], env(len(s), 0.008, sec * 0.6, 0.08, "exp", 0.02))


def drum_kick(rng, vel):
    return [x * vel for x in tone(0.3, 150, 45, decay=0.09, attack=0.001)]


def drum_snare(rng, vel):
    return [x * vel for x in layer((noise_burst(0.2, rng, 2200, q=0.7, decay=0.05), 0, 0.9), (tone(0.1, 220, 170, decay=0.04), 0, 0.5))]


def drum_hat(rng, vel):
    return [x * vel for x in shaped(highpass(white(0.06, rng), 6000), env(ns(0.06), 0.001, 0, 0.012))]


def drum_shaker(rng, vel):
    return [x * vel for x in shaped(highpass(white(0.09, rng), 5000), env(ns(0.09), 0.02, 0, 0.02))]


def drum_tom(rng, vel, f=130):
    return [x * vel for x in tone(0.3, f * 1.4, f, decay=0.08, attack=0.001)]


INSTRUMENTS = {"pad": inst_pad, "bass": inst_bass, "pluck": inst_pluck, "marimba": inst_marimba, "bell": inst_bell,
               "lead": inst_lead}
DRUMS = {"kick": drum_kick, "snare": drum_snare, "hat": drum_hat, "shaker": drum_shaker, "tom": drum_tom,
         "tomlow": lambda r, v: drum_tom(r, v, 95)}

# Chords as MIDI notes of the pad; the bass plays the first note two octaves down.
CHORDS = {
    "C": [60, 64, 67], "Am": [57, 60, 64], "F": [57, 60, 65], "G": [55, 59, 62], "Dm": [57, 62, 65],
    "Bb": [58, 62, 65], "E": [56, 59, 64], "D": [57, 62, 66], "Bm": [59, 62, 66], "A": [57, 61, 64],
}
ROOTS = {"C": 36, "Am": 33, "F": 29, "G": 31, "Dm": 26, "Bb": 34, "E": 28, "D": 38, "Bm": 35, "A": 33}


def melody(bars):
    """Bars of (beats, midi) pairs, midi None for a rest -> (beat, beats, midi) events."""
    events, at = [], 0.0
    for bar in bars:
        assert abs(sum(d for d, _ in bar) - 4.0) < 1e-9, bar
        for d, m in bar:
            if m is not None:
                events.append((at, d, m))
            at += d
    return events


def arpeggio(chords, pattern, step=0.5, octave=12):
    events = []
    for b, name in enumerate(chords):
        tones = CHORDS[name] + [CHORDS[name][0] + 12]
        for k, idx in enumerate(pattern):
            events.append((b * 4 + k * step, step, tones[idx] + octave))
    return events


def render_loop(name, bpm, chords, tracks, drums):
    """Renders whole bars; every note's tail past the end wraps to the start, so the loop is seamless."""
    rng = random.Random(zlib.crc32(name.encode()))
    spb = int(round(SR * 60.0 / bpm))
    length = spb * 4 * len(chords)
    out = [0.0] * length
    sec_per_beat = spb / SR

    def put(samples, beat, g):
        o = int(round(beat * spb))
        for i, v in enumerate(samples):
            out[(o + i) % length] += v * g

    for inst, events, g in tracks:
        for beat, beats, midi in events:
            put(INSTRUMENTS[inst](hz(midi), beats * sec_per_beat, 1.0, rng), beat, g)
    for kind, beats, g in drums:
        for beat in beats:
            put(DRUMS[kind](rng, 1.0), beat, g * rng.uniform(0.85, 1.0))
    return out


def pad_track(chords):
    return [(b * 4, 4, m) for b, c in enumerate(chords) for m in CHORDS[c]]


def bass_track(chords, pattern):
    """pattern: (beat, beats, interval) within the bar."""
    return [(b * 4 + at, d, ROOTS[c] + iv) for b, c in enumerate(chords) for at, d, iv in pattern]


def every(bars, beats, step=4):
    return [b * step + x for b in range(bars) for x in beats]


def music_meta():
    """The village: calm, F major, 90 BPM."""
    ch = ["F", "Dm", "Bb", "C"]
    mel = melody([
        [(1, 69), (1, 72), (1.5, 77), (0.5, 76)],
        [(1.5, 74), (0.5, 72), (2, 69)],
        [(1, 70), (1, 74), (1, 77), (1, 79)],
        [(1.5, 76), (0.5, 74), (1, 72), (1, 67)],
    ])
    tracks = [("pad", pad_track(ch), 0.5),
              ("bass", bass_track(ch, [(0, 1.5, 12), (2, 1.5, 19)]), 0.5),
              ("pluck", arpeggio(ch, [0, 1, 2, 3, 2, 1, 2, 1]), 0.35),
              ("bell", mel, 0.32)]
    drums = [("shaker", every(4, [0.5, 1.5, 2.5, 3.5]), 0.12)]
    return render_loop("meta_game_loop", 90, ch, tracks, drums)


def music_level():
    """The board: bright and bouncy, C major, 120 BPM."""
    ch = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
    b1 = [(0.5, 76), (0.5, 79), (1, 84), (0.5, 83), (0.5, 79), (1, 76)]
    mel = melody([
        b1,
        [(1, 81), (0.5, 79), (0.5, 76), (1, 72), (1, 76)],
        [(0.5, 77), (0.5, 81), (1, 84), (0.5, 81), (0.5, 77), (1, 81)],
        [(1.5, 79), (0.5, 77), (0.5, 76), (0.5, 74), (1, 71)],
        b1,
        [(0.5, 81), (0.5, 84), (1, 88), (0.5, 86), (0.5, 84), (1, 81)],
        [(1, 77), (0.5, 76), (0.5, 74), (1, 81), (1, 77)],
        [(1, 79), (0.5, 83), (0.5, 86), (1, 83), (1, 74)],
    ])
    tracks = [("pad", pad_track(ch), 0.3),
              ("bass", bass_track(ch, [(0, 0.5, 12), (1, 0.5, 12), (1.5, 0.5, 24), (2, 0.5, 12), (3, 0.5, 19), (3.5, 0.5, 24)]), 0.55),
              ("pluck", arpeggio(ch, [0, 2, 1, 2, 3, 2, 1, 2]), 0.22),
              ("marimba", mel, 0.45)]
    drums = [("kick", every(8, [0, 2]), 0.55), ("snare", every(8, [1, 3]), 0.3),
             ("hat", every(8, [0.5, 1.5, 2.5, 3.5]), 0.18)]
    return render_loop("music_theme_M3", 120, ch, tracks, drums)


def music_battle():
    """A visit to another village: driving, A minor, 140 BPM."""
    ch = ["Am", "F", "G", "E", "Am", "F", "Dm", "E"]
    b1 = [(0.5, 69), (0.5, 72), (0.5, 76), (0.5, 81), (0.5, 79), (0.5, 76), (0.5, 72), (0.5, 76)]
    mel = melody([
        b1,
        [(1, 77), (0.5, 76), (0.5, 72), (1, 69), (1, 72)],
        [(0.5, 74), (0.5, 71), (0.5, 74), (0.5, 79), (0.5, 77), (0.5, 74), (0.5, 71), (0.5, 74)],
        [(1.5, 76), (0.5, 74), (1, 68), (1, 71)],
        b1,
        [(1, 81), (0.5, 79), (0.5, 77), (1, 72), (1, 77)],
        [(0.5, 74), (0.5, 77), (0.5, 81), (0.5, 86), (0.5, 84), (0.5, 81), (0.5, 77), (0.5, 81)],
        [(1, 80), (0.5, 83), (0.5, 80), (1, 76), (1, 71)],
    ])
    tracks = [("pad", pad_track(ch), 0.3),
              ("bass", bass_track(ch, [(k * 0.5, 0.5, 12) for k in range(8)]), 0.45),
              ("lead", mel, 0.4)]
    drums = [("kick", every(8, [0, 1, 2, 3]), 0.5), ("snare", every(8, [1, 3]), 0.32),
             ("hat", every(8, [0.5, 1.5, 2.5, 3.5]), 0.16),
             ("tom", [28 + 2.5, 28 + 3.0], 0.35), ("tomlow", [28 + 3.5], 0.4)]
    return render_loop("BattleMusic", 140, ch, tracks, drums)


def music_final_blast():
    """The last bonuses going off after a won level: a celebration, D major, 150 BPM."""
    ch = ["D", "G", "A", "D", "Bm", "G", "A", "A"]
    mel = melody([
        [(0.5, 78), (0.5, 81), (1, 86), (0.5, 81), (0.5, 78), (1, 81)],
        [(1, 83), (0.5, 79), (0.5, 83), (1, 86), (1, 83)],
        [(1, 85), (0.5, 81), (0.5, 76), (1, 81), (1, 85)],
        [(2, 86), (1, 81), (1, 78)],
        [(0.5, 86), (0.5, 83), (1, 78), (0.5, 83), (0.5, 86), (1, 90)],
        [(1, 88), (0.5, 86), (0.5, 83), (1, 79), (1, 83)],
        [(0.5, 85), (0.5, 88), (1, 93), (0.5, 91), (0.5, 88), (1, 85)],
        [(1.5, 88), (0.5, 86), (1, 85), (1, 81)],
    ])
    tracks = [("pad", pad_track(ch), 0.28),
              ("bass", bass_track(ch, [(k * 0.5, 0.5, 12 if k % 2 == 0 else 24) for k in range(8)]), 0.45),
              ("pluck", arpeggio(ch, [0, 1, 2, 3, 2, 1, 2, 3], octave=12), 0.2),
              ("bell", mel, 0.3)]
    drums = [("kick", every(8, [0, 1, 2, 3]), 0.5), ("snare", every(8, [1, 3]), 0.32),
             ("hat", every(8, [0.5, 1.5, 2.5, 3.5]), 0.22), ("shaker", every(8, [0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75]), 0.08)]
    return render_loop("FB_Music_Loop", 150, ch, tracks, drums)


MUSIC = {
    "meta_game_loop": music_meta,
    "music_theme_M3": music_level,
    "BattleMusic": music_battle,
    "FB_Music_Loop": music_final_blast,
}
# Clips that loop as they stand: no fades, no trimming.
LOOPS = set(MUSIC) | {"m3_booster_helicopterCarrying_snd", "map_firework_snd", "m3_booster_rainbowBall_spin_loop_snd"}


# --- Loudness and output ----------------------------------------------------------------------

def loudness(sig):
    """The RMS of the loudest 50 ms window (hop 10 ms)."""
    if not sig:
        return 0.0
    sq = [x * x for x in sig]
    best = 0.0
    hop = WINDOW // 5
    acc = [0.0]
    for v in sq:
        acc.append(acc[-1] + v)
    w = min(WINDOW, len(sig))
    for s in range(0, max(1, len(sig) - w + 1), hop):
        best = max(best, acc[s + w] - acc[s])
    return math.sqrt(best / w)


def limit(sig, ceiling=PEAK_CEILING, knee=0.6):
    """Soft knee above `knee`, never above `ceiling`."""
    room = ceiling - knee
    out = []
    for x in sig:
        a = abs(x)
        if a > knee:
            a = knee + room * math.tanh((a - knee) / room)
            x = a if x > 0 else -a
        out.append(x)
    return out


def rms(sig):
    return math.sqrt(sum(x * x for x in sig) / len(sig)) if sig else 0.0


def normalise(sig, target_db, measure=loudness):
    target = 10 ** (target_db / 20.0)
    for _ in range(6):
        level = measure(sig)
        if level <= 0:
            return sig
        sig = [x * target / level for x in sig]
        if max(abs(x) for x in sig) <= PEAK_CEILING:
            break
        sig = limit(sig)
    peak = max(abs(x) for x in sig)
    if peak > PEAK_CEILING:
        sig = [x * PEAK_CEILING / peak for x in sig]
    return sig


def trim(sig, floor_db=-60.0):
    peak = max((abs(x) for x in sig), default=0.0)
    if peak == 0:
        return sig
    floor = peak * 10 ** (floor_db / 20.0)
    end = len(sig)
    while end > 1 and abs(sig[end - 1]) < floor:
        end -= 1
    return sig[: min(len(sig), end + ns(0.005))]


def remove_dc(sig):
    mean = sum(sig) / len(sig) if sig else 0.0
    return [x - mean for x in sig]


def make(name):
    if name in MUSIC:
        sig = MUSIC[name]()
        return normalise(remove_dc(sig), MUSIC_LOUDNESS_DB, rms)
    sig = EFFECTS[name](random.Random(zlib.crc32(name.encode())))
    if name in LOOPS:
        return normalise(remove_dc(sig), EFFECT_LOUDNESS_DB)
    sig = fade(trim(sig)[: ns(0.98)], 0.001, 0.015)
    return normalise(highpass(sig, 30), EFFECT_LOUDNESS_DB)


def write_wav(path, sig):
    frames = bytearray()
    for x in sig:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        frames += struct.pack("<h", v)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))
    os.replace(tmp, path)


def all_names():
    return sorted(MUSIC) + sorted(set(EFFECTS) - set(MUSIC))


def main(argv):
    names = argv or all_names()
    listed = json.load(open(os.path.join(REPO, "content", "settings", "SoundsResources.json")))["audioSource"]
    missing = [n for n in listed if n not in EFFECTS and n not in MUSIC]
    if missing:
        sys.exit("no design for: " + ", ".join(missing))
    unknown = [n for n in names if n not in EFFECTS and n not in MUSIC]
    if unknown:
        sys.exit("unknown sound: " + ", ".join(unknown))
    os.makedirs(os.path.join(ROOT, "sounds"), exist_ok=True)
    # Each clip seeds its own randomness, so the order and the number of workers do not matter.
    jobs = min(4, os.cpu_count() or 1)
    if jobs > 1 and len(names) > 1:
        with concurrent.futures.ProcessPoolExecutor(jobs) as pool:
            list(pool.map(write_clip, names))
    else:
        for name in names:
            write_clip(name)


def write_clip(name):
    write_wav(os.path.join(ROOT, "sounds", name + ".wav"), make(name))


if __name__ == "__main__":
    main(sys.argv[1:])
