# bash completion for tavrin-cli. Commands and options come from the
# program's own help and the formats from `tavrin-cli formats`, so they
# follow the installed version and its plug-ins. Files of every name are
# offered: a file whose extension no importer claims is read by its
# content.

_tavrin_cli_commands() {
    "$1" --help 2>/dev/null | sed -n 's/^  tavrin-cli \([a-z][a-z-]*\).*/\1/p' | sort -u
}

# Every option a command's help names ("--format", "-o", ...).
_tavrin_cli_options() {
    "$1" "$2" --help 2>/dev/null | grep -oE '(^|[[ ])--?[a-z][a-z-]*' | tr -d '[ ' | sort -u
}

# The words that complete the current one.
_tavrin_cli_reply() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
}

_tavrin_cli() {
    local cur prev words cword
    _init_completion || return

    # --verbose may come before the command.
    local first=1
    [[ ${words[1]} == --verbose ]] && first=2
    if ((cword == first)); then
        if [[ $cur == -* ]]; then
            _tavrin_cli_reply '--help --version --verbose'
        else
            _tavrin_cli_reply "$(_tavrin_cli_commands "$1")"
        fi
        return
    fi

    local command=${words[first]}
    case $prev in
        --format)
            _tavrin_cli_reply "$("$1" formats 2>/dev/null)"
            return
            ;;
        --signature)
            _tavrin_cli_reply 'refuse strip'
            return
            ;;
        --sizes)
            _tavrin_cli_reply 'windows macos linux'
            return
            ;;
        --size | --group | --icon | --hotspot | --threshold | --similar | --name | --inherits | -j)
            return
            ;;
        --out)
            _filedir
            return
            ;;
        -o)
            # extract, app-icon and cursor-theme write into a folder; pack, dedupe,
            # set-icon, make-cursor and make-icon a file.
            if [[ $command == extract || $command == app-icon || $command == cursor-theme ]]; then
                _filedir -d
            else
                _filedir
            fi
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        _tavrin_cli_reply "$(_tavrin_cli_options "$1" "$command") --help --verbose"
        return
    fi
    [[ $command == formats ]] && return
    # Files, and folders (searched with -r).
    _filedir
}
complete -F _tavrin_cli tavrin-cli
