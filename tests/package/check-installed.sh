#!/usr/bin/env bash
# Installs the Debian package that `make package` built and checks the
# installed files as a user would meet them: the programs answer --version,
# the installed example runs (with its scheduled changes), a model file is
# recognised as the program's own type, and the desktop entry is valid.
#
#   tests/package/check-installed.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
deb=$(ls "$build"/outbrax_*.deb | head -n 1)
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "./$deb" desktop-file-utils xdg-utils libfile-mimeinfo-perl shared-mime-info >/dev/null

fail() { echo "check-installed: $*" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/outbrax-installed.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

version=$(sed -n 's/^project(Outbrax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(/usr/bin/outbrax-cli --version)" = "outbrax-cli $version" ] || fail "outbrax-cli --version"
[ "$(QT_QPA_PLATFORM=offscreen /usr/bin/outbrax --version 2>/dev/null)" = "outbrax $version" ] ||
    fail "outbrax --version"

examples=/usr/share/outbrax/examples
cp "$examples/outbreak.obmf" "$scratch/"
results=$(/usr/bin/outbrax-cli run "$scratch/outbreak.obmf" --config Outbreak --seed 1 --quiet \
    --changes "$examples/school-closure.changes" 2>/dev/null)
[ -s "$results" ] || fail "the installed example did not run"
log=$(/usr/bin/outbrax-cli log "${results%.rpx}.log")
grep -q "Model changed at cycle 30: Location:school:ContactFrequency1=0" <<<"$log" ||
    fail "the installed example's change is not in its log"

# The module, as the system's Python finds it (not one of a virtual
# environment or pyenv that may come first on the PATH).
if dpkg -L outbrax | grep -q "dist-packages/outbrax"; then
    python_run=$(cd "$scratch" && /usr/bin/python3 -c "
import outbrax
model = outbrax.Model.load('$examples/outbreak.obmf')
result = model.run('Outbreak', seed=1, changes=outbrax.read_changes('$examples/school-closure.changes'))
print(len(result.totals), result.seed)")
    [ "$python_run" = "$(( $(wc -l < <(/usr/bin/outbrax-cli replay "$results" "$scratch/outbreak.obmf")) - 1 )) 1" ] ||
        fail "a run from the installed Python module does not give the rows of the same run's replay ($python_run)"
fi

[ "$(xdg-mime query filetype "$scratch/outbreak.obmf")" = "application/x-outbrax-model" ] ||
    fail "a model is not recognised as application/x-outbrax-model"
desktop-file-validate /usr/share/applications/outbrax.desktop || fail "the desktop entry is not valid"
[ -s /usr/share/man/man1/outbrax-cli.1.gz ] || fail "the manual page of outbrax-cli is not installed"
bash -c 'source /usr/share/bash-completion/completions/outbrax-cli && complete -p outbrax-cli' >/dev/null ||
    fail "the completion of outbrax-cli does not load"
echo "The installed package works: version $version, example run, Python module, file type, desktop entry, completion, manual page."
