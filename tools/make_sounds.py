#!/usr/bin/env python3
"""Synthesizes the game's sound effects and music into content/audio/. Every run writes the same files."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUTPUT = Path(__file__).resolve().parent.parent / "content" / "audio"
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# A timbre is a list of partials: (multiple of the pitch, level, decay per second).
HARP = [(1, 1.0, 3.0), (2, 0.4, 5.0), (3, 0.16, 8.0), (4, 0.06, 12.0)]
BELL = [(1, 1.0, 4.5), (2, 0.25, 7.0), (4.01, 0.1, 14.0)]
BASS = [(1, 1.0, 2.0), (2, 0.5, 3.0), (3, 0.2, 5.0)]
FLUTE = [(1, 1.0, 0.5), (2, 0.2, 0.8), (3, 0.07, 1.0)]
HORN = [(1, 1.0, 0.8), (2, 0.55, 1.2), (3, 0.3, 1.8), (4, 0.14, 2.5), (5, 0.06, 3.0)]
WOOD = [(1, 1.0, 55.0), (2.7, 0.3, 110.0)]


def pitch(name):
    """The frequency of a note written like "A4" or "Bb3"."""
    semitone = SEMITONES[name[0]] - name.count("b") + 12 * (int(name[-1]) + 1)
    return 440 * 2 ** ((semitone - 69) / 12)


def shaped(seconds, signal, attack=0.003, release=0.03):
    """Samples signal(time), faded in and out so that it does not click."""
    times = (index / RATE for index in range(int(seconds * RATE)))
    return [signal(time) * min(1, time / attack, (seconds - time) / release) for time in times]


def note(name, seconds, timbre, attack=0.004, vibrato=0.0):
    frequency = pitch(name)

    def signal(time):
        phase = math.tau * frequency * (time + vibrato * min(1, 2 * time) * math.sin(math.tau * 5 * time))
        return sum(level * math.exp(-decay * time) * math.sin(phase * multiple) for multiple, level, decay in timbre)

    return shaped(seconds, signal, attack, release=min(0.15, seconds / 3))


def glide(start, end, seconds, decay, attack=0.003):
    """A sine that slides from one frequency to another."""
    slope = math.log(end / start) / seconds

    def signal(time):
        return math.sin(math.tau * start * math.expm1(slope * time) / slope) * math.exp(-decay * time)

    return shaped(seconds, signal, attack)


def noise(seconds, brightness, decay, attack=0.002):
    """Noise, dull at a brightness near 0 and a hiss at 1."""
    source = random.Random(1)
    level = 0.0

    def signal(time):
        nonlocal level
        level += brightness * (2 * source.random() - 1 - level)
        return level * math.exp(-decay * time)

    return shaped(seconds, signal, attack)


class Track:
    """A mix of fixed length. In a loop, what rings past the end sounds on at the start, which hides the seam."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * round(seconds * RATE)
        self.loop = loop

    def add(self, sound, at=0.0, gain=1.0):
        length = len(self.samples)
        for index, sample in enumerate(sound, round(at * RATE)):
            if self.loop or index < length:
                self.samples[index % length] += sample * gain
        return self

    def arpeggio(self, names, step, seconds, timbre, at=0.0, gain=1.0):
        for index, name in enumerate(names.split()):
            self.add(note(name, seconds, timbre), at + index * step, gain)
        return self

    def melody(self, score, beat, timbre, gain=1.0):
        """Plays notes written as "name:beats", one after another."""
        at = 0.0
        for entry in score.split():
            name, beats = entry.split(":")
            seconds = float(beats) * beat
            self.add(note(name, seconds + 0.04, timbre, attack=0.03, vibrato=0.00012), at, gain)
            at += seconds
        return self

    def echo(self, delay, gain):
        dry = list(self.samples)
        for repeat in (1, 2, 3):
            self.add(dry, delay * repeat, gain**repeat)
        return self

    def save(self, path, peak):
        samples = self.samples
        if not self.loop:
            fade = 0.02 * RATE
            samples = [sample * min(1, (len(samples) - 1 - index) / fade) for index, sample in enumerate(samples)]
        scale = 32767 * peak / max(map(abs, samples))
        with wave.open(str(path), "wb") as file:
            file.setnchannels(1)
            file.setsampwidth(2)
            file.setframerate(RATE)
            file.writeframes(struct.pack(f"<{len(samples)}h", *(round(sample * scale) for sample in samples)))


def tap():
    return Track(0.1).add(note("E5", 0.1, WOOD)).add(glide(320, 520, 0.07, 45), gain=0.5)


def hit():
    return Track(0.22).add(glide(260, 70, 0.22, 20)).add(noise(0.15, 0.35, 32), gain=1.4)


def critical():
    track = Track(0.5).add(glide(300, 50, 0.4, 10)).add(noise(0.3, 0.5, 16), gain=1.2)
    return track.arpeggio("E6 B6", 0.04, 0.4, BELL, gain=0.22)


def shoot():
    return Track(0.26).add(glide(760, 280, 0.14, 26), gain=0.6).add(noise(0.26, 0.45, 13, attack=0.07), gain=1.5)


def spell():
    track = Track(0.8).add(glide(260, 1040, 0.45, 3, attack=0.12), gain=0.6).add(noise(0.5, 0.2, 5, attack=0.2))
    return track.arpeggio("A5 C6 E6 A6", 0.06, 0.3, BELL, at=0.16, gain=0.3).echo(0.08, 0.3)


def heal():
    return Track(1.1).arpeggio("F5 A5 C6 E6 G6", 0.08, 0.6, BELL).echo(0.13, 0.3)


