#!/usr/bin/env python3
"""Requests to Wine's server per marked section of the menu benchmark: a figure that does not
swing with the machine's load as timings do.

  count_server_requests.py SERVER_LOG

SERVER_LOG is the server's own trace of a `menu_bench --lists N` run with MENU_BENCH_MARKS=1
(the session's wineserver started as `wineserver -p -d1 2>SERVER_LOG`). A section runs from
the bench's atom look-up "menu_bench: click" (an All Programs click) or "menu_bench: open" (an
opening) to its "menu_bench: end". Menuvo's process is the one whose thread takes the first
click. Printed per kind: Menuvo's requests per section, the count at each mark in between,
the other processes' requests (the bench's own marked with *) and Menuvo's requests by name."""
import re, sys, collections, statistics
log = sys.argv[1]
req = re.compile(r'^([0-9a-f]{4}): (\w+)\( ')
rep = re.compile(r'^([0-9a-f]{4}): (\w+)\(\) = ')
pidtid = re.compile(r'pid=([0-9a-f]{4}), tid=([0-9a-f]{4})')
tid2pid = {}
sections = []
cur = None
menu_pid = None
for line in open(log, errors='replace'):
    m = rep.match(line)
    if m and m.group(2) in ('init_first_thread', 'init_thread'):
        p = pidtid.search(line)
        if p: tid2pid[p.group(2)] = p.group(1)
    if 'find_atom(' in line and 'menu_bench: ' in line:
        mark = re.search(r'menu_bench: ([^"]*)', line).group(1)
        if mark in ('click', 'open'):
            cur = {'kind': mark, 'bench': line[:4], 'counts': collections.Counter(),
                   'names': collections.defaultdict(collections.Counter), 'marks': []}
            sections.append(cur)
        elif cur is not None:
            cur['marks'].append((mark, dict(cur['counts'])))
            if mark == 'end': cur = None
        continue
    m = req.match(line)
    if not m or cur is None: continue
    tid, name = m.groups()
    pid = tid2pid.get(tid, '?')
    if menu_pid is None and cur['kind'] == 'click' and name == 'get_message' and tid != cur['bench']:
        menu_pid = pid  # the first to take the bench's click
    cur['counts'][pid + ('*' if tid == cur['bench'] else '')] += 1
    cur['names'][pid][name] += 1
print("menu pid", menu_pid)
for kind in ('open', 'click'):
    rows = [s for s in sections if s['kind'] == kind]
    if not rows: continue
    totals = [s['counts'].get(menu_pid, 0) for s in rows]
    print(f"{kind}: {len(rows)} sections, menu process requests {totals}, median {statistics.median(totals)}")
    for s in rows[-2:]:
        print('   marks', [(m, c.get(menu_pid, 0)) for m, c in s['marks']], 'others', {k: v for k, v in s['counts'].items() if k != menu_pid})
        print('   ', s['names'][menu_pid].most_common(20))
