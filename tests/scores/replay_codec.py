"""The game's replay file read into a dict and written back (see src/replay/replay_file.h), so a
test can make the runs a cheater would send: another version, a forged start, a changed input."""
import struct
import zlib

COMMAND_KIND = 0x80


class _Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def byte(self):
        self.at += 1
        return self.data[self.at - 1]

    def varint(self):
        v, shift = 0, 0
        while True:
            b = self.byte()
            v |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                return v

    def signed(self):
        z = self.varint()
        return (z >> 1) ^ -(z & 1)

    def f32(self):
        self.at += 4
        return struct.unpack('<f', self.data[self.at - 4:self.at])[0]

    def raw_f32(self):
        self.at += 4
        return self.data[self.at - 4:self.at]

    def string(self):
        n = self.varint()
        self.at += n
        return self.data[self.at - n:self.at]


def _varint(v):
    out = bytearray()
    while True:
        b = v & 0x7F
        v >>= 7
        if v:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def _signed(v):
    return _varint((v << 1) ^ (v >> 63) if v < 0 else v << 1)


def _string(s):
    return _varint(len(s)) + s


def _read_ghost(r):
    score = r.signed()
    points = [(r.signed(), r.signed()) for _ in range(r.varint())]
    return score, points


def _ghost(g):
    score, points = g
    return _signed(score) + _varint(len(points)) + b''.join(_signed(x) + _signed(y) for x, y in points)


def _read_run_start(r):
    """The run's start (format 3) as its raw bytes: b'' for none."""
    begin = r.at
    if not r.byte():
        return b''
    for _ in range(3):
        r.varint()
    r.at += 4 * 8 + 4
    r.varint()
    r.at += 2 * 8 + 12
    r.signed(), r.signed()
    if r.byte():
        r.signed()
    r.signed()
    for _ in range(r.varint()):
        r.signed(), r.string()
    r.at += 4
    r.varint()
    for _ in range(r.varint()):
        r.at += 1 + 4
    return r.data[begin:r.at]


def decode(data):
    assert data[:4] == b'MWRP' and zlib.crc32(data[:-4]) == struct.unpack('<I', data[-4:])[0]
    r = _Reader(data[:-4])
    r.at = 4
    rep = {'format': r.byte()}
    rep['version'] = r.string()
    rep['seed'] = r.varint()
    rep['width'], rep['height'] = r.varint(), r.varint()
    rep['ads'] = [r.raw_f32() for _ in range(3)]
    rep['start'] = r.signed()
    rep['settings'] = r.string()
    rep['progress'] = r.string()
    rep['highscores'] = r.string() if rep['format'] >= 2 else b''
    rep['start_ghost'] = _read_ghost(r)
    rep['run_start'] = _read_run_start(r) if rep['format'] >= 3 else b''
    rep['frames'] = [(r.varint(), r.raw_f32()) for _ in range(r.varint())]
    events = []
    for _ in range(r.varint()):
        df, ds, kind = r.varint(), r.varint(), r.byte()
        if kind == COMMAND_KIND:
            events.append([df, ds, kind, r.string()])
        else:
            events.append([df, ds, kind, r.f32(), r.f32(), r.byte(), r.byte()])
    rep['events'] = events
    rep['ghost'] = _read_ghost(r)
    return rep


def encode(rep):
    out = b'MWRP' + bytes([rep['format']]) + _string(rep['version']) + _varint(rep['seed'])
    out += _varint(rep['width']) + _varint(rep['height']) + b''.join(rep['ads']) + _signed(rep['start'])
    out += _string(rep['settings']) + _string(rep['progress'])
    if rep['format'] >= 2:
        out += _string(rep['highscores'])
    out += _ghost(rep['start_ghost'])
    if rep['format'] >= 3:
        out += rep.get('run_start') or b'\x00'
    out += _varint(len(rep['frames']))
    out += b''.join(_varint(n) + s for n, s in rep['frames'])
    out += _varint(len(rep['events']))
    for e in rep['events']:
        out += _varint(e[0]) + _varint(e[1]) + bytes([e[2]])
        if e[2] == COMMAND_KIND:
            out += _string(e[3])
        else:
            out += struct.pack('<ff', e[3], e[4]) + bytes([e[5], e[6]])
    out += _ghost(rep['ghost'])
    return out + struct.pack('<I', zlib.crc32(out))


def cut(rep, frames):
    """The replay as the game had it after `frames` frames: what it sends at a game over."""
    out = dict(rep)
    runs, left = [], frames
    for n, seconds in rep['frames']:
        if left <= 0:
            break
        runs.append((min(n, left), seconds))
        left -= n
    out['frames'] = runs
    events, frame = [], 0
    for e in rep['events']:
        frame += e[0]
        if frame > frames:
            break
        events.append(e)
    out['events'] = events
    out['ghost'] = (0, [])
    return out
