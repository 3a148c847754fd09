#!/usr/bin/env python3
"""A session bus that takes connections and then fails its clients, for the session bus test.

usage: wedged_session_bus.py SOCKET_PATH silent|slow
  silent  accepts every connection and never says a word
  slow    authenticates every client (the D-Bus line protocol's OK) and then never replies
The socket is listening once the path exists. Runs until it is ended.
"""
import os
import socket
import sys
import threading

path, mode = sys.argv[1], sys.argv[2]
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path + ".new")
listener.listen(64)
os.rename(path + ".new", path)
held = []


def authenticate(client):
    received = b""
    while True:
        data = client.recv(4096)
        if not data:
            return
        received += data
        while b"\r\n" in received:
            line, received = received.split(b"\r\n", 1)
            if b"AUTH" in line:
                client.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
            elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                client.sendall(b"AGREE_UNIX_FD\r\n")
            elif line.startswith(b"BEGIN"):
                return


while True:
    connection, _ = listener.accept()
    held.append(connection)
    if mode == "slow":
        threading.Thread(target=authenticate, args=(connection,), daemon=True).start()
