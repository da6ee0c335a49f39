"""Loading, saving, reading and setting a model's fields from Python."""

import pytest

import outbrax


def test_fields_name_every_field_with_its_written_value(outbreak):
    fields = outbreak.fields()
    assert fields["Disease:Influenza:FatalProbability"] == "0.020000"
    assert fields["RunConfiguration:Outbreak:NumberOfCyclesPerDay"] == "3"
    assert "Area:Westport:station>Millbrook/station" in fields
    for field, value in list(fields.items())[::40]:
        kind, rest = field.split(":", 1)
        name, key = rest.rsplit(":", 1)
        assert outbreak.get(kind, name, key) == value


def test_names_of_each_kind_are_the_model_records(outbreak):
    assert sorted(outbreak.names("Area")) == ["Eastfield", "Midvale", "Millbrook", "Ridgeway", "Westport"]
    assert outbreak.names("RunConfiguration") == ["Outbreak"]
    assert "Influenza" in outbreak.names("Disease")
    assert "school" in outbreak.names("Location")
    with pytest.raises(ValueError, match='unknown kind "Diseases"'):
        outbreak.names("Diseases")


@pytest.mark.parametrize("kind, name, key, value, written", [
    ("Disease", "Influenza", "FatalProbability", 0.05, "0.050000"),
    ("Location", "school", "ContactFrequency1", "0", "0"),
    ("Area", "Westport", "Population", 2000, "2000"),
    ("Area", "Westport", "station>Millbrook/station", "0.25", "0.250000"),
    ("RunConfiguration", "Outbreak", "NumberOfCyclesForRun", 90, "90"),
])
def test_a_value_set_is_read_back_and_saved(outbreak, tmp_path, kind, name, key, value, written):
    assert outbreak.get(kind, name, key) != written
    assert outbreak.set(kind, name, key, value) == written
    assert outbreak.get(kind, name, key) == written
    outbreak.save(str(tmp_path / "saved.obmf"))
    assert outbreak.path == str(tmp_path / "saved.obmf")
    assert outbrax.Model.load(str(tmp_path / "saved.obmf")).get(kind, name, key) == written


@pytest.mark.parametrize("kind, name, key, value, says", [
    ("Diseases", "Influenza", "FatalProbability", "0.1", 'unknown kind "Diseases"'),
    ("Disease", "Measles", "FatalProbability", "0.1", 'no Disease named "Measles"'),
    ("Disease", "Influenza", "Deadliness", "0.1", 'no key "Deadliness"'),
    ("Area", "Westport", "Population", "0.5", "0.5"),
    ("Disease", "Influenza", "FatalProbability", "1e-9", "1e-9"),
    ("Area", "Westport", "station>Nowhere/station", "0.5", "Nowhere"),
    ("RunConfiguration", "Outbreak", "Name", "Other", "no key \"Name\" that can be set"),
])
def test_refused_fields_and_values_raise_value_error_and_change_nothing(outbreak, kind, name, key, value, says):
    before = outbreak.fields()
    with pytest.raises(ValueError) as raised:
        outbreak.set(kind, name, key, value)
    assert says in str(raised.value)
    assert outbreak.fields() == before


@pytest.mark.parametrize("kind, name, key, says", [
    ("Diseases", "Influenza", "FatalProbability", 'unknown kind "Diseases"'),
    ("Disease", "Measles", "FatalProbability", 'no Disease named "Measles"'),
    ("Disease", "Influenza", "Deadliness", 'no key "Deadliness"'),
    ("RunConfiguration", "Other", "NumberOfCyclesForRun", "Other"),
])
def test_reading_an_unknown_field_raises_value_error(outbreak, kind, name, key, says):
    with pytest.raises(ValueError) as raised:
        outbreak.get(kind, name, key)
    assert says in str(raised.value)


def test_files_that_cannot_be_read_or_written_raise_os_error(outbreak, tmp_path):
    with pytest.raises(OSError):
        outbrax.Model.load(str(tmp_path / "missing.obmf"))
    with pytest.raises(OSError):
        outbreak.save(str(tmp_path / "no-folder" / "x.obmf"))
    with pytest.raises(OSError):
        outbrax.read_results(str(tmp_path / "missing.rpx"), outbreak)
    with pytest.raises(OSError):
        outbrax.read_changes(str(tmp_path / "missing.changes"))
