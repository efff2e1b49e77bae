#!/usr/bin/python3
"""A peer that floods the collector port with idle connections.

    idle_peer.py PORT COUNT

Opens up to COUNT connections to 127.0.0.1:PORT, one after the other, and
never sends a byte. It stops early once a connection is not taken within
two seconds (the collector accepts no more and its backlog is full), prints
how many it opened and keeps them open until its standard input closes.
One at a time, because a burst overflows the backlog, and the kernel then
drops connections that the peer believes established.
"""
import resource
import socket
import sys

port, count = int(sys.argv[1]), int(sys.argv[2])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

connections = []
try:
    for _ in range(count):
        connections.append(socket.create_connection(("127.0.0.1", port), timeout=2))
except OSError:
    pass
print(len(connections), flush=True)

sys.stdin.read()
for connection in connections:
    connection.close()
