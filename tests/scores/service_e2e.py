#!/usr/bin/env python3
"""The world board end to end: real runs recorded by the game, the real service and its workers
on SQLite or on a PostgreSQL server the test starts, and what a cheater would send.

  service_e2e.py GAME SCORES SAVE_TOOL --db sqlite|postgres
Exit 77 (skipped) when PostgreSQL is asked for and not installed."""
import argparse
import base64
import json
import os
import re
import secrets
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import postgres_server  # noqa: E402
import replay_codec  # noqa: E402

FAILURES = []


def finish(folder):
    """Says how the checks went and removes the test's folder, passed or not: on a failure the
    service's and workers' logs are printed first, so what they said stays in the test's output."""
    if FAILURES:
        for name in sorted(os.listdir(folder)):
            if name.endswith('.log'):
                with open(os.path.join(folder, name), errors='replace') as f:
                    print('--- %s (last lines)\n%s' % (name, ''.join(f.readlines()[-40:])))
    shutil.rmtree(folder, ignore_errors=True)
    print('%d failed' % len(FAILURES))


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what, flush=True)
    if not ok:
        FAILURES.append(what)


class Game:
    def __init__(self, program, save_tool, folder):
        self.program, self.save_tool, self.folder = program, save_tool, folder

    def record(self, name, data, seed, play_seconds, fall=True, again=False):
        """A run as a player makes it: launched, climbed by the bot, then let fall (and `again`:
        restarted and played once more in the same sitting)."""
        script = os.path.join(self.folder, name + '.txt')
        with open(script, 'w') as f:
            f.write('frames 30\ntap 540 200\nautoplay on\nseconds %g\n' % play_seconds)
            if fall:
                f.write('autoplay off\nseconds 8\n')
            f.write('state\n')
            if again:
                f.write('click Restart\nseconds 3\ntap 540 200\nautoplay on\nseconds 15\nautoplay off\nseconds 8\nstate\n')
        path = os.path.join(self.folder, name + '.replay')
        out = subprocess.run([self.program, '--headless', '--seed', str(seed), '--data-dir',
                              os.path.join(self.folder, data), '--script', script, '--record', path],
                             check=True, capture_output=True, text=True).stdout
        states = [json.loads(l[6:]) for l in out.splitlines() if l.startswith('STATE ')]
        with open(path, 'rb') as f:
            return f.read(), (states if again else states[-1])

    def replayed_score(self, replay):
        path = os.path.join(self.folder, 'check.replay')
        with open(path, 'wb') as f:
            f.write(replay)
        out = subprocess.run([self.program, '--headless', '--replay', path], check=True,
                             capture_output=True, text=True).stdout
        state = json.loads([l for l in out.splitlines() if l.startswith('STATE ')][-1][6:])
        return state['score'] if state['gameOver'] else None

    def progress_bytes(self, record):
        src, out = os.path.join(self.folder, 'record.json'), os.path.join(self.folder, 'record.ave')
        with open(src, 'w') as f:
            json.dump(record, f)
        subprocess.run([self.save_tool, 'write', src, out], check=True, capture_output=True)
        with open(out, 'rb') as f:
            return f.read()


