#!/usr/bin/env python3
"""The game's side of the world board: with the switch off nothing goes on the network; with it
on, a run finished while the board is down waits in the data folder's queue and is sent at the
next launch once the board is back, where it counts with its true score.

  game_submits.py GAME SCORES"""
import json
import os
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from service_e2e import Service, check, finish, FAILURES  # noqa: E402

RUN = 'frames 30\ntap 540 200\nautoplay on\nseconds 12\nautoplay off\nseconds 8\nstate\n'


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def play(game, folder, data, script_text):
    script = os.path.join(folder, 'script.txt')
    with open(script, 'w') as f:
        f.write(script_text)
    out = subprocess.run([game, '--headless', '--seed', '3', '--data-dir', data, '--script', script],
                         check=True, capture_output=True, text=True, timeout=120).stdout
    states = [json.loads(l[6:]) for l in out.splitlines() if l.startswith('STATE ')]
    return states[-1] if states else None


def set_up(data, switch, url):
    os.makedirs(data)
    with open(os.path.join(data, 'settings.txt'), 'w') as f:
        f.write('world_board=%d\n' % switch)
    with open(os.path.join(data, 'world_board.txt'), 'w') as f:
        f.write('scores_url=%s\nname=Tester\n' % url)


def queued(data):
    q = os.path.join(data, 'world_board', 'queue')
    return sorted(os.listdir(q)) if os.path.isdir(q) else []


def make_certificates(folder):
    """A certificate authority of the test's own, and a certificate from it for localhost."""
    def run(*args):
        subprocess.run(['openssl', *args], check=True, capture_output=True, cwd=folder)
    run('req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', 'ca.key', '-out', 'ca.pem', '-days', '2',
        '-subj', '/CN=Moonward test authority')
    run('req', '-newkey', 'rsa:2048', '-nodes', '-keyout', 'board.key', '-out', 'board.csr', '-subj', '/CN=localhost')
    with open(os.path.join(folder, 'san.txt'), 'w') as f:
        f.write('subjectAltName=DNS:localhost\n')
    run('x509', '-req', '-in', 'board.csr', '-CA', 'ca.pem', '-CAkey', 'ca.key', '-CAcreateserial', '-out', 'board.pem',
        '-days', '2', '-extfile', 'san.txt')
    return os.path.join(folder, 'ca.pem'), os.path.join(folder, 'board.pem'), os.path.join(folder, 'board.key')


class TlsBoard:
    """A board that speaks HTTPS and takes every run (what a TLS-terminating proxy shows the game)."""
    def __init__(self, cert, key):
        import http.server
        import ssl
        received = self.received = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                received.append(self.rfile.read(int(self.headers['Content-Length'])))
                self.send_response(202)
                self.send_header('Content-Type', 'application/json')
                self.end_headers()
                self.wfile.write(b'{"run":1,"status":"queued"}')

            def log_message(self, *args):
                pass
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()


