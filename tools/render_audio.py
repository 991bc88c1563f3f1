#!/usr/bin/python3
"""Renders the text sources in assets/audio/ to assets/audio/ogg/.

    tools/render_audio.py                      every sound
    tools/render_audio.py snd_dawn snd_pause   only these

It also writes each sound's length to src/state/sounds.def. The same sources give the same files.
Debian packages: abcmidi fluidsynth fluid-soundfont-gm sox vorbis-tools python3-numpy

Loudness is stated as the player hears it, so that sounds compare directly: "loudness -15 at gain
0.5" makes a file of -9 LUFS, because the game plays it 6 dB down. Music is measured over its whole
length, an effect over its loudest 200 ms.

A track, music/<name>.abc, has one tempo and one metre, and two comment lines for this script:

    % loop 48 bars
    % loudness -20 at gain 1

An effect, effects/<name>.sfx, is a recipe with one statement a line and comments after a #:

    length SECONDS               the mix fades out to end here
    loudness LUFS at gain GAIN
    layer START LEVEL PAN ATTACK FALL SOX...
                                 a mono sound made by a chain of sox effects
        START                    in seconds; several, joined by commas, repeat the layer
        LEVEL                    its peak in dB, relative to the other layers
        PAN                      -1 (left) to 1 (right)
        ATTACK                   seconds it takes to swell
        FALL                     dB by which it then dies away over the rest of its length
    phrase START LEVEL           the notes in effects/<name>.abc
    mix SOX...                   sox effects for the sum of the layers

Sox makes a falling exponential sweep (440/220) properly only for a sine; give the other waves a
linear one (440:220).
"""

import argparse
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parent.parent
AUDIO = ROOT / "assets" / "audio"
SOUND_LIST = ROOT / "src" / "state" / "sounds.def"
SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")

RATE = 44100
LIMITER_CEILING_DB = -1.6  # leaves room for the encoder's overshoot
FILE_CEILING_DB = -1.1
EFFECT_WINDOW_SECONDS = 0.2
LONGEST_TAIL_SECONDS = 5
VORBIS_QUALITY = 5
HALL = {"room-size": 0.75, "damp": 0.35, "width": 0.9, "level": 0.7}
# The filter of ITU-R BS.1770, which weighs frequencies roughly as the ear does.
K_WEIGHTING = ["highpass", "38", "0.5q", "treble", "4", "1500", "0.707q"]

SOUND_LIST_HEADER = """\
// Every sound of the game: SOUND(name, length in seconds). The file is assets/audio/ogg/<name>.ogg.
// tools/render_audio.py keeps the lengths up to date.
"""

# Sound is held as arrays of shape (frames, channels), with full scale at 1.


class RenderError(Exception):
    """A fault in a source, or a tool that failed."""


def run(*command, stdin=b""):
    """Runs a tool and returns its standard output."""
    try:
        result = subprocess.run([str(word) for word in command], input=stdin, capture_output=True)
    except FileNotFoundError:
        raise RenderError(f"{command[0]} is not installed") from None
    if result.returncode != 0:
        raise RenderError(f"{command[0]}: {result.stderr.decode().strip()}")
    return result.stdout


def frames(seconds):
    return round(seconds * RATE)


def amplitude(decibels):
    return 10 ** (decibels / 20)


def peak(sound):
    return np.abs(sound).max()


def with_peak(sound, decibels):
    if peak(sound) == 0:
        raise RenderError("a layer is silent")
    return sound * amplitude(decibels) / peak(sound)


def swell(count):
    """A smooth rise from 0 to 1, as a column."""
    return np.sin(np.linspace(0, np.pi / 2, count))[:, None] ** 2


def fade(sound, in_seconds, out_seconds):
    faded = sound.copy()
    rise, fall = frames(in_seconds), frames(out_seconds)
    faded[:rise] *= swell(rise)
    faded[len(faded) - fall :] *= swell(fall)[::-1]
    return faded


def audible_frames(sound):
    return np.flatnonzero(np.abs(sound).max(axis=1) > peak(sound) * amplitude(-50))


def raw_format(channels):
    return ["-t", "f32", "-r", RATE, "-c", channels]


def from_raw(data, channels):
    return np.frombuffer(data, np.float32).reshape(-1, channels).astype(np.float64)


