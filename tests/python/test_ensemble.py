"""outbrax.ensemble against `outbrax-cli ensemble`."""

import pandas as pd
import pytest

import outbrax
from conftest import OUTBREAK, cli

LINK = "Area:Westport:station>Millbrook/station"
CLOSURE = "30:Location:school:ContactFrequency1=0"


def test_an_ensemble_writes_what_outbrax_cli_writes(tmp_path):
    result = outbrax.ensemble(str(OUTBREAK), "Outbreak", 2, seed=5, jobs=1, out=str(tmp_path / "py"),
                              sets={LINK: [0.0, 0.05]}, changes=[CLOSURE])
    cli("ensemble", OUTBREAK, "--config", "Outbreak", "--runs", 2, "--seed", 5, "--jobs", 1,
        "--out", tmp_path / "cli", "--set", f"{LINK}=0.0,0.05", "--change", CLOSURE)
    assert result.seed == 5
    assert result.folder == str(tmp_path / "py")
    for name in ("points.csv", "summary.csv"):
        assert (tmp_path / "py" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes()
    assert result.summary.equals(pd.read_csv(tmp_path / "cli" / "summary.csv"))
    assert len(result.points) == 2


def test_a_refused_ensemble_raises_runtime_error_with_the_reason(tmp_path):
    with pytest.raises(RuntimeError, match="Nowhere"):
        outbrax.ensemble(str(OUTBREAK), "Outbreak", 1, out=str(tmp_path / "e"),
                         sets=["Area:Nowhere:Population=10"])
