#!/usr/bin/env python3
"""Turns the results of scripts/bench.sh into docs/benchmarks.md and its chart.

    bench_report.py <results dir> <markdown out> <chart out (.svg)> <command> <build s> <run s>
    bench_report.py --remote <bench_remote's JSON> <runs>    the web panel's section, printed

The results directory holds, for each N, operations_<N>.json and operations_<N>_save.json
(Google Benchmark, median aggregates), heap_<N>.jsonl and startup_<N>.jsonl (one JSON object per
line).
"""
import json
import os
import platform
import re
import subprocess
import sys

SYSTEMS = ["quorlan", "gflags", "absl"]
TITLES = {"quorlan": "Quorlan", "gflags": "gflags", "absl": "Abseil"}

# operation, title, unit, reference system (or None: the faster peer), target ratio, what runs
OPERATIONS = [
    ("lookup", "Lookup by name", "ns", "absl", 1.5,
     "`VEKUtDebugVariable::GetByName`; gflags `GetCommandLineFlagInfo`; Abseil "
     "`absl::FindCommandLineFlag`"),
    ("set_typed", "Typed set by name", "ns", None, 1.0,
     "`VEKUtDebugVariable::SetValue(name, value, false)`; gflags has no typed setter by name, "
     "so `SetCommandLineOption(name, text)`; Abseil `absl::FindCommandLineFlag(name)` then "
     "`absl::SetFlag` on the declared flag"),
    ("set_text", "Set from text by name", "ns", None, 1.0,
     "`GetByName(name)->SetValueString(text, false)`; gflags `SetCommandLineOption`; Abseil "
     "`FindCommandLineFlag(name)->ParseFrom(text, &error)`"),
    ("read", "Typed read", "ns", "plain", 1.1,
     "`GetValue()` of bool, int and double variables in the cache; gflags `FLAGS_x`; Abseil "
     "`absl::GetFlag`; against a plain load of a member of a plain object"),
    ("list", "All variables in name order", "ms", None, 1.0,
     "`VEKUtDebugVariable::GetAll` into a new `NOXListPtrVEKUtDebugVariable`; gflags "
     "`GetAllFlags` (its own order: by file, then name; every field copied); Abseil "
     "`absl::GetAllFlags` copied into a vector and sorted by name; both peers list their own "
     "built-in flags too"),
    ("save", "Saved change (whole file)", "ms", "pugixml", 1.3,
     "`SetValue(name, value, true)` in the development stage; the floor: pugixml builds the "
     "same document from plain records and writes it through a temporary file, fsync, rename "
     "and fsync of the directory; gflags `AppendFlagsIntoFile` (no fsync) after "
     "`SetCommandLineOption`"),
    ("startup", "Process start-up", "ms", "gflags", 1.0,
     "a whole process (fork, exec, wait) that declares N variables and reads N non-default "
     "values: Quorlan from its stored-value file, gflags with `ReadFromFlagsFile`, Abseil with "
     "`--flagfile` through `absl::ParseCommandLine`; the empty program links none of them"),
    ("startup_off", "Process start-up per declared variable, persistence off", "µs", "gflags",
     1.0,
     "a whole process that declares N variables and reads nothing (Quorlan without "
     "`NOXDevelopmentStage`, the peers without a flags file), less the empty program, divided "
     "by N; every process runs with the same environment of at least 64 variables"),
    ("startup_read", "Start-up read per stored value", "ns", "floor", 2.0,
     "Quorlan: a whole process with the stored-value file of N non-default values less the same "
     "process in the development stage without a file, divided by N; the peers: with their flags "
     "file less without one. The floor, in one process: pugixml loads the same file, walks its "
     "elements and hands each value to its record through a `std::map` find and a number parse"),
    ("heap", "Heap per variable", "bytes", "gflags", 1.0,
     "bytes asked of operator new and still live after the module declaring N variables is "
     "loaded, divided by N; the system's library and registry exist before the count starts. "
     "Quorlan's figure holds its copies of each name, tooltip and source file text (the file is "
     "the generated source's path, about 60 characters here)"),
]
# Quorlan's own rows, without peers: operation, the run's second name, title, unit, what runs.
OWN_ROWS = [
    ("set_object", "quorlan", "Set on the object, no save, no subscription", "ns",
     "the typed `SetValue(value, false)` of the object, no lookup"),
    ("set_object", "watched", "The same, 1,000 subscriptions to other variables", "ns",
     "500 by name and 500 by prefix, none reached by the changes measured"),
    ("save_batch", "unbatched", "100 saved sets, each writing the file", "ms",
     "`SetValue(name, value, true)` 100 times in the development stage; not run at "
     "N = 100,000, where it takes half a minute"),
    ("save_batch", "quorlan", "100 saved sets inside one `QuorlanSaveBatch`", "ms",
     "the same inside one batch: one write at its close"),
]
REFERENCE_TITLES = {"plain": "plain load", "pugixml": "pugixml floor", "empty": "empty program",
                    "floor": "pugixml read floor"}
