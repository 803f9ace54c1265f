#!/usr/bin/env python3
"""A run recorded by the browser build's logic (in node, with the page's C and math libraries)
plays to the same states in the native build, and a native run plays the same in the browser's.

  same_bits.py NATIVE_LOGIC WEB_LOGIC_JS
Exit 77 (skipped) when the web build or node is missing."""
import os
import shutil
import subprocess
import sys
import tempfile

# Climbs long enough for the physics to turn, bounce and spin many times; the last one is lost.
SCRIPTS = {
    'climb': 'frames 30\ntap 540 200\nautoplay on\nseconds 40\nstate\nautoplay off\nseconds 8\nstate\n',
    'steer': 'frames 30\ntap 540 200\nseconds 1\ntap 540 200\npress 100 300\nseconds 2\nrelease\n'
             'press 1000 300\nseconds 1.5\nrelease\nautoplay on\nseconds 20\nstate\nautoplay off\nseconds 8\nstate\n',
}


def states(out):
    return [line for line in out.splitlines() if line.startswith('STATE ')]


def main():
    native, web = sys.argv[1], sys.argv[2]
    node = shutil.which('node') or shutil.which('nodejs')
    if not node or not os.path.exists(web):
        print('no node or no web build of the logic (%s): skipped' % web)
        return 77
    builds = {'native': [native], 'browser': [node, web]}
    failures = 0
    folder = tempfile.mkdtemp(prefix='moonward-same-bits-')
    try:
        for name, text in SCRIPTS.items():
            script = os.path.join(folder, name + '.txt')
            with open(script, 'w') as f:
                f.write(text)
            for recorder, command in builds.items():
                replay = os.path.join(folder, '%s-%s.replay' % (name, recorder))
                recorded = states(subprocess.run(command + ['record', '7', script, replay], check=True,
                                                 capture_output=True, text=True).stdout)
                for player, again in builds.items():
                    played = states(subprocess.run(again + ['replay', replay], check=True,
                                                   capture_output=True, text=True).stdout)
                    # The replay prints the recorded state lines, then the one it ends in.
                    same = played[:len(recorded)] == recorded
                    print('%s %s: recorded by the %s build, played by the %s build' %
                          ('ok  ' if same else 'FAIL', name, recorder, player))
                    if not same:
                        failures += 1
                        for a, b in zip(recorded, played):
                            if a != b:
                                print('  recorded ' + a[:400])
                                print('  played   ' + b[:400])
                                break
        # The logic's own sine and cosine, over many angles: the C libraries' differ here.
        digests = {name: subprocess.run(command + ['math'], check=True, capture_output=True, text=True).stdout
                   for name, command in builds.items()}
        same = digests['native'] == digests['browser']
        print('%s the sine and cosine of the logic give the same bits (%s)' %
              ('ok  ' if same else 'FAIL', ' '.join(d.strip() for d in digests.values())))
        failures += 0 if same else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