class Service:
    def __init__(self, program, db, folder, name, *flags):
        self.log_path = os.path.join(folder, name + '.log')
        self.log = open(self.log_path, 'w')
        if '--port' not in flags:
            flags = ('--port', '0') + flags
        self.proc = subprocess.Popen([program, 'serve', '--db', db, *flags],
                                     stderr=subprocess.PIPE, text=True)
        line = self.proc.stderr.readline()
        self.log.write(line)
        m = re.search(r'board on http://[^:]+:(\d+)', line)
        if not m:
            raise RuntimeError('the service did not start: ' + line + self.proc.stderr.read())
        self.base = 'http://127.0.0.1:' + m.group(1)
        # The rest of its log goes to the file, read by the checks that nothing secret is in it.
        import threading
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        for line in self.proc.stderr:
            self.log.write(line)
            self.log.flush()

    def call(self, method, path, body=None, raw=None, headers=None):
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
        req = urllib.request.Request(self.base + path, method=method, data=data,
                                     headers={'Content-Type': 'application/json', **(headers or {})})
        try:
            with urllib.request.urlopen(req, timeout=60) as r:
                return r.status, json.loads(r.read() or b'null'), dict(r.headers)
        except urllib.error.HTTPError as e:
            text = e.read()
            try:
                return e.code, json.loads(text), dict(e.headers)
            except ValueError:
                return e.code, {'error': text.decode(errors='replace')}, dict(e.headers)

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Worker:
    def __init__(self, program, db, folder, name, lease):
        self.log = open(os.path.join(folder, name + '.log'), 'w')
        env = dict(os.environ, MOONWARD_SCORES_DB=db)
        self.proc = subprocess.Popen([program, 'worker', '--lease', str(lease)], stderr=self.log, env=env)

    def kill(self):
        self.proc.kill()
        self.proc.wait()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.kill()


class Player:
    def __init__(self, name):
        self.id, self.secret, self.name = secrets.token_hex(16), secrets.token_hex(32), name

    def body(self, replay, claim, secret=None):
        return {'player': self.id, 'secret': secret or self.secret, 'name': self.name,
                'claimed_score': claim, 'replay': base64.b64encode(replay).decode()}


def wait_for(service, run, seconds=90):
    deadline = time.time() + seconds
    while time.time() < deadline:
        status, body, _ = service.call('GET', '/v1/runs/%d' % run)
        if status == 200 and body['status'] in ('accepted', 'refused'):
            return body
        time.sleep(0.1)
    raise RuntimeError('run %d was not re-played in time' % run)


