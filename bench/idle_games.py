#!/usr/bin/env python3
"""Many games at once, each in a pseudo-terminal of its own at 80 x 24, left waiting at one
prompt: the CPU they take in all and their wake-ups per second, from /proc/PID/stat and
/proc/PID/status. Every game is ended (SIGHUP, then SIGKILL) before the script ends.

Usage: idle_games.py GAME [--games N] [--seconds S] [--at load-or-new|name]
"""

import argparse
import fcntl
import os
import resource
import select
import signal
import struct
import subprocess
import sys
import termios
import time

LOAD_OR_NEW = b"If you wish to load a previously saved game"
# Each prompt, and the answers that lead there: a key once a text shows.
PROMPTS = {
    "load-or-new": (LOAD_OR_NEW, []),
    # The space bar at the load-or-new prompt, then at the offer of instructions.
    "name": (b"PLEASE ENTER YOUR NAME",
             [(LOAD_OR_NEW, b" "), (b"If you need instructions type", b" ")]),
}
START_UP_LIMIT = 120  # seconds for every game to reach its prompt


class Game:
    """One game in a pseudo-terminal of 80 x 24; what it shows is kept until it is looked at."""

    def __init__(self, binary):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
               "PATH": "/usr/bin:/bin"}
        self.process = subprocess.Popen([binary, "--seed", "2"], stdin=slave, stdout=slave,
                                        stderr=subprocess.DEVNULL, env=env,
                                        start_new_session=True, close_fds=True)
        os.close(slave)
        self.fd = master
        self.shown = b""

    def read(self):
        try:
            self.shown = (self.shown + os.read(self.fd, 65536))[-8192:]
        except OSError:
            pass

    def shows(self, text):
        return text in self.shown

    def end(self):
        try:
            os.killpg(self.process.pid, signal.SIGHUP)
        except ProcessLookupError:
            pass

    def kill(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        os.close(self.fd)


def wait_until_all_show(games, text, answers, limit):
    """Reads every game's output until each shows `text`, answering on the way."""
    waiting = {g.fd: g for g in games}
    answered = {g.fd: 0 for g in games}
    poller = select.poll()
    for fd in waiting:
        poller.register(fd, select.POLLIN)
    end = time.monotonic() + limit
    while waiting:
        if time.monotonic() > end:
            sys.exit(f"{len(waiting)} games never showed {text.decode()}")
        for fd, _ in poller.poll(100):
            if fd not in waiting:
                continue
            game = waiting[fd]
            game.read()
            if answered[fd] < len(answers):
                seen, key = answers[answered[fd]]
                if game.shows(seen):
                    game.shown = b""
                    os.write(fd, key)
                    answered[fd] += 1
            elif game.shows(text):
                del waiting[fd]
                poller.unregister(fd)


def cpu_and_switches(pids):
    """Clock ticks of CPU and context switches of the processes, summed."""
    ticks = switches = 0
    for pid in pids:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        ticks += int(fields[11]) + int(fields[12])
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if "ctxt_switches" in line:
                    switches += int(line.split()[1])
    return ticks, switches


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--games", type=int, default=1000)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--at", choices=sorted(PROMPTS), default="load-or-new")
    args = parser.parse_args()

    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    games = []
    try:
        for _ in range(args.games):
            games.append(Game(args.game))
        text, answers = PROMPTS[args.at]
        wait_until_all_show(games, text, answers, START_UP_LIMIT)
        time.sleep(1)  # the last frames are painted
        pids = [g.process.pid for g in games]
        ticks0, switches0 = cpu_and_switches(pids)
        time.sleep(args.seconds)
        ticks1, switches1 = cpu_and_switches(pids)
        hz = os.sysconf("SC_CLK_TCK")
        cpu = 100.0 * (ticks1 - ticks0) / hz / args.seconds
        wakes = (switches1 - switches0) / args.seconds
        print(f"{args.games} games at the {args.at} prompt: {cpu:.2f} % of one core in all, "
              f"{wakes:.1f} wake-ups/s in all")
    finally:
        for game in games:
            game.end()
        time.sleep(0.5)
        for game in games:
            game.kill()


if __name__ == "__main__":
    main()
