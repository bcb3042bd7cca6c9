# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the three background pieces as MIDI and renders them to MP3.

  古典 (classical)  the Minuet in G major from the 1725 Notebook for Anna Magdalena Bach
                    (Christian Petzold; public domain), piano, each half played twice
  流行 (pop)        "方格纸上的晴天", our own song: C G Am F, drums, bass, piano and strings
  欢快 (cheerful)   "小数点跳舞", our own polka-like tune in G major: xylophone, oom-pah bass, claps

Each tune is written here as notes ("G4:1" is G in the fourth octave for one beat, "r:1" a
rest). The MIDI goes through FluidSynth with the General MIDI sound font TimGM6mb and then
through ffmpeg (the silent tail cut, the peak set to -2 dB) and LAME (-V 4), giving music/classical.mp3, pop.mp3 and cheerful.mp3.

The pages music/古典.htm, 流行.htm and 欢快.htm that play them in a loop are written here too.

Usage: music.py CONTENT_DIR [--midi-only]   (--midi-only checks the tunes and writes the pages)
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import mido

TICKS = 480
NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"


def pitch(name):
    """'F#4' -> 66 (middle C is C4 = 60)."""
    n = NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + n


def notes(text, start=0.0):
    """'G4:1 r:.5 C5:.5' -> [(start beat, beats, midi pitch or None)]."""
    out, t = [], start
    for item in text.split():
        name, beats = item.split(":")
        beats = float(beats)
        out.append((t, beats, None if name == "r" else pitch(name)))
        t += beats
    return out