def sox_generate(effects):
    return from_raw(run("sox", "-R", "-r", RATE, "-n", *raw_format(1), "-", *effects), 1)


def sox_process(sound, effects):
    """Passes a sound through sox, turned down on the way because sox clips at full scale."""
    scale = amplitude(-18) / peak(sound)
    channels = sound.shape[1]
    pipe = [*raw_format(channels), "-"]
    data = run("sox", "-R", *pipe, *pipe, *effects, stdin=(sound * scale).astype("f4").tobytes())
    return from_raw(data, channels) / scale


def decode(path):
    return from_raw(run("sox", path, *raw_format(2), "-"), 2)


def play_midi(path):
    """Plays a MIDI file on the General MIDI soundfont, until its reverb has died away."""
    if not SOUNDFONT.exists():
        raise RenderError(f"{SOUNDFONT} is missing")
    output = path.with_suffix(".raw")
    hall = [f"-osynth.reverb.{key}={value}" for key, value in HALL.items()]
    options = ["-niq", "-r", RATE, "-C", 0, *hall, "-T", "raw", "-O", "float"]
    run("fluidsynth", *options, "-F", output, SOUNDFONT, path)
    return from_raw(output.read_bytes(), 2)


def play_abc(path):
    """Plays an ABC file. Any complaint, such as a bar of the wrong length, is an error."""
    with tempfile.TemporaryDirectory() as scratch:
        midi = Path(scratch) / "tune.mid"
        log = run("abc2midi", path, "-o", midi).decode()
        complaints = re.findall(r"^(?:Warning|Error).*", log, re.MULTILINE)
        if complaints:
            raise RenderError("\n".join(complaints))
        return play_midi(midi)


def loudness(sound, window_seconds=None):
    """LUFS (without gating) of the whole sound, or of its loudest window."""
    power = (sox_process(sound, K_WEIGHTING) ** 2).sum(axis=1)
    window = frames(window_seconds) if window_seconds else len(power)
    energy = np.cumsum(np.pad(power, (1, window)))
    return 10 * np.log10((energy[window:] - energy[:-window]).max() / window) - 0.691


def limit(sound, looped):
    """Ducks the sound smoothly around every peak above the ceiling."""
    reach = frames(0.006)
    ceiling = amplitude(LIMITER_CEILING_DB)
    allowed = ceiling / np.maximum(np.abs(sound).max(axis=1), ceiling)
    allowed = np.pad(allowed, 2 * reach, mode="wrap" if looped else "edge")
    held = np.lib.stride_tricks.sliding_window_view(allowed, 2 * reach + 1).min(axis=1)
    kernel = np.hanning(2 * reach + 1)
    return sound * np.convolve(held, kernel / kernel.sum(), mode="valid")[:, None]


def set_loudness(sound, heard_lufs, play_gain, looped):
    window = None if looped else EFFECT_WINDOW_SECONDS
    return limit(sound * amplitude(heard_lufs - loudness(sound, window)) / play_gain, looped)


def find_line(text, pattern, example):
    """The groups of the line that matches the pattern."""
    match = re.search(f"^{pattern}", text, re.MULTILINE)
    if not match:
        raise RenderError(f'needs a line like "{example}"')
    return match.groups()


def find_loudness(text):
    words = find_line(text, r"(?:% )?loudness (\S+) at gain (\S+)", "loudness -20 at gain 1")
    return [float(word) for word in words]


def loop_frames(abc):
    (bars,) = find_line(abc, r"% loop (\d+) bars", "% loop 48 bars")
    (metre,) = find_line(abc, r"M:(\d+/\d+)", "M:3/4")
    beat, per_minute = find_line(abc, r"Q:(\d+/\d+)=(\d+)", "Q:1/4=100")
    return frames(int(bars) * Fraction(metre) / Fraction(beat) * 60 / int(per_minute))


def render_track(path):
    """One turn of the loop, with all that rings on past its end folded over its start."""
    abc = path.read_text()
    length = loop_frames(abc)
    played = sox_process(play_abc(path), ["highpass", "35"])
    if not length < audible_frames(played)[-1] < length + frames(LONGEST_TAIL_SECONDS):
        raise RenderError('the "% loop" line does not match the notes')
    loop, tail = played[:length], fade(played[length:], 0, 0.2)
    loop[: len(tail)] += tail
    return set_loudness(loop, *find_loudness(abc), looped=True)


