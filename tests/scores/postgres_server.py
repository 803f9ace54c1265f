"""A throwaway PostgreSQL server in a temporary folder, for the board's tests and benchmark.
initdb refuses to run as root: as root the server runs as the 'postgres' user the Debian package
makes (or 'nobody'), owning only its own folder."""
import glob
import os
import pwd
import shutil
import socket
import subprocess
import tempfile
import time


def _bin(name):
    found = sorted(glob.glob('/usr/lib/postgresql/*/bin/' + name))
    return found[-1] if found else shutil.which(name)


def available():
    return _bin('initdb') is not None and _bin('postgres') is not None


def _free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class PostgresServer:
    def __init__(self, parent):
        self.folder = tempfile.mkdtemp(prefix='pg-', dir=parent)
        self.data = os.path.join(self.folder, 'data')
        self.port = _free_port()
        self.proc = None
        self.as_user = []
        if os.geteuid() == 0:
            for user in ('postgres', 'nobody'):
                try:
                    pw = pwd.getpwnam(user)
                except KeyError:
                    continue
                self.as_user = ['runuser', '-u', user, '--']
                os.chmod(self.folder, 0o755)
                os.makedirs(self.data)
                os.chown(self.data, pw.pw_uid, pw.pw_gid)
                os.chmod(self.data, 0o700)
                break
            else:
                raise RuntimeError('no unprivileged user to run PostgreSQL as')

    def url(self):
        return 'postgresql://moonward@127.0.0.1:%d/postgres' % self.port

    def start(self):
        subprocess.run(self.as_user + [_bin('initdb'), '-D', self.data, '-U', 'moonward', '--auth=trust',
                                       '-E', 'UTF8', '--no-sync'],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.log = open(os.path.join(self.folder, 'postgres.log'), 'w')
        self.proc = subprocess.Popen(self.as_user + [_bin('postgres'), '-D', self.data, '-p', str(self.port),
                                                     '-c', 'listen_addresses=127.0.0.1',
                                                     '-c', 'unix_socket_directories=' + self.data,
                                                     '-c', 'fsync=off'],
                                     stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.time() + 60
        while time.time() < deadline:
            try:
                with socket.create_connection(('127.0.0.1', self.port), timeout=1):
                    time.sleep(0.3)
                    return self
            except OSError:
                if self.proc.poll() is not None:
                    raise RuntimeError('PostgreSQL did not start: see ' + self.log.name)
                time.sleep(0.1)
        raise RuntimeError('PostgreSQL did not start in time')

    def stop(self):
        if self.proc and self.proc.poll() is None:
            subprocess.run(self.as_user + [_bin('pg_ctl'), 'stop', '-D', self.data, '-m', 'fast', '-w'],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
