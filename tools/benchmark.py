#!/usr/bin/env python3
"""Measures speed and memory: the rules alone, the start on damaged saves, then a real window under Xvfb beside a bare
SDL one.

Run ./test.sh first, which builds what this needs. Figures mean most on a machine with nothing else to do.
"""

import contextlib
import mmap
import os
import statistics
import struct
import subprocess
import tempfile
import time
from pathlib import Path

BUILD = Path(__file__).resolve().parent.parent / "build" / "release"
SCREEN = (1600, 960)
LAUNCHES = 7


@contextlib.contextmanager
def display(folder):
    """Starts an X server, and yields a function that tells whether the middle of its screen is lit."""
    command = ["Xvfb", "-displayfd", "1", "-br", "-nocursor", "-noreset", "-fbdir", folder]
    with subprocess.Popen([*command, "-screen", "0", "%dx%dx24" % SCREEN], stdout=subprocess.PIPE) as server:
        try:
            os.environ["DISPLAY"] = ":" + server.stdout.readline().decode().strip()
            with open(Path(folder) / "Xvfb_screen0", "rb") as file:
                dump = mmap.mmap(file.fileno(), 0, prot=mmap.PROT_READ)
            # An XWD file: a header, a colour table, then the rows.
            header = struct.unpack(">20I", dump[:80])
            middle = header[0] + 12 * header[19] + header[12] * (SCREEN[1] // 2) + 4 * (SCREEN[0] // 2)
            yield lambda: any(dump[middle:middle + 3])
        finally:
            server.terminate()


def peak_memory(process):
    status = Path(f"/proc/{process.pid}/status").read_text()
    return int(status.split("VmHWM:")[1].split()[0]) / 1024


def launch(command, lit):
    """Seconds to the first picture, and the peak MiB two seconds later, by when the game is at its menu."""
    while lit():
        time.sleep(0.01)
    start = time.perf_counter()
    with subprocess.Popen(command) as process:
        while not lit():
            if process.poll() is not None:
                raise SystemExit(f"{command[0]} ended without showing anything")
            time.sleep(0.001)
        seconds = time.perf_counter() - start
        time.sleep(2)
        memory = peak_memory(process)
        process.terminate()
    return seconds, memory


def main():
    subprocess.run([BUILD / "cometide-bench"], check=True)
    subprocess.run([BUILD / "cometide-start-bench"], check=True)

    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    with tempfile.TemporaryDirectory() as folder, display(folder) as lit:
        programs = {"bare window": [BUILD / "cometide-bare-window"], "game": [BUILD / "cometide", "--data-dir", folder]}
        for name, command in programs.items():
            seconds, memory = map(statistics.median, zip(*(launch(command, lit) for _ in range(LAUNCHES))))
            print(f"{name}: first picture after {seconds:.3f} s, peak {memory:.1f} MiB", flush=True)

        for scene, scale in (("tour", 1), ("tour", 2), ("crowded", 1), ("crowded", 2), ("battles", 1)):
            print(f"{800 * scale} by {480 * scale}, ", end="", flush=True)
            subprocess.run([BUILD / "cometide-window-bench", scene, "--scale", str(scale)], check=True)


if __name__ == "__main__":
    main()
