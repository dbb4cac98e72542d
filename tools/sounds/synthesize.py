#!/usr/bin/env python3
"""Synthesises every sound of the game from oscillators and noise, and writes them as Ogg Vorbis into
assets/sounds with their catalog. Nothing is sampled or downloaded: each sound is a few lines below.

Usage: tools/sounds/synthesize.py [--out assets/sounds] [--only NAME ...]
Needs oggenc (Debian's vorbis-tools). The output is the same on every run (fixed seeds and serials)."""

import argparse
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

RATE = 22050
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(target, source, at_seconds=0.0, gain=1.0):
    start = int(at_seconds * RATE)
    if len(target) < start + len(source):
        target.extend([0.0] * (start + len(source) - len(target)))
    for i, value in enumerate(source):
        target[start + i] += value * gain
    return target


def envelope(n, attack, decay_rate, hold=0.0):
    """Linear attack, optional hold, then an exponential decay (decay_rate per second)."""
    a = max(1, int(attack * RATE))
    h = int(hold * RATE)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + h:
            out.append(1.0)
        else:
            out.append(math.exp(-decay_rate * (i - a - h) / RATE))
    return out


def tone(freq, seconds, shape="sine", attack=0.005, decay=6.0, hold=0.0, sweep=0.0, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, hold)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + sweep * t / seconds) * (1.0 + vibrato * math.sin(TAU * 5.0 * t))
        phase += TAU * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        else:  # saw
            v = ((phase / TAU) % 1.0) * 2.0 - 1.0
        out.append(v * env[i])
    return out


