# Bash completion of outbrax-cli: its commands, each command's options, and
# file names where a command takes a file.
_outbrax_cli()
{
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD-1]}
    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "resave run ensemble log replay chart --help --version" -- "$current")
        return
    fi
    local options
    case ${COMP_WORDS[1]} in
        run) options="--config --seed --threads --results --overwrite --yes --quiet --change --changes --help" ;;
        ensemble) options="--config --runs --seed --jobs --threads --out --set --logs --yes --change --changes --set-change
                           --set-change-cycle --help" ;;
        chart) options="--png --point --width --height --help" ;;
        *) options="--help" ;;
    esac
    case $previous in
        --out) mapfile -t COMPREPLY < <(compgen -d -- "$current"); return ;;
        --changes | --png | --results) mapfile -t COMPREPLY < <(compgen -f -- "$current"); return ;;
        --config | --seed | --runs | --jobs | --threads | --set | --change | --set-change | --set-change-cycle | --point | --width | --height)
            return ;;
    esac
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$current")
    fi
}
complete -o filenames -F _outbrax_cli outbrax-cli
