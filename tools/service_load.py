#!/usr/bin/env python3
"""Loads vornic-service on loopback, in bounded loops, and prints what a normal request meets.

    tools/service_load.py populate --binary build/release/vornic-service --data /tmp/load
    tools/service_load.py search --binary build/release/vornic-service --data /tmp/load

`populate` has the service make its tables, then fills them straight: players who have only a name, and chat lines
one second apart up to now. Each other command runs the service on a copy of that folder, and every loop in it stops
after a bounded time and count.
"""
import argparse, http.client, json, os, shutil, signal, sqlite3, statistics, subprocess, threading, time, uuid

PATH = "/vornic-php-service"


def start(binary, data, cheap=True):
    args = [binary, "--port", "0", "--data-dir", data]
    if cheap:
        args.append("--cheap-digests")
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=open(os.path.join(data, "log"), "a"))
    line = proc.stdout.readline().decode()
    port = int(line.rsplit(":", 1)[1].split("/")[0])
    return proc, port


def stop(proc):
    proc.send_signal(signal.SIGKILL)
    proc.wait()


def hwm_mib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM"):
            return int(line.split()[1]) / 1024
    return 0


def call(port, method, route, body=None, token=None, timeout=60):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    conn.request(method, PATH + "/" + route, body=json.dumps(body) if body is not None else None, headers=headers)
    answer = conn.getresponse().read()
    conn.close()
    return json.loads(answer)


def timed(port, method, route, body=None, token=None):
    began = time.monotonic()
    call(port, method, route, body, token)
    return time.monotonic() - began


def register(port, name):
    answer = call(port, "POST", "register", {"username": name, "password": "secret-" + name})
    return answer["player"]["id"], answer["player"]["loginToken"]


def populate(before_binary, data, players, lines):
    """Makes the tables with the service, then fills them straight."""
    os.makedirs(data, exist_ok=True)
    proc, port = start(before_binary, data)
    call(port, "GET", "service-time")
    stop(proc)
    db = sqlite3.connect(os.path.join(data, "service.sqlite3"))
    db.executemany("INSERT INTO player (id, profileName, loginToken, exp) VALUES (?, ?, ?, 0)",
                   ((str(uuid.uuid4()), f"Player{n:06d}", str(uuid.uuid4())) for n in range(players)))
    now = int(time.time())
    db.executemany("INSERT INTO chat VALUES (NULL, '', 'p', 'Someone', '', '', ?, ?)",
                   ((f"line {n}", now - lines + n) for n in range(lines)))
    # A service that keeps an index of names makes it again when it starts, with these players in it.
    db.execute("DROP TABLE IF EXISTS nameFragment")
    db.commit()
    db.close()


def median_of(samples):
    return statistics.median(samples), max(samples)


def normal_latencies(port, token, seconds, every=0.1):
    samples = []
    end = time.monotonic() + seconds
    while time.monotonic() < end and len(samples) < 1000:
        samples.append(timed(port, "GET", "items", token=token))
        time.sleep(every)
    return samples


def under_load(port, token, threads, seconds, work, doers):
    """Has `threads` clients do `work` over and over for `seconds`, and meanwhile times normal requests."""
    stop_at = time.monotonic() + seconds
    counts = [0] * threads

    def loop(i):
        while time.monotonic() < stop_at and counts[i] < 100000:
            try:
                work()
            except Exception:
                pass
            counts[i] += 1

    pool = [threading.Thread(target=loop, args=(i,)) for i in range(threads)]
    for t in pool:
        t.start()
    normal = normal_latencies(port, token, seconds - 1)
    for t in pool:
        t.join()
    print(f"{threads} {doers} for {seconds:.0f} s: {sum(counts)} done; normal request "
          "median %.4f s, max %.4f s" % median_of(normal))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["populate", "search", "chat", "passwords"])
    parser.add_argument("--binary")
    parser.add_argument("--data")
    parser.add_argument("--players", type=int, default=46000)
    parser.add_argument("--lines", type=int, default=1000000)
    parser.add_argument("--threads", type=int, default=16)
    parser.add_argument("--seconds", type=float, default=20)
    a = parser.parse_args()

    if a.what == "populate":
        populate(a.binary, a.data, a.players, a.lines)
        return

    work = a.data + ".run"
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(a.data, work)
    began = time.monotonic()
    proc, port = start(a.binary, work, cheap=a.what != "passwords")
    print(f"started in {time.monotonic() - began:.2f} s")
    try:
        _, token = register(port, "measurer")
        if a.what == "search":
            alone = [timed(port, "POST", "find-player", {"profileName": "nobody"}, token) for _ in range(100)]
            print("search for nobody, alone: median %.4f s, max %.4f s" % median_of(alone))
            rss0 = hwm_mib(proc.pid)
            under_load(port, token, a.threads, a.seconds,
                       lambda: call(port, "POST", "find-player", {"profileName": "nobody"}, token), "searchers")
            print(f"resident peak {rss0:.0f} MiB before, {hwm_mib(proc.pid):.0f} MiB after")
        elif a.what == "chat":
            polls = [timed(port, "GET", f"chat-messages/{int(time.time())}", token=token) for _ in range(100)]
            print("poll at now: median %.4f s, max %.4f s" % median_of(polls))
            polls = [timed(port, "GET", "chat-messages/0", token=token) for _ in range(100)]
            print("poll from 0: median %.4f s, max %.4f s" % median_of(polls))
        elif a.what == "passwords":
            base = normal_latencies(port, token, 3)
            print("normal request alone: median %.4f s, max %.4f s" % median_of(base))
            under_load(port, token, a.threads, a.seconds,
                       lambda: call(port, "POST", "login", {"username": "measurer", "password": "guess"}), "guessers")
            print(f"resident peak {hwm_mib(proc.pid):.0f} MiB")
    finally:
        stop(proc)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