def render_layer(level, pan, attack, fall, effects):
    sound = sox_generate(effects)
    decay = len(sound) - frames(attack)
    if decay <= 0:
        raise RenderError("a layer is shorter than its attack")
    sound[-decay:] *= amplitude(np.linspace(0, -fall, decay))[:, None]
    sound = with_peak(fade(sound, attack, decay / RATE / 4), level)
    angle = (pan + 1) * np.pi / 4
    return sound * np.sqrt(2) * [np.cos(angle), np.sin(angle)]


def add_at(mix, start_seconds, sound):
    room = mix[frames(start_seconds) :]
    room[: len(sound)] += sound[: len(room)]


def render_effect(path):
    recipe = re.sub(r"#.*", "", path.read_text())
    seconds = float(*find_line(recipe, r"length (\S+)", "length 0.5"))
    mix = np.zeros((frames(seconds), 2))
    for line in recipe.splitlines():
        match line.split():
            case ["layer", starts, level, pan, attack, fall, *effects]:
                layer = render_layer(*map(float, (level, pan, attack, fall)), effects)
                for start in starts.split(","):
                    add_at(mix, float(start), layer)
            case ["phrase", start, level]:
                phrase = play_abc(path.with_suffix(".abc"))
                phrase = phrase[audible_frames(phrase)[0] :]
                add_at(mix, float(start), with_peak(phrase, float(level)))
            case ["mix", *effects]:
                mix = sox_process(mix, effects)[: len(mix)]
            case [] | ["length", _] | ["loudness", *_]:
                pass
            case _:
                raise RenderError(f'cannot read "{line.strip()}"')
    mix = fade(sox_process(mix, ["highpass", "30"]), 0.001, seconds / 4)
    return set_loudness(mix, *find_loudness(recipe), looped=False)


def encode(sound, path):
    """Writes the Ogg file, more quietly if the encoder's overshoot would pass the ceiling."""
    options = ["--quiet", "--raw", "--raw-rate", RATE, "--serial", 1, "-q", VORBIS_QUALITY]
    while True:
        samples = np.round(sound * 32767).astype("<i2")
        run("oggenc", *options, "-o", path, "-", stdin=samples.tobytes())
        excess = peak(decode(path)) / amplitude(FILE_CEILING_DB)
        if excess <= 1:
            return
        sound = sound / excess * amplitude(-0.1)


def ogg_path(name):
    return AUDIO / "ogg" / f"{name}.ogg"


def render(source):
    """Renders one source and returns a line of figures about it."""
    try:
        sound = render_track(source) if source.suffix == ".abc" else render_effect(source)
        encode(sound, ogg_path(source.stem))
    except (RenderError, ValueError) as error:
        raise RenderError(f"{source.relative_to(ROOT)}: {error}") from None
    peak_db = 20 * np.log10(peak(decode(ogg_path(source.stem))))
    return f"{source.stem:24}{len(sound) / RATE:6.2f} s   peak {peak_db:5.1f} dBFS"


def write_sound_list(names):
    """Lists the sounds that have been rendered, with the lengths of their files."""
    text = SOUND_LIST_HEADER
    for name in names:
        if ogg_path(name).exists():
            text += f"SOUND({name}, {float(run('soxi', '-D', ogg_path(name))):.2f})\n"
    if not SOUND_LIST.exists() or SOUND_LIST.read_text() != text:
        SOUND_LIST.write_text(text)


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("names", nargs="*", help="the sounds to render (default: all)")
    paths = sorted(AUDIO.glob("music/*.abc")) + sorted(AUDIO.glob("effects/*.sfx"))
    sources = {path.stem: path for path in paths}
    names = parser.parse_args().names or list(sources)
    if unknown := [name for name in names if name not in sources]:
        parser.error(f"no source for {', '.join(unknown)}")

    (AUDIO / "ogg").mkdir(exist_ok=True)
    try:
        with ThreadPoolExecutor(max_workers=4) as pool:
            for figures in pool.map(render, [sources[name] for name in names]):
                print(figures)
        write_sound_list(sources)
    except RenderError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