class Song:
    def __init__(self, bpm, beats_per_bar):
        self.bpm, self.bar = bpm, beats_per_bar
        self.events = []  # (tick, order, message); note-offs sort before note-ons at one tick
        self.programs = {}

    def instrument(self, channel, program, volume=100, pan=64, reverb=40):
        self.programs[channel] = program
        for msg in (mido.Message("program_change", channel=channel, program=program),
                    mido.Message("control_change", channel=channel, control=7, value=volume),
                    mido.Message("control_change", channel=channel, control=10, value=pan),
                    mido.Message("control_change", channel=channel, control=91, value=reverb)):
            self.events.append((0, 0, msg))

    def note(self, channel, beat, beats, key, velocity=80, gate=0.92):
        if key is None:
            return
        on = round(beat * TICKS)
        off = on + max(1, round(beats * gate * TICKS))
        self.events.append((on, 2, mido.Message("note_on", channel=channel, note=key, velocity=velocity)))
        self.events.append((off, 1, mido.Message("note_off", channel=channel, note=key, velocity=0)))

    def line(self, channel, text, start_bar=0, velocity=80, gate=0.92, shift=0, bars=None):
        items = notes(text, start_bar * self.bar)
        if bars is not None:
            total = sum(beats for _, beats, _ in items)
            if abs(total - bars * self.bar) > 1e-9:
                raise ValueError("a line of %g beats where %d bars need %g" % (total, bars, bars * self.bar))
        for beat, beats, key in items:
            self.note(channel, beat, beats, None if key is None else key + shift, velocity, gate)

    def chord(self, channel, beat, beats, keys, velocity=60, gate=0.9):
        for k in keys:
            self.note(channel, beat, beats, k, velocity, gate)

    def midi(self, path):
        mid = mido.MidiFile(ticks_per_beat=TICKS)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        now = 0
        for tick, _, msg in sorted(self.events, key=lambda e: (e[0], e[1])):
            track.append(msg.copy(time=tick - now))
            now = tick
        # A short breath of silence at the end, so the loop does not stumble into its own start.
        track.append(mido.MetaMessage("end_of_track", time=TICKS // 2))
        mid.save(path)
        return mid.length


CHORDS = {  # close voicings around middle C
    "C": ["C4", "E4", "G4"], "G": ["B3", "D4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["A3", "C4", "F4"],
    "D": ["A3", "D4", "F#4"], "Em": ["B3", "E4", "G4"],
}
ROOTS = {"C": "C3", "G": "G2", "Am": "A2", "F": "F2", "D": "D3", "Em": "E2"}


def chord_keys(name, shift=0):
    return [pitch(n) + shift for n in CHORDS[name]]


# ---------------------------------------------------------------- 古典: Minuet in G

MINUET_A = """
D5:1 G4:.5 A4:.5 B4:.5 C5:.5   D5:1 G4:1 G4:1   E5:1 C5:.5 D5:.5 E5:.5 F#5:.5   G5:1 G4:1 G4:1
C5:1 D5:.5 C5:.5 B4:.5 A4:.5   B4:1 C5:.5 B4:.5 A4:.5 G4:.5   F#4:1 G4:.5 A4:.5 B4:.5 G4:.5   A4:3
D5:1 G4:.5 A4:.5 B4:.5 C5:.5   D5:1 G4:1 G4:1   E5:1 C5:.5 D5:.5 E5:.5 F#5:.5   G5:1 G4:1 G4:1
C5:1 D5:.5 C5:.5 B4:.5 A4:.5   B4:1 C5:.5 B4:.5 A4:.5 G4:.5   A4:1 B4:.5 A4:.5 G4:.5 F#4:.5   G4:3
"""
MINUET_A_BASS = """
G3:2 A3:1   B3:3   C4:3   B3:3   A3:3   G3:3   D4:1 B3:1 G3:1   D4:1 D3:.5 C4:.5 B3:.5 A3:.5
B3:2 A3:1   G3:1 B3:1 G3:1   C4:3   B3:1 C4:.5 B3:.5 A3:.5 G3:.5   A3:2 F#3:1   G3:2 B3:1   C4:1 D4:1 D3:1   G3:2 G2:1
"""
MINUET_B = """
B5:1 G5:.5 A5:.5 B5:.5 G5:.5   A5:1 D5:.5 E5:.5 F#5:.5 D5:.5   G5:1 E5:.5 F#5:.5 G5:.5 D5:.5   C#5:1 B4:.5 C#5:.5 A4:1
A4:.5 B4:.5 C#5:.5 D5:.5 E5:.5 F#5:.5   G5:1 F#5:1 E5:1   F#5:1 A4:1 C#5:1   D5:3
D5:1 G4:.5 F#4:.5 G4:1   E5:1 G4:.5 F#4:.5 G4:1   D5:1 C5:1 B4:1   A4:.5 G4:.5 F#4:.5 G4:.5 A4:1
D4:.5 E4:.5 F#4:.5 G4:.5 A4:.5 B4:.5   C5:1 B4:1 A4:1   B4:.5 D5:.5 G4:1 F#4:1   G4:3
"""
MINUET_B_BASS = """
G3:3   F#3:3   E3:3   A3:2 A2:1   A3:3   B3:1 A3:1 G3:1   A3:3   D4:1 D3:1 C4:1
B3:3   C4:3   B3:1 A3:1 G3:1   D4:2 D3:1   F#3:3   C4:3   D3:3   G3:1 D3:1 G2:1
"""


def classical():
    s = Song(bpm=112, beats_per_bar=3)
    s.instrument(0, 0, volume=110, pan=70)  # acoustic grand piano, right hand
    s.instrument(1, 0, volume=92, pan=54)  # left hand
    bar = 0
    for melody, bass in ((MINUET_A, MINUET_A_BASS), (MINUET_A, MINUET_A_BASS),
                         (MINUET_B, MINUET_B_BASS), (MINUET_B, MINUET_B_BASS)):
        s.line(0, melody, bar, velocity=84, gate=0.85, bars=16)
        s.line(1, bass, bar, velocity=64, gate=0.9, bars=16)
        bar += 16
    return s


# ---------------------------------------------------------------- 流行: 方格纸上的晴天

POP_VERSE = """
E4:.5 G4:.5 G4:1 E4:.5 D4:.5 C4:1      D4:.5 D4:.5 G4:1 B4:1 A4:.5 G4:.5
A4:1 C5:.5 B4:.5 A4:1 E4:1             F4:.5 G4:.5 A4:1 G4:2
E4:.5 G4:.5 C5:1 B4:.5 A4:.5 G4:1      B4:.5 A4:.5 G4:1 D5:1.5 r:.5
C5:.5 B4:.5 A4:1 E5:1 D5:.5 C5:.5      A4:1 G4:1 F4:.5 E4:.5 D4:1
"""
POP_CHORUS = """
A4:.5 C5:.5 F5:1 E5:.5 D5:.5 C5:1      E5:1.5 D5:.5 C5:1 G4:1
D5:.5 D5:.5 D5:1 B4:.5 C5:.5 D5:1      E5:2 r:1 E5:.5 D5:.5
C5:.5 A4:.5 F5:1 E5:.5 D5:.5 C5:1      G5:1.5 E5:.5 C5:1 E5:1
D5:1 C5:.5 B4:.5 D5:1 G4:1             C5:3 r:1
"""
VERSE_CHORDS = ["C", "G", "Am", "F", "C", "G", "Am", "F"]
CHORUS_CHORDS = ["F", "C", "G", "Am", "F", "C", "G", "C"]


def pop():
    s = Song(bpm=100, beats_per_bar=4)
    s.instrument(0, 4, volume=108, pan=64, reverb=50)  # electric piano: the tune
    s.instrument(1, 0, volume=70, pan=44)  # piano chords
    s.instrument(2, 33, volume=100, pan=64, reverb=10)  # finger bass
    s.instrument(3, 48, volume=52, pan=84, reverb=70)  # strings under the chorus
    s.instrument(4, 73, volume=80, pan=74, reverb=60)  # flute doubling the chorus an octave up
    plan = [("intro", ["C", "G"])] + [("verse", VERSE_CHORDS), ("chorus", CHORUS_CHORDS)] * 2
    plan += [("outro", ["F", "C"])]
    bar = 0
    for part, chords in plan:
        if part == "verse":
            s.line(0, POP_VERSE, bar, velocity=90, gate=0.85, bars=8)
        elif part == "chorus":
            s.line(0, POP_CHORUS, bar, velocity=96, gate=0.85, bars=8)
            s.line(4, POP_CHORUS, bar, velocity=60, gate=0.8, shift=12)
        for i, name in enumerate(chords):
            b0 = (bar + i) * 4
            last = part == "outro" and i == len(chords) - 1
            if last:
                s.chord(1, b0, 4, chord_keys(name), velocity=62)
                s.note(2, b0, 4, pitch(ROOTS[name]), 90)
                s.note(9, b0, 1, 49, 90)  # crash
                s.note(9, b0, 1, 36, 100)
                continue
            for beat in (0, 1.5, 2, 3.5):
                s.chord(1, b0 + beat, 0.5 if beat % 1 else 1, chord_keys(name), velocity=58, gate=0.7)
            root = pitch(ROOTS[name])
            for beat, beats, key in ((0, 1.5, root), (1.5, 0.5, root), (2, 1, root + 7), (3, 1, root + 12)):
                s.note(2, b0 + beat, beats, key, 92, gate=0.8)
            if part == "chorus":
                s.chord(3, b0, 4, chord_keys(name, 12), velocity=50, gate=0.98)
            for k in range(8):  # drums: hats on eighths, kick on 1 and 3, snare on 2 and 4
                s.note(9, b0 + k / 2, 0.25, 42, 50 if k % 2 else 70)
            for beat in (0, 2, 2.5):
                s.note(9, b0 + beat, 0.25, 36, 100)
            for beat in (1, 3):
                s.note(9, b0 + beat, 0.25, 38, 88)
            if i == len(chords) - 1 and part != "intro":
                for k, drum in enumerate((50, 48, 45, 41)):  # a tom fill into the next part
                    s.note(9, b0 + 3 + k / 4, 0.25, drum, 80)
            if i == 0:
                s.note(9, b0, 1, 49, 76)
        bar += len(chords)
    return s


# ---------------------------------------------------------------- 欢快: 小数点跳舞

JOLLY_A = """
G4:.5 B4:.5 D5:.5 B4:.5 G4:.5 B4:.5 D5:1       E5:.5 D5:.5 C5:.5 B4:.5 A4:1 r:1
A4:.5 C5:.5 F#5:.5 E5:.5 D5:.5 C5:.5 A4:1      B4:.5 A4:.5 G4:1 D4:1 r:1
G4:.5 B4:.5 D5:.5 G5:.5 F#5:.5 E5:.5 D5:1      E5:.5 G5:.5 E5:.5 C5:.5 A4:1 C5:1
B4:.5 D5:.5 A4:.5 C5:.5 F#4:1 A4:1             G4:1 D5:.5 B4:.5 G4:1 r:1
"""
JOLLY_B = """
E5:1 E5:.5 F#5:.5 G5:1 E5:1                    D5:1 B4:.5 C5:.5 D5:2
C5:.5 C5:.5 B4:.5 A4:.5 F#4:1 A4:1             B4:.5 D5:.5 G5:1 D5:1 r:1
E5:.5 F#5:.5 G5:.5 E5:.5 C5:1 E5:1             D5:.5 C5:.5 B4:.5 A4:.5 G4:1 B4:1
A4:.5 B4:.5 C5:.5 A4:.5 F#4:.5 G4:.5 A4:1      G4:1 B4:.5 D5:.5 G5:1 r:1
"""
JOLLY_A_CHORDS = ["G", "G", "D", "G", "G", "C", "D", "G"]
JOLLY_B_CHORDS = ["C", "G", "D", "G", "C", "G", "D", "G"]
JOLLY_ROOTS = {"G": ("G2", "D3"), "C": ("C3", "G2"), "D": ("D3", "A2")}


def cheerful():
    s = Song(bpm=144, beats_per_bar=4)
    s.instrument(0, 13, volume=112, pan=64, reverb=30)  # xylophone
    s.instrument(1, 72, volume=64, pan=80, reverb=40)  # piccolo an octave up in the B part
    s.instrument(2, 58, volume=96, pan=56, reverb=20)  # tuba
    s.instrument(3, 0, volume=66, pan=72, reverb=30)  # piano after-beats
    bar = 0
    for part in "AABBAB":
        tune, chords = (JOLLY_A, JOLLY_A_CHORDS) if part == "A" else (JOLLY_B, JOLLY_B_CHORDS)
        s.line(0, tune, bar, velocity=100, gate=0.6, bars=8)
        if part == "B":
            s.line(1, tune, bar, velocity=70, gate=0.55, shift=12)
        for i, name in enumerate(chords):
            b0 = (bar + i) * 4
            low, high = JOLLY_ROOTS[name]
            s.note(2, b0, 1, pitch(low), 96, gate=0.5)
            s.note(2, b0 + 2, 1, pitch(high), 88, gate=0.5)
            for beat in (1, 3):
                s.chord(3, b0 + beat, 1, chord_keys(name), velocity=60, gate=0.35)
            for beat in (0, 2):
                s.note(9, b0 + beat, 0.25, 36, 90)
            for beat in (1, 3):
                s.note(9, b0 + beat, 0.25, 39, 70)  # hand clap
            for k in range(8):
                s.note(9, b0 + k / 2, 0.25, 54, 56 if k % 2 else 40)  # tambourine
        bar += len(chords)
    # One last chord so the piece ends on home before it starts again.
    s.chord(3, bar * 4, 2, chord_keys("G"), velocity=70)
    s.note(2, bar * 4, 2, pitch("G2"), 96)
    s.note(0, bar * 4, 1, pitch("G5"), 100)
    s.note(9, bar * 4, 1, 49, 80)
    return s


# file name, maker, page, the page's title and its lines about the piece
PIECES = [
    ("classical", classical, "古典.htm", "古典音乐：G 大调小步舞曲",
     ["选自 1725 年《安娜·玛格达莱娜·巴赫曲集》，作曲：克里斯蒂安·佩措尔德（公有领域作品）。",
      "三拍子，钢琴独奏，上下两段各奏两遍。适合安静地思考和做练习。"], "#f4efe6", "#6b4b2a"),
    ("pop", pop, "流行.htm", "流行音乐：方格纸上的晴天",
     ["Calquor 自己写的歌：C、G、Am、F 四个和弦，电钢琴唱旋律，鼓、贝斯和弦乐伴奏。",
      "适合课间、画图和小组讨论的时候听。"], "#e8f1fb", "#1f4e8c"),
    ("cheerful", cheerful, "欢快.htm", "欢快音乐：小数点跳舞",
     ["Calquor 自己写的波尔卡风格小曲：木琴唱旋律，大号和钢琴“嘭—恰”伴奏，还有拍手和铃鼓。",
      "适合做完一道难题、庆祝答对的时候听。"], "#fdf3dc", "#a0461b"),
]

PAGE = """<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
  body {{ margin: 0; font-family: "WenQuanYi Micro Hei", "AR PL UMing CN", sans-serif;
         background: {bg}; color: #222; }}
  main {{ max-width: 40em; margin: 2em auto; padding: 1em 1.5em; background: #fff;
         border-top: 6px solid {fg}; border-radius: 6px; box-shadow: 0 1px 4px rgba(0,0,0,.15); }}
  h1 {{ font-size: 1.3em; color: {fg}; }}
  audio {{ width: 100%; margin-top: .5em; }}
  p.small {{ font-size: .85em; color: #666; }}
</style>
</head>
<body>
<main>
<h1>♪ {title}</h1>
{lines}
<audio src="{mp3}" autoplay loop controls></audio>
<p class="small">乐曲循环播放；在 Calquor 里按“Music”按钮即可停止。</p>
</main>
</body>
</html>
"""


def write_page(path, title, lines, bg, fg, mp3):
    with open(path, "w", encoding="utf-8") as f:
        f.write(PAGE.format(title=title, bg=bg, fg=fg, mp3=mp3,
                            lines="\n".join("<p>%s</p>" % line for line in lines)))


def render(mid, seconds, wav, mp3):
    """MIDI -> WAV (FluidSynth) -> trimmed, peak-normalised WAV (ffmpeg) -> MP3 (LAME)."""
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.8", "-r", "44100", "-F", wav, SOUNDFONT, mid], check=True)
    probe = subprocess.run(["ffmpeg", "-nostdin", "-i", wav, "-af", "volumedetect", "-f", "null", "-"],
                           check=True, capture_output=True, text=True).stderr
    peak = float(re.search(r"max_volume: (-?[0-9.]+) dB", probe).group(1))
    # FluidSynth renders seconds of silent reverb after the last note: cut them, so the loop
    # comes round on time, and fade the final chord's tail.
    end = seconds + 0.7
    trimmed = wav[:-4] + "-trim.wav"
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav, "-t", "%.3f" % end, "-af",
                    "volume=%.2fdB,afade=t=out:st=%.3f:d=1.2" % (-2.0 - peak, end - 1.2), trimmed], check=True)
    subprocess.run(["lame", "--quiet", "-V", "4", "--tt", os.path.basename(mp3), trimmed, mp3], check=True)


def main(content, midi_only=False):
    out = os.path.join(content, "music")
    os.makedirs(out, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="calquor-music-")
    try:
        for name, make, page, title, lines, bg, fg in PIECES:
            write_page(os.path.join(out, page), title, lines, bg, fg, name + ".mp3")
            mid = os.path.join(tmp, name + ".mid")
            seconds = make().midi(mid)
            print("%s: %.1f s of music" % (name, seconds))
            if seconds < 60:
                raise SystemExit("%s is shorter than a minute" % name)
            if not midi_only:
                render(mid, seconds, os.path.join(tmp, name + ".wav"), os.path.join(out, name + ".mp3"))
                print("wrote", os.path.join(out, name + ".mp3"))
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    main(args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
         "--midi-only" in sys.argv)