def noise(seconds, rng, attack=0.002, decay=8.0, lowpass=0.2, hold=0.0):
    """White noise through a one-pole low-pass (0 < lowpass <= 1: the filter's coefficient)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, hold)
    out = []
    y = 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1.0, 1.0) - y)
        out.append(y * env[i])
    return out


def normalise(samples, peak=0.8):
    top = max((abs(v) for v in samples), default=0.0)
    if top <= 0.0:
        return samples
    return [v * peak / top for v in samples]


def note(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


# --- effects ---------------------------------------------------------------------------------------------

def cannon(rng):
    body = tone(55.0, 0.9, "sine", attack=0.002, decay=5.0, sweep=-0.4)
    crack = noise(0.9, rng, decay=7.0, lowpass=0.35)
    rumble = noise(0.9, rng, decay=3.5, lowpass=0.04)
    return mix_into(mix_into(body, crack, gain=0.9), rumble, gain=1.4)


def flamethrower(rng):
    roar = noise(1.2, rng, attack=0.08, decay=2.5, lowpass=0.12, hold=0.6)
    hiss = noise(1.2, rng, attack=0.05, decay=3.0, lowpass=0.6, hold=0.5)
    return mix_into(roar, hiss, gain=0.3)


def target_hit(rng):
    crack = noise(0.35, rng, decay=18.0, lowpass=0.5)
    knock = tone(180.0, 0.35, "triangle", decay=14.0, sweep=-0.3)
    return mix_into(crack, knock, gain=0.8)


def water_hit(rng):
    splash = noise(0.7, rng, attack=0.02, decay=6.0, lowpass=0.25)
    plop = tone(320.0, 0.2, "sine", decay=20.0, sweep=-0.6)
    return mix_into(splash, plop, gain=0.5)


def vessel_bump(rng):
    thud = tone(85.0, 0.4, "sine", decay=10.0, sweep=-0.3)
    creak = noise(0.4, rng, decay=9.0, lowpass=0.08)
    return mix_into(thud, creak, gain=0.8)


def sinking(rng):
    out = noise(2.4, rng, attack=0.1, decay=1.2, lowpass=0.03)
    for k in range(14):
        at = 0.1 + k * 0.15 + rng.uniform(0.0, 0.08)
        mix_into(out, tone(rng.uniform(180.0, 420.0), 0.12, "sine", decay=25.0, sweep=0.8), at, 0.35)
    return mix_into(out, tone(70.0, 2.0, "triangle", attack=0.2, decay=1.5, sweep=-0.5), 0.0, 0.5)


def chime(freqs, spacing, length=0.5, shape="sine", decay=7.0):
    out = []
    for k, f in enumerate(freqs):
        mix_into(out, tone(f, length, shape, decay=decay), k * spacing)
        mix_into(out, tone(f * 2.0, length, "sine", decay=decay * 1.5), k * spacing, 0.25)
    return out


def collect_gold(rng):
    return chime([note(19), note(24)], 0.07, 0.35, decay=10.0)


def collect_star(rng):
    return chime([note(15), note(19), note(22), note(27)], 0.06, 0.5, decay=8.0)


def reward(rng):
    return chime([note(3), note(7), note(10), note(15)], 0.08, 0.6)


def individual_reward(rng):
    return chime([note(10)], 0.0, 0.5)


def fanfare(rng):
    out = []
    for k, (notes, at, length) in enumerate([((3, 7, 10), 0.0, 0.25), ((3, 7, 10), 0.28, 0.25),
                                               ((5, 8, 12), 0.56, 0.25), ((7, 10, 15), 0.84, 0.9)]):
        for n in notes:
            mix_into(out, tone(note(n), length + 0.3, "saw", attack=0.01, decay=3.0, hold=length * 0.6), at, 0.3)
    return out


def button(rng):
    return mix_into(tone(1400.0, 0.05, "sine", attack=0.001, decay=80.0), noise(0.03, rng, decay=120.0, lowpass=0.7),
                    gain=0.3)


def skip_dialogue(rng):
    return tone(900.0, 0.08, "triangle", attack=0.002, decay=40.0, sweep=0.3)


def special_boost(rng):
    rush = noise(0.8, rng, attack=0.15, decay=4.0, lowpass=0.15)
    rise = tone(200.0, 0.8, "saw", attack=0.05, decay=3.0, sweep=2.0)
    return mix_into(rush, rise, gain=0.35)


def shockwave(rng):
    boom = tone(45.0, 1.0, "sine", attack=0.005, decay=4.0, sweep=-0.3)
    mix_into(boom, noise(1.0, rng, decay=5.0, lowpass=0.1), gain=1.2)
    return mix_into(boom, tone(2200.0, 0.6, "sine", attack=0.01, decay=8.0, vibrato=0.05), gain=0.15)


def reload(rng):
    out = mix_into([], noise(0.05, rng, decay=90.0, lowpass=0.8))
    mix_into(out, tone(600.0, 0.05, "square", decay=60.0), 0.0, 0.3)
    mix_into(out, noise(0.06, rng, decay=80.0, lowpass=0.6), 0.16)
    return mix_into(out, tone(450.0, 0.06, "square", decay=50.0), 0.16, 0.3)


def insufficient_energy(rng):
    out = tone(220.0, 0.14, "square", attack=0.005, decay=8.0, hold=0.08)
    return mix_into(out, tone(165.0, 0.2, "square", attack=0.005, decay=8.0, hold=0.1), 0.17)


def fully_charged(rng):
    return chime([note(12), note(16), note(19), note(24)], 0.05, 0.45, shape="triangle", decay=6.0)


# --- soundtracks and the sea -----------------------------------------------------------------------------

def soundtrack(root, progression, melody, tempo, seed_shape="triangle"):
    """Four bars per chord of `progression` (semitones over `root`), a bass, a pad and a plucked melody."""
    beat = 60.0 / tempo
    out = []
    t = 0.0
    for chord in progression:
        base = root + chord
        for b in range(4):
            mix_into(out, tone(note(base - 24), beat * 0.95, "sine", attack=0.01, decay=2.0), t + b * beat, 0.5)
        for interval in (0, 4, 7):
            mix_into(out, tone(note(base + interval - 12), beat * 4.0, "triangle", attack=0.3, decay=0.6,
                               hold=beat * 2.0), t, 0.12)
        t += beat * 4.0
    step = beat / 2.0
    for k, degree in enumerate(melody * (len(progression) * 8 // len(melody))):
        if degree is not None:
            mix_into(out, tone(note(root + degree), step * 1.5, seed_shape, attack=0.005, decay=6.0), k * step, 0.22)
    # The loop point: the tail that spills over the end wraps to the start, so the loop has no click.
    length = int(t * RATE)
    for i in range(length, len(out)):
        out[i - length] += out[i]
    return out[:length]


def sea(rng):
    seconds = 10.0
    n = int(seconds * RATE)
    low = noise(seconds, rng, attack=0.0, decay=0.0, lowpass=0.02)
    high = noise(seconds, rng, attack=0.0, decay=0.0, lowpass=0.3)
    out = []
    for i in range(n):
        t = i / RATE
        swell = 0.55 + 0.45 * math.sin(TAU * t / 5.0) ** 2  # two waves per loop, so it wraps smoothly
        out.append(low[i] * swell + high[i] * 0.15 * swell ** 3)
    return out


SOUNDS = {
    # The effects the game names (key "{name}Audio").
    "GenericButtonSfx": button,
    "SkipDialogueSfx": skip_dialogue,
    "CannonTriggerSfx": cannon,
    "TargetHitSfx": target_hit,
    "WaterHitSfx": water_hit,
    "VessleBumpSfx": vessel_bump,
    "CollectGoldSfx": collect_gold,
    "RewardSfx": reward,
    "SpecialBoostSfx": special_boost,
    "SpecialAreaOfEffectShockSfx": shockwave,
    "ReloadSfx": reload,
    "InsufficientEnergySfx": insufficient_energy,
    "SpecialFullyChargedSfx": fully_charged,
    "RewardFanfareSfx": fanfare,
    "IndividualRewardSfx": individual_reward,
    # Effects placed in content.
    "FlamethrowerSfx": flamethrower,
    "CollectStarSfx": collect_star,
    "ShipSinkingSfx": sinking,
    # Music and the sea.
    "WorldSoundtrack": lambda rng: soundtrack(-9, [0, 5, 7, 0], [12, None, 16, 19, 16, None, 14, 12], 112),
    "LandJorosRestSoundtrack": lambda rng: soundtrack(-7, [0, 9, 5, 7], [7, 9, 12, None, 9, 7, 4, None], 100),
    "LandFireLandsSoundtrack": lambda rng: soundtrack(-10, [0, 1, 0, 10], [12, 13, 12, 10, 7, None, 8, 7], 126,
                                                      "square"),
    "LandFrostReachSoundtrack": lambda rng: soundtrack(-5, [0, 8, 3, 10], [15, None, 12, 10, None, 7, 8, None], 84,
                                                       "sine"),
    "MenuSoundtrack": lambda rng: soundtrack(-9, [0, 7, 9, 5], [4, 7, 12, 7, 4, None, 2, None], 92),
    "SeaAmbiance": sea,
}


# A square wave is as loud as its peak: these play quieter so they sit with the rest.
PEAKS = {"InsufficientEnergySfx": 0.35}


def write_wave(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--out", default=os.path.join(repo, "assets", "sounds"))
    parser.add_argument("--only", nargs="*", default=None, help="names to make again (default: all)")
    args = parser.parse_args()
    if shutil.which("oggenc") is None:
        sys.exit("synthesize: oggenc is missing (install vorbis-tools; scripts/setup does)")
    os.makedirs(args.out, exist_ok=True)
    names = list(SOUNDS) if not args.only else args.only
    for name in names:
        if name not in SOUNDS:
            sys.exit(f"synthesize: no sound named {name!r}")
    with tempfile.TemporaryDirectory() as work:
        for index, name in enumerate(names, 1):
            print(f"[{index}/{len(names)}] {name}", flush=True)
            rng = random.Random(zlib.crc32(name.encode()))
            samples = normalise(SOUNDS[name](rng), PEAKS.get(name, 0.8))
            wav = os.path.join(work, name + ".wav")
            write_wave(wav, samples)
            target = os.path.join(args.out, name + "Audio.ogg")
            subprocess.run(["oggenc", "--quiet", "-q", "3", "-s", str(zlib.crc32(name.encode()) & 0x7FFFFFFF),
                            "--discard-comments", "-o", target, wav], check=True)
    catalog = {"assets": [{"key": name + "Audio", "path": name + "Audio.ogg", "type": "Audio", "labels": ["Audio"]}
                          for name in SOUNDS]}
    with open(os.path.join(args.out, "catalog.json"), "w") as out:
        json.dump(catalog, out, indent=2)
        out.write("\n")
    print(f"synthesize: {len(names)} sounds in {args.out}")


if __name__ == "__main__":
    main()