def buff():
    track = Track(0.7).add(glide(196, 392, 0.35, 4, attack=0.08), gain=0.7)
    return track.arpeggio("G4 D5 G5", 0.09, 0.45, HARP).echo(0.1, 0.2)


def reward():
    return Track(0.9).arpeggio("G5 C6 E6 C6 G6", 0.06, 0.55, BELL).echo(0.11, 0.25)


def level_up():
    track = Track(1.4).arpeggio("C4 E4 G4 C5 E5 G5", 0.065, 0.5, HARP)
    return track.arpeggio("C6 E6 G6", 0.02, 0.85, BELL, at=0.42, gain=0.6).echo(0.14, 0.25)


def victory():
    track = Track(2.8).melody("G4:0.5 C5:0.5 E5:0.5 D5:1 F5:0.5 A5:1 G5:4", 0.27, HORN)
    for at, chord in ((0, "C3 G3 E4"), (0.405, "F3 A3 D4"), (1.08, "C3 G3 E4 C5")):
        track.arpeggio(chord, 0.025, 1.2, HARP, at, 0.45)
    return track.arpeggio("C6 E6 G6 C7", 0.09, 0.8, BELL, at=1.2, gain=0.25).echo(0.17, 0.25)


def defeat():
    track = Track(3.0).melody("E5:1 D5:1 B4:1 A4:3", 0.38, FLUTE)
    track.arpeggio("D3 A3 F4", 0.08, 1.1, HARP, 0, 0.5)
    return track.arpeggio("A2 E3 C4", 0.1, 1.5, HARP, 1.14, 0.6).echo(0.2, 0.25)


def home_music():
    """A slow waltz for harp and flute."""
    beat = 0.56
    chords = ["F2 F3 A3 C4", "C3 E3 G3 C4", "D3 F3 A3 D4", "Bb2 F3 Bb3 D4", "F2 F3 A3 C4", "C3 E3 G3 C4",
              "Bb2 F3 Bb3 D4", "A2 E3 A3 C4", "D3 F3 A3 D4", "G2 G3 Bb3 D4", "Bb2 F3 Bb3 D4", "C3 E3 G3 C4"]
    tune = """A4:1 C5:1 F5:1      E5:1.5 D5:0.5 C5:1   D5:1 F5:1 A5:1        F5:3
              A5:1.5 G5:0.5 F5:1  G5:1 E5:1 C5:1       D5:1.5 F5:0.5 D5:1    C5:3
              A4:1 D5:1 F5:1      G5:1.5 F5:0.5 D5:1   F5:1 D5:1 Bb4:1       G4:3"""
    track = Track(len(chords) * 3 * beat, loop=True).melody(tune, beat, FLUTE, 0.42)
    for bar, chord in enumerate(chords):
        root, low, middle, high = chord.split()
        at = bar * 3 * beat
        track.add(note(root, 3 * beat, BASS, attack=0.02), at, 0.4)
        track.arpeggio(f"{low} {middle} {high} {middle} {high} {middle}", beat / 2, 1.2, HARP, at, 0.24)
    return track.echo(0.75 * beat, 0.22)


def battle_music():
    """A brisk march for horn, harp and hand drums."""
    beat = 0.44
    d_minor, b_flat, c_major = "D2 D4 F4 A4", "Bb2 D4 F4 Bb4", "C3 C4 E4 G4"
    f_major, g_minor, a_major = "F2 C4 F4 A4", "G2 D4 G4 Bb4", "A2 Db4 E4 A4"
    chords = [d_minor, d_minor, b_flat, c_major, d_minor, f_major, g_minor, a_major, b_flat, c_major, g_minor, a_major]
    tune = """D5:1.5 A4:0.5 D5:1 E5:1   F5:1.5 E5:0.5 D5:2       F5:1 D5:0.5 F5:0.5 Bb5:1 A5:1   G5:2 E5:2
              D5:1.5 A4:0.5 D5:1 F5:1   A5:1.5 G5:0.5 F5:2       G5:1 F5:0.5 E5:0.5 D5:1 G5:1    E5:4
              F5:1.5 D5:0.5 Bb4:1 F5:1  G5:1.5 E5:0.5 C5:1 G5:1  Bb5:1 A5:1 G5:1 D5:1            E5:2 Db5:1 A4:1"""
    drum, brush, shaker = glide(150, 55, 0.2, 18), noise(0.14, 0.4, 28), noise(0.05, 0.9, 70)
    track = Track(len(chords) * 4 * beat, loop=True).melody(tune, beat, HORN, 0.32)
    for bar, chord in enumerate(chords):
        root, low, middle, high = chord.split()
        track.arpeggio(f"{low} {high} {middle} {high} " * 2, beat / 2, 0.35, HARP, bar * 4 * beat, 0.17)
        bass = note(root, 0.9 * beat, BASS)
        for sound, gain, beats in ((bass, 0.36, (0, 1.5, 2, 3)), (drum, 0.45, (0, 2, 2.5)), (brush, 0.36, (1, 3)),
                                   (shaker, 0.07, (0.5, 1.5, 2.5, 3.5))):
            for offset in beats:
                track.add(sound, (bar * 4 + offset) * beat, gain)
    return track.echo(0.5 * beat, 0.14)


# Each sound's peak as a share of full scale, low enough for several to play over the music.
PEAKS = {
    tap: 0.25, hit: 0.42, critical: 0.5, shoot: 0.3, spell: 0.32, heal: 0.3, buff: 0.3,
    reward: 0.34, level_up: 0.4, victory: 0.45, defeat: 0.34, home_music: 0.26, battle_music: 0.3,
}


def main():
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for compose, peak in PEAKS.items():
        compose().save(OUTPUT / f"{compose.__name__}.wav", peak)


if __name__ == "__main__":
    main()
