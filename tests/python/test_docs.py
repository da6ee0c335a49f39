"""The examples of docs/python.md run as written, and print what their
comments say they print."""

import builtins
import inspect
import io
import re
import shutil

from conftest import SOURCE

DOC = SOURCE / "docs" / "python.md"


def code_blocks(text):
    """The Python blocks of a Markdown text, in order, each with the number
    of its first line in the text."""
    blocks = []
    for match in re.finditer(r"^```python\n(.*?)^```$", text, re.S | re.M):
        blocks.append((text.count("\n", 0, match.start(1)) + 1, match.group(1)))
    return blocks


def expected_prints(code):
    """The line numbers (from 1) of the block's print calls that end in a
    comment, with the comment: what that call prints."""
    expected = {}
    for number, line in enumerate(code.splitlines(), start=1):
        match = re.match(r"\s*print\(.*\)\s+# (.*)$", line)
        if match:
            expected[number] = match.group(1).strip()
    return expected


def test_the_examples_run_as_written_and_print_what_they_say(tmp_path, monkeypatch):
    shutil.copytree(SOURCE / "examples", tmp_path / "examples",
                    ignore=shutil.ignore_patterns("Results"))
    monkeypatch.chdir(tmp_path)
    blocks = code_blocks(DOC.read_text())
    assert len(blocks) >= 4

    printed = {}
    real_print = builtins.print

    def recording_print(*args, **kwargs):
        out = io.StringIO()
        real_print(*args, file=out, **{k: v for k, v in kwargs.items() if k != "file"})
        frame = inspect.currentframe().f_back
        printed.setdefault((frame.f_code.co_filename, frame.f_lineno), []).append(out.getvalue().rstrip("\n"))

    namespace = {"print": recording_print}
    for first_line, code in blocks:
        name = f"docs/python.md:{first_line}"
        exec(compile(code, name, "exec"), namespace)
        for line, comment in expected_prints(code).items():
            said = printed.get((name, line))
            assert said, f"{name} line {line} printed nothing"
            # A comment that begins with "..." gives the end of what is printed.
            if comment.startswith("..."):
                assert said[-1].endswith(comment[3:].strip()), (name, line, said[-1], comment)
            else:
                assert said[-1] == comment, (name, line, said[-1], comment)