def main():
    game, scores = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix='moonward-board-game-')
    service = None
    try:
        # Off: a listener at the board's address hears nothing, and nothing is queued.
        listener = socket.socket()
        listener.bind(('127.0.0.1', 0))
        listener.listen(8)
        listener.settimeout(0.2)
        heard = []

        def listen():
            while not heard and listener.fileno() != -1:
                try:
                    heard.append(listener.accept())
                except (socket.timeout, OSError):
                    if listener.fileno() == -1:
                        return
        t = threading.Thread(target=listen, daemon=True)
        t.start()
        off = os.path.join(folder, 'off')
        set_up(off, 0, 'http://127.0.0.1:%d' % listener.getsockname()[1])
        state = play(game, folder, off, RUN)
        time.sleep(0.5)
        check(state['gameOver'] and not heard and not os.path.exists(os.path.join(off, 'world_board')),
              'with the switch off a finished run sends nothing and queues nothing')
        listener.close()

        # On, with the board down: the run waits in the queue.
        port = free_port()
        on = os.path.join(folder, 'on')
        set_up(on, 1, 'http://127.0.0.1:%d' % port)
        state = play(game, folder, on, RUN)
        waiting = queued(on)
        # Queued at its game over, and once more as the game closes (the sitting as it ended).
        check(state['gameOver'] and len(waiting) == 2 and all(w.endswith('-%d.replay' % state['score']) for w in waiting),
              'a run finished while the board is down is queued (%s)' % waiting)
        identity = os.path.join(on, 'world_board', 'player.txt')
        mode = stat.S_IMODE(os.stat(identity).st_mode) if os.path.exists(identity) else None
        check(mode == 0o600, "the player's id and secret are kept for the owner alone (%s)" % oct(mode or 0))

        # The board comes back: the next launch sends the queue, and the run counts.
        service = Service(scores, os.path.join(folder, 'board.db'), folder, 'service', '--port', str(port),
                          '--workers', '1', '--submits-per-minute', '60')
        # A short launch sends what it can before it closes, a run at a time.
        for _ in range(3):
            play(game, folder, on, 'seconds 3\n')
            if not queued(on):
                break
        check(queued(on) == [], 'the next launch sent the queued runs')
        player_id = open(identity).read().split()[0]
        deadline, me = time.time() + 60, None
        while time.time() < deadline:
            status, me, _ = service.call('GET', '/v1/players/' + player_id)
            if status == 200 and me.get('score') is not None:
                break
            time.sleep(0.2)
        check(me and me.get('score') == state['score'] and me.get('name') == 'Tester' and me.get('verified'),
              'the board counts it with its true score (%s)' % me)
        logs = open(service.log_path).read()
        secret = open(identity).read().split()[1]
        check(secret not in logs, "the player's secret is not in the board's log")
        # The World page: the last board seen, opened from the table with the keys and the pad alike.
        board_txt = os.path.join(on, 'world_board', 'board.txt')
        play(game, folder, on, 'seconds 2\n')
        seen = open(board_txt).read() if os.path.exists(board_txt) else ''
        check(seen.startswith('reached 1') and 'row 1 %d Tester' % state['score'] in seen and 'me 1 ' in seen,
              'the game keeps the board it saw for the World page (%r)' % seen)
        def highlights(script):
            out = subprocess.run([game, '--headless', '--data-dir', on, '--script', '/dev/stdin'], input=script,
                                 check=True, capture_output=True, text=True, timeout=120).stdout
            return [json.loads(l[6:])['highlight'] for l in out.splitlines() if l.startswith('STATE ')]
        keys = highlights('seconds 2\nclick ShowHighScores\nseconds 1\nkey Tab\nstate\nkey Enter\nseconds 1\nstate\n'
                          'key Escape\nseconds 0.5\nstate\n')
        pad = highlights('seconds 2\nclick ShowHighScores\nseconds 1\npad Right\nstate\npad A\nseconds 1\nstate\n'
                         'pad B\nseconds 0.5\nstate\n')
        want = ['ShowWorldBoard', 'CloseWorldBoard', 'CloseHighScores']
        check(keys == want and pad == want, 'the World page opens and closes with the keys (%s) and the pad (%s)' %
              (keys, pad))
        # The next sitting starts where the last one ended (it was sent again as the game closed):
        # its runs play on the chain, each from its own start (the second begins where the first
        # ended, after its game over), and every run of the player counts.
        play(game, folder, on, RUN + 'click Restart\nseconds 2\n' + RUN)
        for _ in range(3):
            play(game, folder, on, 'seconds 2\n')
            if not queued(on):
                break
        import sqlite3
        with sqlite3.connect(os.path.join(folder, 'board.db')) as db:
            deadline = time.time() + 60
            while time.time() < deadline:
                runs = db.execute('SELECT status, reason FROM runs ORDER BY id').fetchall()
                if runs and all(r[0] in ('accepted', 'refused') for r in runs):
                    break
                time.sleep(0.2)
        check(len(runs) == 6 and all(r[0] == 'accepted' for r in runs),
              "a second sitting's run plays on the first sitting's chain (%s)" % runs)
        # The same player on a data folder whose progress the board never saw (a reinstall, or a
        # game killed after taking coins): the board goes on with the chain apart, and the World
        # page (and the state report) says so, in the player's language.
        moved = os.path.join(folder, 'moved')
        set_up(moved, 1, 'http://127.0.0.1:%d' % port)
        with open(os.path.join(moved, 'settings.txt'), 'a') as f:
            f.write('idioma=1\n')
        os.makedirs(os.path.join(moved, 'world_board'))
        shutil.copy(identity, os.path.join(moved, 'world_board', 'player.txt'))
        os.chmod(os.path.join(moved, 'world_board', 'player.txt'), 0o600)
        play(game, folder, moved, RUN)
        note = {}
        for _ in range(10):
            note = play(game, folder, moved, 'seconds 2\nstate\n').get('worldBoard', {})
            if note.get('noticeKind'):
                break
        check(note.get('on') and note.get('noticeKind') == 'restarted' and 'sin verificar' in note.get('notice', ''),
              'a chain the board went on with apart is told to the player (%s)' % note)
        # A run queued before the game was updated is dropped, not sent, with a note.
        import replay_codec
        old = os.path.join(folder, 'old.replay')
        subprocess.run([game, '--headless', '--data-dir', os.path.join(folder, 'old'), '--script', '/dev/stdin',
                        '--record', old], input='seconds 1\n', check=True, capture_output=True, text=True, timeout=120)
        old_run = replay_codec.decode(open(old, 'rb').read())
        old_run['version'] = b'0.9.0'
        with open(os.path.join(moved, 'world_board', 'queue', '00000000000000000001-000000000001-5.replay'), 'wb') as f:
            f.write(replay_codec.encode(old_run))
        for _ in range(5):
            note = play(game, folder, moved, 'seconds 2\nstate\n').get('worldBoard', {})
            if note.get('noticeKind') == 'dropped':
                break
        check(queued(moved) == [] and note.get('noticeKind') == 'dropped' and 'actualización' in note.get('notice', ''),
              'a run queued before an update is dropped with a note (%s)' % note)
        service.stop()
        service = None
        play(game, folder, on, 'seconds 2\n')
        seen = open(board_txt).read()
        check(seen.startswith('reached 0') and 'Tester' in seen,
              'with the board down, the World page keeps the last board seen, marked so (%r)' % seen)

        # HTTPS: the board's certificate is checked, against the authority the setting names.
        if shutil.which('openssl'):
            ca, cert, key = make_certificates(folder)
            tls = TlsBoard(cert, key)
            untrusted = os.path.join(folder, 'untrusted')
            set_up(untrusted, 1, 'https://localhost:%d' % tls.port)
            play(game, folder, untrusted, RUN)
            check(not tls.received and len(queued(untrusted)) == 2,
                  'a board whose certificate no known authority signed gets nothing, and the run waits')
            with open(os.path.join(untrusted, 'world_board.txt'), 'a') as f:
                f.write('scores_ca=%s\n' % ca)
            # A short launch sends what it can before it closes (a run at a time): two send both.
            for _ in range(2):
                play(game, folder, untrusted, 'seconds 3\n')
            sent = json.loads(tls.received[0]) if tls.received else {}
            check(queued(untrusted) == [] and sent.get('name') == 'Tester' and len(sent.get('replay', '')) > 100,
                  'with its authority set, the run goes over HTTPS')
            wrong = os.path.join(folder, 'wrong-name')
            set_up(wrong, 1, 'https://127.0.0.1:%d' % tls.port)
            with open(os.path.join(wrong, 'world_board.txt'), 'a') as f:
                f.write('scores_ca=%s\n' % ca)
            before = len(tls.received)
            play(game, folder, wrong, RUN)
            check(len(tls.received) == before and len(queued(wrong)) == 2,
                  'a certificate for another name is refused')
            tls.stop()
    finally:
        if service:
            service.stop()
        finish(folder)
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
