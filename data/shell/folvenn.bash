# bash completion for folvenn and folvenn-reader

_folvenn()
{
    local cur prev words cword
    _init_completion || return

    if [[ $cword -eq 1 ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            # A subcommand, or a book to open in the page editor.
            _filedir gc
            COMPREPLY+=($(compgen -W 'new info extract pack import typeset export-html export-pdf publish' -- "$cur"))
        fi
        return
    fi

    local command=${words[1]} options='' valued=''
    case $command in
        info) options='--json' ;;
        export-html) options='--title --rtl'; valued='--title' ;;
        export-pdf) options='--paper --margin --title --lang --rtl --linearize --force'; valued='--paper --margin --title --lang' ;;
        publish) options='--name --lock --unlock'; valued='--name' ;;
        typeset)
            options='--from-page --font --size --color --bytes-per-line --lines-per-page --leading-spaces --lines-above --spacing'
            valued=$options ;;
    esac

    # The value of an option: only --paper has a fixed set.
    if [[ " $valued " == *" $prev "* ]]; then
        [[ $prev == --paper ]] && COMPREPLY=($(compgen -W 'page A4 A5' -- "$cur"))
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # Which argument this is, not counting options and their values.
    local i position=0
    for ((i = 2; i < cword; i++)); do
        if [[ " $valued " == *" ${words[i]} "* ]]; then
            ((i++))
        elif [[ ${words[i]} != -* ]]; then
            ((position++))
        fi
    done

    case $command:$position in
        new:0) _filedir ;;
        info:0 | extract:0 | pack:0 | import:0 | typeset:0 | export-html:0 | export-pdf:0 | publish:0) _filedir gc ;;
        import:1) _filedir gc ;;
        extract:1 | pack:1 | export-html:1 | publish:1) _filedir -d ;;
        export-pdf:1) _filedir pdf ;;
        typeset:1) _filedir txt ;;
    esac
} && complete -F _folvenn folvenn

_folvenn_reader()
{
    local cur prev words cword
    _init_completion || return
    [[ $cword -eq 1 ]] && _filedir gc
} && complete -F _folvenn_reader folvenn-reader