# The reference column of the rows that have one.
FLOORS = {"read": "plain", "save": "pugixml", "startup": "empty", "startup_read": "floor"}
# The heap per variable that this library aims at, below the target.
HEAP_GOAL = 120


def load_jsonl(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def sizes_in(results):
    found = set()
    for name in os.listdir(results):
        m = re.match(r"operations_(\d+)\.json$", name)
        if m:
            found.add(int(m.group(1)))
    return sorted(found)


def heap_detail(results):
    """Rows of the heap table: N, then bytes and allocations per variable for each system."""
    lines = ["| N | " + " | ".join(f"{TITLES[s]} bytes | {TITLES[s]} allocations | "
                                   f"{TITLES[s]} object" for s in SYSTEMS)
             + " |", "|---:|" + "---:|" * (3 * len(SYSTEMS))]
    for n in sizes_in(results):
        path = os.path.join(results, f"heap_{n}.jsonl")
        if not os.path.exists(path):
            continue
        rows = {row["system"]: row for row in load_jsonl(path)}
        cells = []
        for s in SYSTEMS:
            row = rows.get(s)
            cells += ([f"{row['bytes_per_variable']:.0f}", f"{row['allocations_per_variable']:.2f}",
                       f"{row.get('object_bytes_per_variable', 0):.0f}"]
                      if row else ["–", "–", "–"])
        lines.append(f"| {n:,} | " + " | ".join(cells) + " |")
    return lines


def collect(results):
    """{operation: {n: {system or reference: median}}} in the operation's unit."""
    data = {op[0]: {} for op in OPERATIONS}
    data.update({row[0]: {} for row in OWN_ROWS})
    for n in sizes_in(results):
        benchmarks = []
        for name in (f"operations_{n}.json", f"operations_{n}_save.json"):
            if os.path.exists(os.path.join(results, name)):
                with open(os.path.join(results, name)) as f:
                    benchmarks += json.load(f)["benchmarks"]
        for b in benchmarks:
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            op, system = b["run_name"].split("/")[:2]
            per_second = b.get("items_per_second")
            if not per_second:
                continue
            if op == "read_floor":
                data["startup_read"].setdefault(n, {})["floor"] = 1e9 / per_second
                continue
            scale = 1e9 if op in ("lookup", "set_typed", "set_text", "read", "set_object") else 1e3
            data[op].setdefault(n, {})[system] = scale / per_second
        path = os.path.join(results, f"heap_{n}.jsonl")
        if os.path.exists(path):
            for row in load_jsonl(path):
                data["heap"].setdefault(n, {})[row["system"]] = row["bytes_per_variable"]
        path = os.path.join(results, f"startup_{n}.jsonl")
        if os.path.exists(path):
            medians = {row["label"]: row["median_ms"] for row in load_jsonl(path)}
            data["startup"][n] = dict(medians)
            per_variable(data, n, medians)
    return data


def per_variable(data, n, medians):
    """The start-up rows per variable and per stored value, from differences of whole runs."""
    for s in SYSTEMS:
        off = medians.get(f"{s}-off")
        if off is not None and "empty" in medians:
            data["startup_off"].setdefault(n, {})[s] = (off - medians["empty"]) * 1e3 / n
        without = medians.get(f"{s}-nofile", off)
        if s in medians and without is not None:
            data["startup_read"].setdefault(n, {})[s] = (medians[s] - without) * 1e6 / n


def baseline(values, reference):
    if reference is not None:
        return values.get(reference), reference
    peers = [(values[s], s) for s in ("gflags", "absl") if s in values]
    return min(peers) if peers else (None, None)


def fmt(value, unit):
    if value is None:
        return "–"
    if unit == "bytes":
        return f"{value:.0f}"
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    if value >= 1:
        return f"{value:.2f}"
    return f"{value:.3f}"


def table(data):
    lines = [
        "| Operation | N | Quorlan | gflags | Abseil | Floor | Ratio | Target | Met |",
        "|---|---:|---:|---:|---:|---:|---:|---|:-:|",
    ]
    misses = []
    for op, title, unit, reference, target, _ in OPERATIONS:
        for n in sorted(data[op]):
            values = data[op][n]
            base, against = baseline(values, reference)
            quorlan = values.get("quorlan")
            floor_key = FLOORS.get(op)
            ratio = quorlan / base if quorlan is not None and base else None
            met = ratio is not None and ratio <= target
            if ratio is not None and not met:
                misses.append((title, n, ratio, target))
            whom = REFERENCE_TITLES.get(against, TITLES.get(against, against))
            lines.append(
                f"| {title} ({unit}) | {n:,} | {fmt(quorlan, unit)} | "
                f"{fmt(values.get('gflags'), unit)} | {fmt(values.get('absl'), unit)} | "
                f"{fmt(values.get(floor_key), unit) if floor_key else ''} | "
                f"{ratio:.2f} | ≤ {target:g} × {whom} | {'yes' if met else '**no**'} |"
                if ratio is not None else
                f"| {title} ({unit}) | {n:,} | {fmt(quorlan, unit)} | – | – | | – | | |")
    return lines, misses


def own_table(data):
    lines = ["| Operation | N | Quorlan |", "|---|---:|---:|"]
    for op, run, title, unit, _ in OWN_ROWS:
        for n in sorted(data[op]):
            if run in data[op][n]:
                lines.append(f"| {title} ({unit}) | {n:,} | {fmt(data[op][n][run], unit)} |")
    return lines


def chart(data, results, out):
    """One panel per operation, cost against N on log-log axes, one line per system."""
    panels = []
    for op, title, unit, reference, _, _ in OPERATIONS:
        if not data[op]:
            continue
        columns = SYSTEMS + ([FLOORS[op]] if op in FLOORS else [])
        columns = [c for c in columns if any(c in row for row in data[op].values())]
        path = os.path.join(results, f"chart_{op}.dat")
        with open(path, "w") as f:
            f.write("# N " + " ".join(columns) + "\n")
            for n in sorted(data[op]):
                row = [data[op][n].get(c) for c in columns]
                f.write(f"{n} " + " ".join("NaN" if v is None else f"{v:.6g}" for v in row) + "\n")
        panels.append((title, unit, path, columns))
    rows = (len(panels) + 1) // 2
    script = [
        f"set terminal svg size 1000,{300 * rows} dynamic font 'sans,11' background '#ffffff'",
        f"set output '{out}'",
        f"set multiplot layout {rows},2",
        "set logscale xy", "set grid", "set key top left font 'sans,9'", "set xrange [50:200000]",
        "set xtics ('100' 100, '1,000' 1000, '10,000' 10000, '100,000' 100000)",
        "set xlabel 'N variables'", "set datafile missing 'NaN'",
    ]
    names = dict(TITLES, **REFERENCE_TITLES)
    for title, unit, path, columns in panels:
        script.append(f"set title '{title}'")
        script.append(f"set ylabel '{unit}'")
        plots = [f"'{path}' using 1:{i + 2} with linespoints lw 2 pt 7 ps 0.7 title '{names[c]}'"
                 for i, c in enumerate(columns)]
        script.append("plot " + ", ".join(plots))
    script.append("unset multiplot")
    script_path = os.path.join(results, "chart.gp")
    with open(script_path, "w") as f:
        f.write("\n".join(script) + "\n")
    subprocess.run(["gnuplot", script_path], check=True)


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    memory = "unknown"
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal"):
                memory = f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
    compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout
    versions = subprocess.run(
        ["dpkg-query", "-W", "-f=${Package} ${Version}\\n", "libgflags-dev", "libabsl-dev",
         "libbenchmark-dev", "libpugixml-dev"], capture_output=True, text=True).stdout
    return [
        f"- Processors: {os.cpu_count()} (`nproc`: "
        f"{subprocess.run(['nproc'], capture_output=True, text=True).stdout.strip()})",
        f"- CPU: {model}",
        f"- Memory: {memory}",
        f"- System: {platform.system()} {platform.release()}",
        f"- Compiler: {compiler.splitlines()[0] if compiler else 'unknown'}",
        "- Peers and tools: " + ", ".join(versions.split("\n")[:-1]),
    ]


# The web panel's rows: benchmark, client threads, title, unit, the figure from a result.
REMOTE_ROWS = [
    ("remote_list/http", 1, "List over HTTP, one keep-alive client", "requests/s",
     lambda b: b["items_per_second"]),
    ("remote_set/http", 1, "Set over HTTP, one keep-alive client", "requests/s",
     lambda b: b["items_per_second"]),
    ("remote_set/http", 8, "Set over HTTP, eight keep-alive clients at once", "requests/s",
     lambda b: b["items_per_second"]),
    ("remote_list/handler", 1, "List through the request handler, no socket", "requests/s",
     lambda b: b["items_per_second"]),
    ("remote_set/handler", 1, "Set through the request handler, Poll without pause",
     "requests/s", lambda b: b["items_per_second"]),
    ("remote_poll/quorlan", 1, "Poll, one value changed by code since the last", "µs",
     lambda b: 1e6 / b["items_per_second"]),
    ("remote_edit/http", 1, "Edit sent to value applied: mean", "ms",
     lambda b: b["applied_mean_ms"]),
    ("remote_edit/http", 1, "Edit sent to value applied: 99th percentile", "ms",
     lambda b: b["applied_p99_ms"]),
    ("remote_edit/http", 1, "Edit sent to value applied: slowest", "ms",
     lambda b: b["applied_max_ms"]),
    ("remote_edit/http", 1, "Edit sent to its answer: mean", "ms", lambda b: b["real_time"] / 1e6),
]


def remote_section(path, runs):
    """The web panel's section: one row per measure, one column per N."""
    with open(path) as f:
        benchmarks = json.load(f)["benchmarks"]
    found = {}
    for b in benchmarks:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        parts = b["run_name"].split("/")
        threads = next((int(p.split(":")[1]) for p in parts if p.startswith("threads:")), 1)
        found[("/".join(parts[:2]), threads, int(parts[2]))] = b
    sizes = sorted({n for _, _, n in found})
    lines = [
        "## Web panel",
        "",
        "Requests to `QuorlanRemote` for N variables of all four types in groups of 100, "
        "persistence off: over HTTP on 127.0.0.1 from cpp-httplib clients that keep their "
        "connection, while an application thread calls `Poll` 60 times a second; and the same "
        "requests answered in the process by the request handler, without a socket. A set "
        "changes one int (`save: false`) and waits for the `Poll` that applies it. An edit is "
        "sent after a random pause of up to a frame, so that it falls anywhere in a frame: its "
        "value is applied by the next `Poll`, about half a frame (8.3 ms) later on average, plus "
        "the request's own time. The rate limit is raised in the benchmark's options. "
        + ("One run of each." if runs == "1" else f"Medians of {runs} runs."),
        "",
        "| Measure | " + " | ".join(f"N = {n:,}" for n in sizes) + " |",
        "|---|" + "---:|" * len(sizes),
    ]
    for name, threads, title, unit, figure in REMOTE_ROWS:
        cells = [fmt(figure(found[(name, threads, n)]), unit) if (name, threads, n) in found
                 else "–" for n in sizes]
        lines.append(f"| {title} ({unit}) | " + " | ".join(cells) + " |")
    lines += ["", "Measured by `scripts/bench.sh` (`bench_remote`)."]
    return lines


def main():
    if sys.argv[1] == "--remote":
        print("\n".join(remote_section(sys.argv[2], sys.argv[3])))
        return
    results, markdown, svg, command, build_seconds, run_seconds = sys.argv[1:7]
    data = collect(results)
    chart(data, results, svg)
    rows, misses = table(data)
    out = [
        "# Benchmarks",
        "",
        f"![Cost of each operation against the number of variables]({os.path.basename(svg)})",
        "",
        "Quorlan against gflags and Abseil flags, each with the same N variables (a four-way mix "
        "of bool, int, double and text, names of 20 to 40 characters, declared as static objects "
        "in a shuffled order; the generated declarations are compiled without optimisation "
        "for all three systems alike). Each N runs in its own processes; within a process the three "
        "systems are measured one after the other on their own variables, so each figure has "
        "its peers beside it. Figures are medians; a ratio is Quorlan's figure over the faster "
        "peer's, or over the floor that the target names. Lower is better.",
        "",
    ]
    out += rows
    out += ["", "Heap per registered variable, bytes asked of operator new and allocations still "
            "live, and the bytes of the declared object itself (its `sizeof`; for gflags the "
            "`FLAGS_` value):", ""] + heap_detail(results)
    heap = data["heap"]
    if heap:
        worst = max(values.get("quorlan", 0) for values in heap.values())
        out += ["", f"Goal for Quorlan's heap per variable: ≤ {HEAP_GOAL} bytes at every N; "
                f"the largest figure above is {worst:.0f} "
                f"({'met' if worst <= HEAP_GOAL else 'not met'})."]
    out += ["", "## Changes told and saves batched", "",
            "Quorlan's own costs, with no peer to compare: what a change pays for subscriptions "
            "that it does not reach, and what a batch saves.", ""] + own_table(data)
    out += ["", "## What each row runs", ""]
    out += [f"- {title}: {what}." for _, title, _, _, _, what in OPERATIONS]
    out += [f"- {title}: {what}." for _, _, title, _, what in OWN_ROWS]
    out += ["", "## Targets missed", ""]
    if misses:
        out += [f"- {t}, N = {n:,}: {r:.2f} against ≤ {g:g}." for t, n, r, g in misses]
    else:
        out += ["None."]
    out += [
        "",
        "## Machine and command",
        "",
    ] + machine() + [
        "",
        f"Made by `{command}`: building took {float(build_seconds):.0f} s, measuring "
        f"{float(run_seconds):.0f} s.",
        "",
    ]
    with open(markdown, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