def board(service):
    return [service.call('GET', '/v1/board?limit=100&board=' + b)[1]['entries'] for b in ('verified', 'unverified')]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('scores')
    ap.add_argument('save_tool')
    ap.add_argument('--db', choices=['sqlite', 'postgres'], default='sqlite')
    args = ap.parse_args()
    if args.db == 'postgres' and not postgres_server.available():
        print('PostgreSQL is not installed: skipped')
        return 77
    folder = tempfile.mkdtemp(prefix='moonward-scores-')
    pg = None
    services, workers = [], []
    try:
        if args.db == 'postgres':
            pg = postgres_server.PostgresServer(None).start()  # its own folder, which its user can enter
            db = pg.url()
        else:
            db = os.path.join(folder, 'board.db')
        game = Game(args.game, args.save_tool, folder)

        # The runs: Ana's first two (the second starts where the first ended), a run of Ana's
        # that never falls, and Bo's, who played before turning the board on.
        a1, a1_state = game.record('a1', 'ana', 3, 12)
        a2, a2_state = game.record('a2', 'ana', 4, 12)
        endless, _ = game.record('endless', 'other', 5, 4, fall=False)
        game.record('bo0', 'bo', 6, 12)
        bo, bo_state = game.record('bo1', 'bo', 7, 12)
        check(a1_state['gameOver'] and a2_state['gameOver'] and bo_state['gameOver'], 'the recorded runs end in a game over')

        service = Service(args.scores, db, folder, 'service', '--workers', '0', '--submits-per-minute', '60', '--cors-origin', 'http://localhost:8080')
        services.append(service)
        worker = Worker(args.scores, db, folder, 'worker1', 3)
        workers.append(worker)
        ana, bo_player, cy = Player('Ana'), Player('Bob'), Player('Cy 2')

        # An honest run counts with the score it really reaches.
        status, body, _ = service.call('POST', '/v1/runs', ana.body(a1, a1_state['score']))
        check(status == 202, 'an honest run is queued (%d %s)' % (status, body))
        done = wait_for(service, body['run'])
        check(done['status'] == 'accepted' and done['score'] == a1_state['score'] and not done['claim_mismatch'],
              'the honest run is accepted with its true score %d (%s)' % (a1_state['score'], done))
        status, me, _ = service.call('GET', '/v1/players/' + ana.id)
        check(status == 200 and me['rank'] == 1 and me['score'] == a1_state['score'] and me['verified'],
              "the player's best is on the board (%s)" % me)
        before = board(service)

        # Runs the board refuses: it is left as it was.
        forged = replay_codec.decode(a2)
        forged['progress'] = game.progress_bytes({'total_money': 0, 'skines': [0, 1], 'exp': 99999.0})
        forged = replay_codec.encode(forged)
        other_version = replay_codec.decode(a1)
        other_version['version'] = b'0.9.0'
        other_version = replay_codec.encode(other_version)
        cases = [
            # what, body, HTTP status, the refusal the run gets (None: refused at the door)
            ('the same run again with a raised claim', ana.body(a1, 99999), 202, 'chain mismatch'),
            ('another version', ana.body(other_version, 1), 422, None),
            ('a truncated file', ana.body(a2[:len(a2) // 2], 1), 422, None),
            ('a run with no game over', ana.body(endless, 1), 202, 'no game over'),
            ('a wrong secret', ana.body(a2, 1, secret=secrets.token_hex(32)), 403, None),
            ('a bad display name', dict(ana.body(a2, 1), name='<script>'), 400, None),
        ]
        for what, payload, want, reason in cases:
            status, body, _ = service.call('POST', '/v1/runs', payload)
            ok = status == want
            if ok and reason:
                done = wait_for(service, body['run'])
                ok = done['status'] == 'refused' and reason in done['reason']
                body = done
            check(ok and board(service) == before, '%s: refused (%d %s), board unchanged' % (what, status, body))
        oversized = json.dumps(ana.body(os.urandom(5 << 20), 1)).encode()
        status, body, _ = service.call('POST', '/v1/runs', raw=oversized)
        check(status == 413 and board(service) == before, 'an oversized run is refused (%d %s)' % (status, body))

        # A forged start (experience the last run did not end with) never counts as verified: it
        # starts a chain of its own on the board apart, and Ana's verified line stays as it was.
        status, body, _ = service.call('POST', '/v1/runs', ana.body(forged, 1))
        done = wait_for(service, body['run']) if status == 202 else body
        after = board(service)
        check(done.get('status') == 'accepted' and not done['verified'] and done['chain_restart'] and
              'not verified' in done['reason'] and after[0] == before[0] and
              [e['name'] for e in after[1] if e['player'] == ana.id] == ['Ana'] and
              service.call('GET', '/v1/players/' + ana.id)[1]['verified'],
              'a forged start counts only on the board apart, the verified line unchanged (%s, %s)' % (done, after))

        # A game killed after earning coins past its last game over starts its next sitting from a
        # record the board has not seen: that chain goes on, not verified, and is not stuck.
        fay1, fay1_state = game.record('fay1', 'fay', 9, 12)
        fay = Player('Fay')
        runs = [service.call('POST', '/v1/runs', fay.body(fay1, fay1_state['score']))[1]['run']]
        saved = os.path.join(folder, 'fay', 's.ave')
        record = json.loads(subprocess.run([args.save_tool, 'dump', saved], check=True, capture_output=True,
                                           text=True).stdout)
        record['total_money'] += 25
        with open(saved, 'wb') as f:
            f.write(game.progress_bytes(record))
        fay2, fay2_state = game.record('fay2', 'fay', 10, 12)
        fay3, fay3_state = game.record('fay3', 'fay', 11, 12)
        for replay, state in ((fay2, fay2_state), (fay3, fay3_state)):
            runs.append(service.call('POST', '/v1/runs', fay.body(replay, state['score']))[1]['run'])
        done = [wait_for(service, r) for r in runs]
        verified, unverified = board(service)
        check([(d['status'], d['verified'], d['chain_restart']) for d in done] ==
              [('accepted', True, False), ('accepted', False, True), ('accepted', False, False)] and
              [e['score'] for e in verified if e['player'] == fay.id] == [fay1_state['score']] and
              [e['score'] for e in unverified if e['player'] == fay.id] ==
              [max(fay2_state['score'], fay3_state['score'])],
              "a broken chain goes on, not verified, and its next run counts (%s)" %
              [(d['status'], d['score'], d['reason']) for d in done])
        me = service.call('GET', '/v1/players/' + fay.id)[1]
        check(me['verified'] and me['score'] == fay1_state['score'] and me['apart'] is not None and
              not me['apart']['verified'] and me['apart']['player'] == fay.id and
              me['apart']['score'] == max(fay2_state['score'], fay3_state['score']),
              "a player's best shows the verified line and the line apart (%s)" % me)

        # The claim only flags: a raised claim on an honest run counts the true score.
        status, body, _ = service.call('POST', '/v1/runs', cy.body(a1, 99999))
        done = wait_for(service, body['run'])
        check(done['status'] == 'accepted' and done['score'] == a1_state['score'] and done['claim_mismatch'],
              'a raised claim is flagged and the true score counts (%s)' % done)

        # A changed input re-plays to what that input really does, whatever the claim says.
        changed = replay_codec.decode(a2)
        for e in changed['events'][10:60]:
            if e[2] != replay_codec.COMMAND_KIND:
                e[3] = 1080.0 - e[3]
        changed = replay_codec.encode(changed)
        truth = game.replayed_score(changed)
        status, body, _ = service.call('POST', '/v1/runs', ana.body(changed, a2_state['score']))
        done = wait_for(service, body['run'])
        if truth is None:
            check(done['status'] == 'refused', 'a changed input that never falls is refused (%s)' % done)
        else:
            check(done['status'] == 'accepted' and done['score'] == truth and
                  done['claim_mismatch'] == (truth != a2_state['score']),
                  'a changed input counts the score it reaches (%d), not the claim (%s)' % (truth, done))

        # The runs of one sitting come as ever longer replays of it, sent at each game over: the
        # longer one plays on the one accepted before and counts its best game over.
        sitting, sitting_states = game.record('sitting', 'eve', 8, 12, again=True)
        first = replay_codec.encode(replay_codec.cut(replay_codec.decode(sitting), sitting_states[0]['frame']))
        eve = Player('Eve')
        runs = [service.call('POST', '/v1/runs', eve.body(r, s['score']))[1]['run']
                for r, s in ((first, sitting_states[0]), (sitting, sitting_states[1]))]
        done = [wait_for(service, r) for r in runs]
        best = max(s['score'] for s in sitting_states)
        check([d['status'] for d in done] == ['accepted', 'accepted'] and
              service.call('GET', '/v1/players/' + eve.id)[1]['score'] == best,
              'a sitting sent again at its second game over plays on the first (%s)' %
              [(d['status'], d['score'], d['reason']) for d in done])

        # A player who played before turning the board on is shown apart.
        status, body, _ = service.call('POST', '/v1/runs', bo_player.body(bo, bo_state['score']))
        wait_for(service, body['run'])
        verified, unverified = board(service)
        check([e['verified'] for e in unverified if e['name'] == 'Bob'] == [False] and
              'Bob' not in [e['name'] for e in verified],
              'a chain started from existing progress is on the board apart (%s)' % unverified)

        # A worker killed mid-replay loses no run: another takes it when its lease ends.
        slow = replay_codec.decode(a1)
        slow['frames'].append((40000, slow['frames'][-1][1]))
        slow = replay_codec.encode(slow)
        dee = Player('Dee')
        status, body, _ = service.call('POST', '/v1/runs', dee.body(slow, a1_state['score']))
        slow_run = body['run']
        deadline = time.time() + 30
        while service.call('GET', '/v1/runs/%d' % slow_run)[1]['status'] != 'working' and time.time() < deadline:
            time.sleep(0.02)
        check(service.call('GET', '/v1/runs/%d' % slow_run)[1]['status'] == 'working', 'the slow run is being re-played')
        worker.kill()
        # While no worker runs, more runs wait in the queue; a second worker drains them all.
        queued = []
        for i in range(3):
            p = Player('Queue %d' % i)
            queued.append(service.call('POST', '/v1/runs', p.body(a1, a1_state['score']))[1]['run'])
        workers.append(Worker(args.scores, db, folder, 'worker2', 30))
        results = [wait_for(service, r, 120) for r in [slow_run] + queued]
        check(all(r['status'] == 'accepted' and r['score'] == a1_state['score'] for r in results),
              'the killed worker lost nothing and a second worker drained the queue (%s)' %
              [(r['run'], r['status'], r['score']) for r in results])

        # Ranks, pages and the ranks around a player.
        status, page, _ = service.call('GET', '/v1/board?limit=2&offset=1')
        check(status == 200 and [e['rank'] for e in page['entries']] == [2, 3] and page['total'] >= 6,
              'a page of the board (%s)' % page)
        status, around, _ = service.call('GET', '/v1/board/around/%s?span=1' % cy.id)
        ranks = [e['rank'] for e in around['entries']]
        me = service.call('GET', '/v1/players/' + cy.id)[1]
        check(status == 200 and me['rank'] in ranks and len(ranks) == 3 and ranks == sorted(ranks),
              'the ranks around a player (%s)' % around)
        status, _, headers = service.call('GET', '/v1/board', headers={'Origin': 'http://localhost:8080'})
        check(headers.get('Access-Control-Allow-Origin') == 'http://localhost:8080',
              "the page's origin may read the board")
        status, _, headers = service.call('GET', '/v1/board', headers={'Origin': 'http://elsewhere.example'})
        check('Access-Control-Allow-Origin' not in headers, 'another origin may not')

        # A flood is limited, per player and per address; a forwarded address is believed only from
        # a proxy the service is told of.
        flood = Service(args.scores, db, folder, 'flood', '--workers', '0', '--submits-per-minute', '2',
                        '--requests-per-minute', '30', '--trust-proxy', '127.0.0.1')
        services.append(flood)
        before = board(flood)
        codes = [flood.call('POST', '/v1/runs', ana.body(a2, 1), headers={'X-Forwarded-For': '10.0.0.1'})[0]
                 for _ in range(6)]
        check(codes.count(429) >= 4, "a player's flood of runs is limited (%s)" % codes)
        codes = [flood.call('GET', '/v1/board', headers={'X-Forwarded-For': '10.0.0.2'})[0] for _ in range(20)]
        other = flood.call('GET', '/v1/board', headers={'X-Forwarded-For': '10.0.0.3'})[0]
        check(429 in codes and other == 200, 'an address flood is limited, and another address is not (%s)' % codes)
        time.sleep(1.5)
        check(board(flood) == before, 'the flood left the board as it was')
        codes = [service.call('GET', '/v1/health', headers={'X-Forwarded-For': '10.1.%d.%d' % (i // 250, i % 250)})[0]
                 for i in range(200)]
        check(429 in codes, 'a forwarded address from a peer that is not a known proxy is not believed')

        # No secret is ever logged or stored.
        for s in services:
            s.stop()
        for w in workers:
            w.stop()
        logs = ''.join(open(os.path.join(folder, f), errors='replace').read()
                       for f in os.listdir(folder) if f.endswith('.log'))
        check(ana.secret not in logs and cy.secret not in logs, 'no secret in the logs')
        if args.db == 'sqlite':
            stored = b''.join(open(os.path.join(folder, f), 'rb').read()
                              for f in os.listdir(folder) if f.startswith('board.db'))
            check(ana.secret.encode() not in stored and len(stored) > 0, 'no secret in the database')
    finally:
        for s in services:
            if s.proc.poll() is None:
                s.stop()
        for w in workers:
            w.stop()
        if pg:
            pg.stop()
        finish(folder)
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
