#!/usr/bin/env python3
"""A session bus that takes connections and then fails its clients, for the session bus test.

usage: wedged_session_bus.py WHERE silent|slow|stream
  WHERE   a socket path (listening once the path exists);
          tcp:PORT_FILE, a TCP port on 127.0.0.1, written to PORT_FILE once listening;
          -, one client on standard input and output (the D-Bus library's unixexec: starts
          it so), ending when the client has gone
  silent  accepts every connection and never says a word
  slow    authenticates every client (the D-Bus line protocol's OK) and then never replies
  stream  sends every client bytes without a line end (no CR LF), for as long as it reads,
          and says so on standard output when a client has gone
  first:BUS_PATH
          passes the first client through to the real bus listening at BUS_PATH, and is
          silent to every later one
Runs until it is ended.
"""
import os
import socket
import sys
import threading

where, mode = sys.argv[1], sys.argv[2]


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


def stream(client):
    chunk = b"x" * 4096
    try:
        while True:
            client.sendall(chunk)
    except OSError:
        print("a client stopped reading and went", flush=True)


def relay(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass


def serve(client, number=1):
    if mode.startswith("first:") and number == 1:
        bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        bus.connect(mode[len("first:"):])
        threading.Thread(target=relay, args=(bus, client), daemon=True).start()
        relay(client, bus)
    elif mode == "slow":
        authenticate(client)
    elif mode == "stream":
        stream(client)


def listen():
    if where.startswith("tcp:"):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(64)
        port_file = where[len("tcp:"):]
        with open(port_file + ".new", "w") as port:
            port.write(str(listener.getsockname()[1]))
        os.rename(port_file + ".new", port_file)
        return listener
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(where + ".new")
    listener.listen(64)
    os.rename(where + ".new", where)
    return listener


if where == "-":
    # Standard input and output are one socket: the client's.
    client = socket.socket(fileno=os.dup(0))
    serve(client)
    # Silent or done: it waits for the client to go.
    try:
        while client.recv(4096):
            pass
    except OSError:
        pass
    sys.exit(0)

listener = listen()
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
    threading.Thread(target=serve, args=(connection, len(held)), daemon=True).start()
