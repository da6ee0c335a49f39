"""Shared fixtures of the tests of the Python module `outbrax`.

The module is found on PYTHONPATH (CTest sets it to the module's build
folder); outbrax-cli, which the runs are compared with, is named by
OUTBRAX_CLI, else taken from build/ of the source tree.
"""

import csv
import io
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("OUTBRAX_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
OUTBREAK = SOURCE / "examples" / "outbreak.obmf"
SCHOOL_CLOSURE = SOURCE / "examples" / "school-closure.changes"
CLI = pathlib.Path(os.environ.get("OUTBRAX_CLI", SOURCE / "build" / "src" / "cli" / "outbrax-cli"))


@pytest.fixture
def outbreak(tmp_path):
    """The outbreak example, loaded from a copy in the test's own folder,
    so that nothing a test saves or runs touches the example."""
    import outbrax

    model = tmp_path / "outbreak.obmf"
    model.write_bytes(OUTBREAK.read_bytes())
    return outbrax.Model.load(str(model))


def cli(*args):
    """Runs outbrax-cli; its standard output."""
    done = subprocess.run([str(CLI), *map(str, args)], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return done.stdout


def cli_totals(tmp_path, *run_args, seed):
    """The rows that `outbrax-cli replay` prints for a run of the outbreak
    example's configuration Outbreak with the seed (and further options of
    `run`), as lists of numbers keyed by (cycle, area)."""
    base = tmp_path / "cli" / "run"
    cli("run", OUTBREAK, "--config", "Outbreak", "--seed", seed, "--results", base, "--quiet", *run_args)
    return replay_rows(cli("replay", f"{base}.rpx", OUTBREAK))


def replay_rows(text):
    rows = list(csv.reader(io.StringIO(text)))
    header, body = rows[0], rows[1:]
    assert header[:2] == ["cycle", "area"]
    return header[2:], [(int(row[0]), row[1], [int(v) for v in row[2:]]) for row in body]


def frame_rows(frame, stages):
    """The rows of a totals DataFrame in the form replay_rows gives."""
    return [
        (int(row["cycle"]), row["area"], [int(row[stage]) for stage in stages]) for _, row in frame.iterrows()
    ]
