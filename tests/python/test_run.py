"""Runs of the outbreak example from Python against those of outbrax-cli."""

import os
import signal
import threading

import pytest

import outbrax
from conftest import OUTBREAK, SCHOOL_CLOSURE, cli_totals, frame_rows

STAGES = ["living", "incubating", "prodromal", "manifestation", "chronic", "disease_dead", "immune", "removed"]


def test_totals_are_the_rows_outbrax_cli_replays(outbreak, tmp_path):
    stages, expected = cli_totals(tmp_path, seed=7)
    assert stages == STAGES

    kept = outbreak.run("Outbreak", seed=7, results=str(tmp_path / "py" / "run"))
    assert list(kept.totals.columns) == ["cycle", "day", "area", *STAGES]
    assert frame_rows(kept.totals, STAGES) == expected
    # Configuration Outbreak runs 3 cycles a day.
    assert (kept.totals["day"] == kept.totals["cycle"] / 3).all()
    assert kept.seed == 7
    for path in (kept.log_path, kept.results_path, kept.snapshot_path):
        assert path is not None and os.path.isfile(path)
    assert frame_rows(outbrax.read_results(kept.results_path, str(OUTBREAK)), STAGES) == expected

    # Without a results name the run writes nothing that stays, and its
    # messages come from the log kept in memory.
    before = sorted(tmp_path.rglob("*"))
    memory = outbreak.run("Outbreak", seed=7)
    assert (memory.log_path, memory.results_path, memory.snapshot_path) == (None, None, None)
    assert sorted(tmp_path.rglob("*")) == before
    assert frame_rows(memory.totals, STAGES) == expected
    assert list(memory.messages["text"]) == list(kept.messages["text"])
    assert list(memory.messages.columns) == ["time", "kind", "text"]
    assert "Error" not in set(memory.messages["kind"])
    assert memory.messages["time"].notna().all()


def test_scheduled_changes_run_as_outbrax_cli_runs_them(outbreak, tmp_path):
    changes = outbrax.read_changes(str(SCHOOL_CLOSURE))
    assert changes == [(30, "Location", "school", "ContactFrequency1", "0"),
                       (114, "Location", "school", "ContactFrequency1", "8")]
    extra = "60:Disease:Influenza:FatalProbability=0.1"
    _, expected = cli_totals(tmp_path, "--changes", SCHOOL_CLOSURE, "--change", extra, seed=3)
    _, unchanged = cli_totals(tmp_path / "plain", seed=3)
    assert expected != unchanged

    result = outbreak.run("Outbreak", seed=3, changes=[*changes, extra])
    assert frame_rows(result.totals, STAGES) == expected
    assert any(text.startswith("Model changed at cycle 30: Location:school:ContactFrequency1=0")
               for text in result.messages["text"])


@pytest.mark.parametrize("changes, says", [
    (["500:Location:school:ContactFrequency1=0"], "500"),
    ([(30, "Location", "nowhere", "ContactFrequency1", 0)], "nowhere"),
    ([(30, "Location", "school", "ContactFrequency1", "x")], "\"x\""),
    (["Location:school:ContactFrequency1=0"], "not a whole number"),
    ([(-1, "Location", "school", "ContactFrequency1", 0)], "cycle"),
    ([(30, "Location", "school")], "(cycle, kind, name, key, value)"),
    ([42], "42"),
])
def test_refused_changes_raise_value_error_before_the_run(outbreak, tmp_path, changes, says):
    with pytest.raises(ValueError, match=None) as raised:
        outbreak.run("Outbreak", seed=1, changes=changes, results=str(tmp_path / "run"))
    assert says in str(raised.value)
    assert not list(tmp_path.glob("run*"))


@pytest.mark.parametrize("field, value, message, finding", [
    (("Area", "Westport", "Population"), 0, "Verification failed.",
     "*Error: Westport: Area  Population = 0. Run aborted."),
    (("Disease", "Influenza", "FatalProbability"), 0.5, "Some fixable errors were found",
     "Warning: Influenza: Disease Fatality probability + Recovery Probablity > 1"),
])
def test_a_model_check_refusal_raises_verification_error_with_findings(outbreak, tmp_path, field, value, message,
                                                                        finding):
    outbreak.set(*field, value)
    with pytest.raises(outbrax.VerificationError) as raised:
        outbreak.run("Outbreak", seed=1)
    error = raised.value
    assert isinstance(error, Exception)
    assert str(error).startswith(message)
    assert any(line.startswith(finding) for line in error.findings)
    assert error.log_path is None

    # A refused run's fixes stay in the model too: the value is set again.
    outbreak.set(*field, value)
    with pytest.raises(outbrax.VerificationError) as raised:
        outbreak.run("Outbreak", seed=1, results=str(tmp_path / "run"))
    assert raised.value.log_path == str(tmp_path / "run.log")
    log = open(raised.value.log_path, "rb").read().decode(errors="replace")
    assert finding in log


def test_yes_runs_despite_fixable_findings_and_keeps_the_fix(outbreak):
    outbreak.set("Disease", "Influenza", "FatalProbability", 0.5)
    outbreak.run("Outbreak", seed=1, yes=True)
    # Fatality set to 1 - the recovery probability (0.98).
    assert outbreak.get("Disease", "Influenza", "FatalProbability") == "0.020000"


def test_an_unknown_configuration_raises_value_error(outbreak):
    with pytest.raises(ValueError, match='no run configuration named "Nothing"'):
        outbreak.run("Nothing")


def test_run_files_are_replaced_only_when_told(outbreak, tmp_path):
    base = str(tmp_path / "run")
    outbreak.run("Outbreak", seed=1, results=base)
    with pytest.raises(OSError, match="exists"):
        outbreak.run("Outbreak", seed=1, results=base)
    assert outbreak.run("Outbreak", seed=2, results=base, overwrite=True).seed == 2


def test_ctrl_c_stops_the_run_with_its_files_closed(outbreak, tmp_path):
    # Long enough that the signal comes while it goes.
    outbreak.set("RunConfiguration", "Outbreak", "NumberOfCyclesForRun", 2000000)
    timer = threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            outbreak.run("Outbreak", seed=1, results=str(tmp_path / "run"))
    finally:
        timer.cancel()
    log = open(tmp_path / "run.log", "rb").read().decode(errors="replace")
    assert "signal SIGINT" in log
    assert (tmp_path / "run.rpx").is_file() and (tmp_path / "run.snap").is_file()
