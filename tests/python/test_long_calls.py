"""Long calls: the GIL released, Ctrl+C, and the progress callable."""

import os
import signal
import subprocess
import threading

import numpy as np
import pytest

import plenko


def test_ctrl_c_stops_a_run_and_keeps_the_steps_done():
    d = plenko.Diagram.random(200000, seed=5)
    first_step = threading.Event()

    def interrupt():
        first_step.wait()
        os.kill(os.getpid(), signal.SIGINT)

    threading.Thread(target=interrupt).start()
    with pytest.raises(KeyboardInterrupt):
        d.lloyd(10000, progress=lambda step, measures: first_step.set())
    assert 1 <= d.iterations < 10000
    assert len(d.history["step"]) == d.iterations + 1
    assert d.is_valid()
    corners, starts = d.cells()
    assert len(starts) == len(d) + 1
    steps = d.iterations
    d.lloyd()
    assert d.iterations == steps + 1


def test_ctrl_c_stops_the_quasi_newton_method_at_its_last_accepted_iterate():
    d = plenko.Diagram.random(100000, seed=5)
    first_step = threading.Event()

    def interrupt():
        first_step.wait()
        os.kill(os.getpid(), signal.SIGINT)

    threading.Thread(target=interrupt).start()
    with pytest.raises(KeyboardInterrupt):
        d.minimise(tol=1e-12, method="quasi-newton",
                   progress=lambda step, measures: first_step.set())
    assert d.iterations >= 1
    assert len(d.history["step"]) == d.iterations + 1
    assert d.energy == pytest.approx(d.history["energy"][-1], rel=1e-12)
    assert d.is_valid()


def test_other_threads_run_during_a_step():
    d = plenko.Diagram.random(300000, seed=6)
    ticks, done, busy = [0], threading.Event(), []

    def meanwhile():
        while not done.is_set():
            ticks[0] += 1
            if not busy:
                try:
                    d.points
                except RuntimeError as error:
                    busy.append(str(error))

    helper = threading.Thread(target=meanwhile)
    helper.start()
    before = ticks[0]
    d.lloyd(2)
    during = ticks[0] - before
    done.set()
    helper.join()
    assert during > 100
    assert busy and "busy" in busy[0]


def test_progress_hears_every_step_and_may_stop_the_run():
    heard = []
    d = plenko.Diagram.random(500, seed=8)

    def progress(step, measures):
        heard.append((step, measures["energy"], len(d.points)))
        return step < 4

    r = d.minimise(tol=1e-12, progress=progress)
    assert (r.steps, r.stopped, r.converged) == (4, True, False)
    assert [h[0] for h in heard] == [1, 2, 3, 4]
    assert [h[1] for h in heard] == list(d.history["energy"][1:])
    assert all(h[2] == 500 for h in heard)  # the diagram reads whole between steps


@pytest.mark.parametrize("answer, steps", [(False, 1), (np.False_, 1), (0, 1), (None, 5),
                                           (True, 5), (np.True_, 5)])
def test_progress_stops_the_run_by_the_truth_of_its_answer(answer, steps):
    d = plenko.Diagram.random(500, seed=8)
    d.lloyd(5, progress=lambda step, measures: answer)
    assert d.iterations == steps


# The callable runs between steps, inside the call that takes them: it may
# read the diagram and write its files, not change it.
def test_progress_may_save_the_diagram_but_not_change_it(tmp_path):
    d = plenko.Diagram.random(500, seed=8)
    refused = []

    def progress(step, measures):
        d.save(str(tmp_path / f"step{step}.csv"))
        try:
            d.lloyd()
        except RuntimeError as error:
            refused.append(str(error))

    d.lloyd(3, progress=progress)
    assert d.iterations == 3
    assert refused == ["a progress callable cannot change the diagram it hears of; "
                       "answering False stops the run"] * 3
    saved = np.loadtxt(tmp_path / "step3.csv", delimiter=",", dtype=np.float32)
    assert sorted(map(tuple, saved.astype(np.float64).tolist())) == \
        sorted(map(tuple, d.points.tolist()))


# Each diagram draws from a random source of its own: seeded draws in
# threads at once give what the same seeds give alone.
@pytest.mark.parametrize("density", [None, np.tile(np.linspace(0, 1, 64), (48, 1))])
def test_seeded_draws_in_threads_at_once_are_those_drawn_alone(density):
    seeds = [21, 22, 23, 24]
    alone = [plenko.Diagram.random(200000, seed=s, density=density).points for s in seeds]
    together = [None] * len(seeds)
    start = threading.Barrier(len(seeds))

    def draw(k):
        start.wait()
        together[k] = plenko.Diagram.random(200000, seed=seeds[k], density=density).points

    threads = [threading.Thread(target=draw, args=(k,)) for k in range(len(seeds))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(np.array_equal(a, t) for a, t in zip(alone, together))


def test_an_error_in_progress_ends_the_run_and_keeps_its_steps():
    d = plenko.Diagram.random(500, seed=8)

    def progress(step, measures):
        if step == 2:
            raise ZeroDivisionError("from the script")

    with pytest.raises(ZeroDivisionError, match="from the script"):
        d.lloyd(10, progress=progress)
    assert d.iterations == 2
    d.lloyd()
    assert d.iterations == 3


# A minimiser that cannot fit beside its generators is refused before it
# moves anything, naming it; the diagram goes on as it was.
def test_a_minimiser_that_cannot_fit_raises_memory_error_and_changes_nothing():
    script = (
        "import resource, plenko\n"
        "d = plenko.Diagram.random(2_000_000, seed=1)\n"
        "before = d.points.copy()\n"
        "size = int(open('/proc/self/statm').read().split()[0]) * resource.getpagesize()\n"
        "resource.setrlimit(resource.RLIMIT_AS, (size + (300 << 20), size + (300 << 20)))\n"
        "try:\n"
        "    d.minimise(method='quasi-newton', max_steps=2)\n"
        "except MemoryError as e:\n"
        "    print(e)\n"
        "print(d.iterations, (d.points == before).all())\n")
    said = subprocess.run(["/usr/bin/python3", "-c", script], capture_output=True, text=True,
                          timeout=300)
    assert said.returncode == 0, said.stderr
    lines = said.stdout.splitlines()
    assert lines[0].startswith("Not enough memory for the quasi-Newton minimiser of 2000000 "
                               "generators: it needs about ")
    assert lines[1] == "0 True"
