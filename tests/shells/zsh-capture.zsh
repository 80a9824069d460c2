#!/usr/bin/zsh -f
# zsh-capture.zsh SCRIPT LINE [help]: loads the completion SCRIPT into an
# interactive zsh on a pseudo-terminal, types LINE and TAB, and prints each
# match zsh's completion system offers, one a line (with `help`, also each
# line zsh lists as a match's description, after `help: `).
zmodload zsh/zpty || exit 2
script=$1 line=$2 with_help=$3
zpty z zsh -f -i
zpty -w z "PS1= PS2= RPROMPT=; unsetopt zle_bracketed_paste 2>/dev/null"
zpty -w z "autoload -Uz compinit && compinit -u -D"
zpty -w z "source ${(q)script}"
# compadd as usual, also printing each match it adds between markers.
zpty -w z 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a __hits; builtin compadd -A __hits "$@"; local h; for h in $__hits; do print -r -- "<M>$h</M>"; done
  local -i d=${@[(i)-d]}; (( d < $# )) && for h in "${(@P)@[d+1]}"; do print -r -- "<H>$h</H>"; done
  builtin compadd "$@"
}'
# After completing: mark the end, and insert or list nothing.
zpty -w z '_capture_end() { print -r -- "<END>"; compstate[insert]=; compstate[list]=; }'
zpty -w z 'comppostfuncs=(_capture_end); zstyle ":completion:*" insert-tab false; bindkey "^I" complete-word'
zpty -w z 'print -r -- "<READY>"'
while zpty -r z out; do [[ $out == *'<READY>'* && $out != *print* ]] && break; done
zpty -n -w z "$line"$'\t'
while zpty -r z out; do
  [[ $out == *'<END>'* ]] && break
  [[ $out == *'<M>'*'</M>'* ]] && { out=${out#*<M>}; print -r -- ${out%%</M>*}; }
  [[ -n $with_help && $out == *'<H>'*'</H>'* ]] && { out=${out#*<H>}; print -r -- "help: ${out%%</H>*}"; }
done
zpty -d z
