#!/usr/bin/env python3
"""Plays many scripted games of a (sanitized) torvanex with random but valid-looking keys.

Each game has a number S; everything about it (the game's --seed, its keys, its saved files)
follows from S, so a failed game is replayed with --first S --games 1. A game is one to three
runs of the program in a scratch directory of its own, so that a later run can load what an
earlier one saved. A run fails on: a crash or a signal, an exit status other than 0 (the game
ended or handed over; no ORVALE is on the PATH) and 1 (the keys ran out), status 1 with keys
left unread, any sanitizer report, a run past its time budget or its output limit (a game that
goes on without waiting for a key), "nan" or "inf" written as a number (in the stream or in a
saved file), and a byte of the stream that is neither printable ASCII, a code page 437
character, CR, LF, BS, the bell, nor part of one of the game's control texts.

A failed game is kept under --keep (default: a folder in the temporary directory): its key
files, the stream and standard error of the failed run, and the saves it left.

Usage: soak.py --binary PATH [--games N] [--first S] [--jobs J] [--keys K] [--timeout SECONDS]
               [--keep DIR] [--leak-share FRACTION]
"""

import argparse
import collections
import multiprocessing
import os
import random
import re
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The control texts of the H19 terminal the game drives: a cursor address (row 0-23, column
# 0-79), up, down, clear, reverse on/off, emphasis on/off, highlight on/off, cursor off/on, the
# two start-up modes and the party-list prefix.
# Every character of a control text after ESC counts toward the print position, so on a very
# long line (a long player's name in the panel's title) the automatic new line at the output
# width can fall inside one, as the line model says it must.
_AT_WIDTH = rb"(?:\r\n)?"
CONTROL_TEXT = (rb"\x1b" + _AT_WIDTH + rb"(?:Y" + _AT_WIDTH + rb"[\x20-\x37]" + _AT_WIDTH +
                rb"[\x20-\x6f]|[ABEpq01()+]|[xy]" + _AT_WIDTH + rb"5|i" + _AT_WIDTH + rb"[12])")
# Printable ASCII, code page 437, CR, LF, BS and the bell.
PLAIN_BYTES = rb"[\x20-\x7e\x80-\xff\r\n\x08\x07]+"
STREAM = re.compile(rb"(?:" + CONTROL_TEXT + rb"|" + PLAIN_BYTES + rb")*")
# A number that is not finite, written out: "nan", "inf" or "infinity" as a word of its own.
NOT_FINITE_WORDS = (b"nan", b"infinity", b"inf")
SANITIZER_REPORT = re.compile(rb"Sanitizer|runtime error:|==\d+==ERROR")
# The words a typed line must never spell: the player's echo is not a number gone wrong.
FORBIDDEN_SPELLINGS = (b"nan", b"inf")

CR, LF, BS, DEL = b"\r", b"\n", b"\x08", b"\x7f"
ASAN_STATUS, UBSAN_STATUS = 86, 87
ALLOWED_STATUSES = {0: "ended or handed over", 1: "keys ran out"}
OUTPUT_LIMIT = 64 << 20
MOST_FAILURES = 20  # enough to see a fault by; the rest would only repeat it


# --- the keys --------------------------------------------------------------------------------


def line_end(rng):
    """The key that ends a typed line: mostly CR, sometimes LF or CR LF."""
    return rng.choice([CR] * 6 + [LF, CR + LF])


def with_backspaces(rng, text):
    """The text typed with a few mistakes corrected, and now and then a Backspace too many."""
    out = bytearray()
    for byte in text:
        if rng.random() < 0.06:
            out += bytes([rng.randrange(33, 127)]) + rng.choice([BS, DEL])
        out.append(byte)
    if rng.random() < 0.1:
        out += rng.choice([BS, DEL]) * rng.randint(1, 12)
    return bytes(out)


# Letters, digits and the blank four times as often as the other printable characters.
TYPED = (b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 " * 4
         + bytes(range(32, 127)))


def printable_text(rng, length):
    """Random printable characters, letters and digits most of all."""
    return bytes(rng.choices(TYPED, k=length))


HUGE = [b"1e38", b"3.4e38", b"3.402823e38", b"3.5e38", b"1e39", b"1e999", b"-1e38", b"-3.5e38",
        b"99999999999999999999999999999999999999", b"123456789012", b"16777217", b"65536",
        b"32767", b"32768", b"2147483648", b"1E30", b"+1e37"]
NEGATIVE = [b"-5", b"-0", b"-0.0", b"-150", b"-1e10", b"-0.001", b"-99.9", b"-1", b"-300"]
FRACTIONAL = [b"0.5", b".5", b"5.", b"25.5", b"0.00001", b"1e-45", b"1e-50", b"99.99",
              b"0.005", b"7.25", b"100.6", b"999.5", b"1.5e1", b"2.5E-3"]
NOT_NUMBERS = [b"", b" ", b"abc", b"1e", b"e5", b"--5", b"+-1", b"1.2.3", b".", b"+", b"-",
               b"1 2", b"0x10", b"1,000", b"1e+", b"12a", b"#5", b"5%", b"..5", b"1e5.5", b"E"]


def number_text(rng):
    """A typed number: ordinary, huge, negative, fractional, or not a number at all."""
    kind = rng.random()
    if kind < 0.35:
        value = rng.choice([rng.randint(0, 100), rng.randint(0, 2000),
                            round(rng.uniform(0, 60), 2)])
        text = str(value).encode()
        return b" " + text + b" " if rng.random() < 0.05 else text
    return rng.choice([HUGE, NEGATIVE, FRACTIONAL, NOT_NUMBERS][int((kind - 0.35) / 0.1625)])


def file_name(rng, saved):
    """A name for a save or a load: one saved before (as it was, in other letters or with its
    extension) or a new one that is valid, too long, empty or has a path in it."""
    if saved and rng.random() < 0.6:
        name = rng.choice(saved)
        twist = rng.random()
        if twist < 0.15:
            return name.swapcase()
        if twist < 0.22:
            return name + b".TVX"
        return name
    kind = rng.random()
    if kind < 0.6:
        return bytes(rng.randrange(33, 127) for _ in range(rng.randint(1, 8))).replace(b",", b"_")
    if kind < 0.75:
        return printable_text(rng, rng.randint(9, 14))
    if kind < 0.85:
        return b""
    return rng.choice([b"a/b", b"..", b".", b"\\x", b"/", b"x y", b" A", b"../up", b"ab\\cd"])


def typed_line(rng):
    """A name or other line: usually short, now and then longer than any line the game keeps."""
    length = rng.choice([0, 1, rng.randint(1, 20), rng.randint(1, 20), rng.randint(200, 300)])
    return printable_text(rng, length)


def one_chunk(rng, saved):
    """The next few keys: a prompt's answer, a number for a screen, a save, a load, or noise."""
    kind = rng.random()
    if kind < 0.30:
        return b" "
    if kind < 0.48:
        return bytes([rng.choice(b"1234567890YyNnHhAaEe")])
    if kind < 0.66:
        number = with_backspaces(rng, number_text(rng))
        return bytes([rng.choice(b"123456")]) + number + line_end(rng)
    if kind < 0.70:
        return with_backspaces(rng, number_text(rng)) + line_end(rng)
    if kind < 0.75:
        return with_backspaces(rng, typed_line(rng)) + line_end(rng)
    if kind < 0.81:
        name = file_name(rng, saved)
        if 1 <= len(name) <= 8 and rng.random() < 0.8:
            saved.append(name)
        return b"3" + with_backspaces(rng, name) + line_end(rng)
    if kind < 0.85:
        return rng.choice(b"Yy").to_bytes(1, "big") + file_name(rng, saved) + line_end(rng)
    if kind < 0.93:
        return b" " * rng.randint(2, 25)
    return bytes([rng.choice([0, 3, 4, 7, 9, 13, 10, 8, 127, 27, 26, 255, 128,
                              rng.randrange(256)])])


def without_forbidden_spellings(keys):
    """The keys with every letter that would complete "nan" or "inf" in a typed line (in any
    case, letters in between dropped by Backspace or refused) made a blank. A line ends at CR or
    LF, so each stretch between them is looked at alone."""
    out = []
    for stretch in re.split(rb"([\r\n])", keys):
        stretch = bytearray(stretch)
        for word in FORBIDDEN_SPELLINGS:
            lower = stretch.lower()
            spot = lower.find(word[:1])
            spot = lower.find(word[1:2], spot + 1) if spot >= 0 else -1
            if spot >= 0:
                tail = stretch[spot + 1:]
                for letter in (word[2:3], word[2:3].upper()):
                    tail = tail.replace(letter, b" ")
                stretch[spot + 1:] = tail
        out.append(bytes(stretch))
    return b"".join(out)


def session_keys(rng, budget, saved, on_disk):
    """One run's keys, about `budget` of them; a run that finds saves often starts by loading
    one of them."""
    keys = bytearray()
    if on_disk and rng.random() < 0.7:
        name = rng.choice(on_disk) if rng.random() < 0.7 else file_name(rng, on_disk)
        keys += b"Y" + name + CR
    while len(keys) < budget:
        keys += one_chunk(rng, saved)
    return without_forbidden_spellings(bytes(keys))


# --- the saves between runs ------------------------------------------------------------------

ODD_FIELDS = [b"1e38", b"-1e38", b"3.4e38", b"1e39", b"0", b"-0", b"1e-45", b"99999999999",
              b"x", b"", b"5,5", b"-", b"0.0", b"65536", b"-32769", b"1e30"]


def damaged(rng, text):
    """A saved game with one thing wrong: cut short, a field replaced, a line lost or doubled,
    or stray bytes (never letters, which a name could show)."""
    lines = text.split(b"\r\n")
    kind = rng.random()
    if kind < 0.25:
        return text[: rng.randrange(len(text) + 1)]
    if kind < 0.6 and len(lines) > 1:
        row = rng.randrange(1, len(lines))
        fields = lines[row].split()
        if fields:
            fields[rng.randrange(len(fields))] = rng.choice(ODD_FIELDS)
        lines[row] = b" " + b"  ".join(fields) + b" "
    elif kind < 0.8 and lines:
        row = rng.randrange(len(lines))
        lines.insert(row, lines[row]) if rng.random() < 0.5 else lines.pop(row)
    else:
        spot = rng.randrange(len(text) + 1)
        junk = bytes(rng.choice(b"0123456789.,-+ \r\n\t\x00\x1b\x80\xcd\xff") for _ in range(3))
        return text[:spot] + junk + text[spot:]
    return b"\r\n".join(lines)


def damage_a_save(rng, folder):
    """Now and then spoils one of the game's saves, so that the next run may load it."""
    saves = sorted(n for n in os.listdir(folder) if n.upper().endswith(".TVX"))
    if saves and rng.random() < 0.3:
        path = os.path.join(folder, rng.choice(saves))
        with open(path, "rb") as f:
            text = f.read()
        with open(path, "wb") as f:
            f.write(damaged(rng, text))


# --- one run ---------------------------------------------------------------------------------


def search_path():
    """The usual program folders, less any that hold a menu program ORVALE: retiring then ends
    the game plainly."""
    folders = ["/usr/local/bin", "/usr/bin", "/bin"]
    return ":".join(d for d in folders if not os.path.exists(os.path.join(d, "ORVALE")))


def sanitizer_environment(leaks):
    """The environment of a run: no ORVALE, and sanitizers that stop at the first report with a
    status of their own; the search for leaks at the end is the slow part of a run."""
    env = {k: v for k, v in os.environ.items() if not k.endswith("SAN_OPTIONS")}
    env["PATH"] = search_path()
    env["ASAN_OPTIONS"] = (f"exitcode={ASAN_STATUS}:halt_on_error=1:abort_on_error=0:"
                           f"detect_leaks={int(leaks)}:strict_string_checks=1:"
                           "check_initialization_order=1")
    env["UBSAN_OPTIONS"] = f"exitcode={UBSAN_STATUS}:halt_on_error=1:print_stacktrace=1"
    return env


def run_program(command, keys_path, folder, env, timeout):
    """Runs the program on the key file; returns its status (None after the timeout, -n after
    signal n), its stream, its standard error and how many keys it read."""
    with open(keys_path, "rb") as keys:
        process = subprocess.Popen(command, stdin=keys, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, cwd=folder, env=env,
                                   start_new_session=True)
        out, err, status = collect(process, timeout)
        return status, out, err, os.lseek(keys.fileno(), 0, os.SEEK_CUR)


def collect(process, timeout):
    """Reads both pipes of the process until it ends, its time is up or it writes too much;
    the status is None when it had to be stopped."""
    chunks = {process.stdout: bytearray(), process.stderr: bytearray()}
    deadline = time.monotonic() + timeout
    with selectors.DefaultSelector() as sel:
        for pipe in chunks:
            sel.register(pipe, selectors.EVENT_READ)
        while sel.get_map() and len(chunks[process.stdout]) <= OUTPUT_LIMIT:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            for key, _ in sel.select(left):
                data = os.read(key.fileobj.fileno(), 1 << 16)
                chunks[key.fileobj] += data
                if not data:
                    sel.unregister(key.fileobj)
        finished = not sel.get_map()
    out, err = bytes(chunks[process.stdout]), bytes(chunks[process.stderr])
    try:
        if finished:
            return out, err, process.wait(max(0.1, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        pass
    os.killpg(process.pid, signal.SIGKILL)  # it runs on without waiting for a key
    process.wait()
    return out, err, None


def fault_in_run(status, out, err, keys_read, keys_sent, timeout):
    """What is wrong with a run, or None."""
    if status is None:
        return (f"ran past its time budget of {timeout} s or its output limit without waiting "
                "for a key")
    if SANITIZER_REPORT.search(err) or status in (ASAN_STATUS, UBSAN_STATUS):
        return "a sanitizer report"
    if status < 0:
        return f"ended by signal {-status} ({signal.Signals(-status).name})"
    if status not in ALLOWED_STATUSES:
        return f"exit status {status}"
    if status == 1 and keys_read < keys_sent:
        return f"exit status 1 with keys left (read {keys_read} of {keys_sent})"
    return fault_in_stream(out)


def fault_in_stream(out):
    """A byte the game never sends, or a number that is not finite, in the stream; or None."""
    end = STREAM.match(out).end()
    if end < len(out):
        around = out[max(0, end - 20):end + 8]
        return f"byte {out[end]} at offset {end}, not part of a control text: {around!r}"
    found = not_finite_number(out)
    if found is not None:
        around = out[max(0, found - 30):found + 12]
        return f"a number that is not finite at offset {found}: {around!r}"
    return None


def fault_in_saves(folder):
    """A saved file that holds a number that is not finite, or None."""
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            if not_finite_number(f.read()) is not None:
                return f"a number that is not finite in the saved file {name!r}"
    return None


def not_finite_number(text):
    """Where "nan", "inf" or "infinity" (in any case) stands in the text as a word of its own,
    or None. (Inflation and information are words of the game.)"""
    lower = text.lower()
    for word in NOT_FINITE_WORDS:
        spot = lower.find(word)
        while spot >= 0:
            end = spot + len(word)
            if not lower[spot - 1:spot].isalpha() and not lower[end:end + 1].isalpha():
                return spot
            spot = lower.find(word, spot + 1)
    return None


# --- one game --------------------------------------------------------------------------------


def play_game(job):
    """Plays game `number`; returns (number, statistics, fault or None, where it was kept)."""
    number, options = job
    rng = random.Random(number)
    root = tempfile.mkdtemp(prefix=f"game-{number}-", dir=options.scratch)
    folder = os.path.join(root, "dir")
    os.mkdir(folder)
    command = [options.binary, "--seed", str(rng.randrange(1 << 32))]
    saved, stats = [], collections.Counter()
    for session in range(1, rng.choice([1, 1, 2, 3]) + 1):
        if session > 1:
            damage_a_save(rng, folder)
        on_disk = [n[:-4].encode() for n in sorted(os.listdir(folder))
                   if n.upper().endswith(".TVX")]
        keys = session_keys(rng, rng.randint(options.keys // 4, options.keys), saved, on_disk)
        keys_path = os.path.join(root, f"keys-{session}")
        with open(keys_path, "wb") as f:
            f.write(keys)
        leaks = random.Random(f"{number}.{session}").random() < options.leak_share
        env = sanitizer_environment(leaks)
        status, out, err, read = run_program(command, keys_path, folder, env, options.timeout)
        fault = (fault_in_run(status, out, err, read, len(keys), options.timeout)
                 or fault_in_saves(folder))
        stats.update({"runs": 1, f"status {status}": 1, "keys sent": len(keys), "keys read": read,
                      "bytes written": len(out)})
        if fault:
            where = f"run {session} ({' '.join(command[1:])} < keys-{session})"
            kept = keep(number, command[2], root, session, out, err, options)
            return number, stats, f"{where}: {fault}", kept
    stats["saves left"] += sum(n.upper().endswith(".TVX") for n in os.listdir(folder))
    shutil.rmtree(root)
    return number, stats, None, None


def keep(number, seed, root, session, out, err, options):
    """Keeps a failed game's folder: its keys, the failed run's stream and standard error, the
    saves as the run left them, and the line that replays the game."""
    with open(os.path.join(root, f"stream-{session}"), "wb") as f:
        f.write(out)
    with open(os.path.join(root, f"stderr-{session}"), "wb") as f:
        f.write(err)
    with open(os.path.join(root, "replay"), "w") as f:
        f.write(f"# the whole game again, from an empty folder:\n"
                f"{sys.argv[0]} --binary {options.binary} --first {number} --games 1\n"
                f"# the failed run alone (the saves in dir are as the run left them):\n"
                f"cd dir && {options.binary} --seed {seed} < ../keys-{session}\n")
    kept = os.path.join(options.keep, os.path.basename(root))
    shutil.move(root, kept)
    return kept


# --- the soak --------------------------------------------------------------------------------


def parse_arguments():
    """The soak's options."""
    p = argparse.ArgumentParser(description="Plays many scripted games of torvanex.")
    p.add_argument("--binary", required=True, help="the program to play, built with sanitizers")
    p.add_argument("--games", type=int, default=2000)
    p.add_argument("--first", type=int, default=1, help="the number of the first game")
    p.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                   help="games played at once (default: one for each processor it may use)")
    p.add_argument("--keys", type=int, default=1200, help="most keys of one run")
    p.add_argument("--timeout", type=float, default=20.0, help="seconds a run may take")
    p.add_argument("--keep", default=None, help="where failed games are kept")
    p.add_argument("--leak-share", type=float, default=1.0,
                   help="the share of runs that look for leaks at their end (0 to 1)")
    options = p.parse_args()
    options.binary = os.path.abspath(options.binary)
    if not os.access(options.binary, os.X_OK):
        p.error(f"no program at {options.binary}")
    options.keep = os.path.abspath(options.keep or tempfile.mkdtemp(prefix="torvanex-soak-failed-"))
    os.makedirs(options.keep, exist_ok=True)
    return options


def main():
    """Plays the games in parallel and reports the first failures; non-zero if any failed."""
    options = parse_arguments()
    started = time.monotonic()
    totals, failures = collections.Counter(), []
    with tempfile.TemporaryDirectory(prefix="torvanex-soak-") as scratch:
        options.scratch = scratch
        jobs = [(n, options) for n in range(options.first, options.first + options.games)]
        with multiprocessing.Pool(options.jobs) as pool:
            for number, stats, fault, kept in pool.imap_unordered(play_game, jobs, chunksize=4):
                totals.update(stats)
                if fault:
                    failures.append((number, fault, kept))
                if len(failures) >= MOST_FAILURES:
                    print(f"soak: stopped after {MOST_FAILURES} failed games", file=sys.stderr)
                    pool.terminate()
                    break
    seconds = time.monotonic() - started
    summary = ", ".join(f"{k} {v}" for k, v in sorted(totals.items()))
    print(f"soak: {options.games} games in {seconds:.1f} s with {options.jobs} jobs ({summary})")
    for number, fault, kept in sorted(failures):
        print(f"soak: game {number} FAILED, {fault}\n      kept in {kept}", file=sys.stderr)
    if failures:
        print(f"soak: {len(failures)} games failed", file=sys.stderr)
        return 1
    if not os.listdir(options.keep):
        os.rmdir(options.keep)
    return 0


if __name__ == "__main__":
    sys.exit(main())
