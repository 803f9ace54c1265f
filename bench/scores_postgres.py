#!/usr/bin/env python3
"""Runs build/bench_scores with a throwaway PostgreSQL server of its own, for the board's read
figures from PostgreSQL beside SQLite's.   bench/scores_postgres.py [BUILD_DIR]"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'scores'))
import postgres_server  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else 'build'
server = postgres_server.PostgresServer(None).start()
try:
    sys.exit(subprocess.run([os.path.join(build, 'bench_scores')],
                            env=dict(os.environ, MOONWARD_BENCH_POSTGRES=server.url())).returncode)
finally:
    server.stop()
