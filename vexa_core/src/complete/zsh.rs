//! The zsh completion script: one `_arguments` function per command, the
//! subcommand functions reached through `->sub`, and one function per kind
//! of value.

use std::fmt::Write as _;

use super::model::{Kind, Opt, State, Tree, Value};
use super::bash::quote;
use super::{comment_text, fill, identifier};
use crate::model::ValueHint;

const TEMPLATE: &str = r#"#compdef {{bin}}
# zsh completion of {{bin}}: put this file in a directory of $fpath as
# _{{bin}}, or source it after compinit.

{{states}}{{enter}}{{commands}}{{values}}if [[ $zsh_eval_context[-1] == loadautofunc ]]; then
    {{fn}}__0 "$@"
else
    compdef {{fn}}__0 {{quoted_bin}}
fi
"#;

const STATE: &str = r#"{{fn}}__{{state}}() {
    local curcontext="$curcontext" state state_descr line ret=1
    typeset -A opt_args
{{flags}}    _arguments -s -S -C \
{{specs}}        && ret=0
{{dispatch}}    return ret
}

"#;

/// Before `_arguments`: a word that is the flag of a subcommand (`--sync`,
/// or `-S` starting a cluster) hands the rest of the line to its function.
const FLAGS: &str = r#"    local i
    for (( i = 2; i < CURRENT; i++ )); do
        case $words[i] in
            (--) break ;;
{{cases}}        esac
    done
"#;

/// After the flag of a subcommand (word $2), the line from there on is
/// completed by the function of state $1; the rest of a cluster (`-yu` of
/// `-Syu`) is a word of that state.
const ENTER: &str = r#"{{fn}}__enter() {
    local rest=${words[$2]#-?}
    if [[ $words[$2] == --* || -z $rest ]]; then
        words=("${(@)words[$2,-1]}")
        (( CURRENT -= $2 - 1 ))
    else
        words=("${words[$2][1,2]}" "-$rest" "${(@)words[$2+1,-1]}")
        (( CURRENT -= $2 - 2 ))
    fi
    {{fn}}__$1
}

"#;

/// The first word after the options of a command with both subcommands
/// and positionals: a subcommand or the first positional's value.
const FIRST: &str = r#"{{fn}}__first_{{state}}() {
    {{fn}}__commands_{{state}}
    {{fn}}__value_{{id}}
}

"#;

/// After `->sub`, `line[1]` is the subcommand's word and `words` starts at it.
const DISPATCH: &str = r#"    if [[ $state == sub ]]; then
        curcontext="${curcontext%:*:*}:{{context}}-${line[1]}:"
        case ${(Q)line[1]} in
{{cases}}        esac
    fi
"#;

const COMMANDS: &str = r#"{{fn}}__commands_{{state}}() {
    local -a commands=(
{{entries}}    )
    _describe -t commands {{title}} commands
}

"#;

const CHOICES: &str = r#"{{fn}}__value_{{id}}() {
    local -a values=(
{{entries}}    )
    _describe -t values {{title}} values
}

"#;

pub(crate) fn script(tree: &Tree) -> String {
    let function = format!("_{}", identifier(&tree.bin));
    let states: String = (0..tree.states.len()).map(|at| state_function(tree, &function, at)).collect();
    let commands: String = (0..tree.states.len()).map(|at| commands_function(tree, &function, at)).collect();
    let values: String = tree.values.iter().map(|value| value_function(&function, value)).collect();
    let has_flags = tree.states.iter().any(|state| state.subcommands.iter().any(|sub| !sub.flags.is_empty()));
    let enter = if has_flags { fill(ENTER, &[("fn", &function)]) } else { String::new() };
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(&tree.bin)),
            ("fn", &function),
            ("quoted_bin", &quote(&tree.bin)),
            ("states", &states),
            ("enter", &enter),
            ("commands", &commands),
            ("values", &values),
        ],
    )
}

/// The function of a state. With subcommands, the first word after the
/// options is a subcommand or the first positional, and the words after it
/// go to `->sub`: to the subcommand's function, else to the function of
/// the other positionals.
fn state_function(tree: &Tree, function: &str, at: usize) -> String {
    let state = &tree.states[at];
    let mut specs = option_specs_of(tree, function, state);
    let mut extra = String::new();
    let positionals = positional_specs(tree, function, state);
    let dispatch = match (state.subcommands.is_empty(), positionals.first()) {
        (true, _) => {
            specs.extend(positionals);
            String::new()
        }
        (false, None) => {
            specs.push(quote(&format!(": :{function}__commands_{at}")));
            specs.push(quote("*:: :->sub"));
            dispatch(tree, function, at, false)
        }
        (false, Some(_)) => {
            let first = state.positionals[0].value;
            extra = fill(FIRST, &[("fn", function), ("state", &at.to_string()), ("id", &first.to_string())]);
            extra.push_str(&rest_function(tree, function, at));
            specs.push(quote(&format!(": :{function}__first_{at}")));
            specs.push(quote("*:: :->sub"));
            dispatch(tree, function, at, true)
        }
    };
    let specs: String = specs.iter().map(|spec| format!("        {spec} \\\n")).collect();
    let flags = flag_cases(function, state);
    let text = fill(STATE, &[("fn", function), ("state", &at.to_string()), ("flags", &flags), ("specs", &specs), ("dispatch", &dispatch)]);
    text + &extra
}

/// The specs of the options of a state and of the flags of its subcommands.
fn option_specs_of(tree: &Tree, function: &str, state: &State) -> Vec<String> {
    let mut specs: Vec<String> = state.options.iter().flat_map(|opt| option_specs(tree, function, opt)).collect();
    for sub in &state.subcommands {
        for flag in &sub.flags.offered {
            specs.push(quote(&format!("{}[{}]", flag, description(&sub.about))));
        }
    }
    specs
}

/// The function completing the words after a first positional: the
/// options and the other positionals (`_arguments` takes the first word,
/// the positional, for the command's name).
fn rest_function(tree: &Tree, function: &str, at: usize) -> String {
    let state = &tree.states[at];
    let mut specs = option_specs_of(tree, function, state);
    let positionals = positional_specs(tree, function, state);
    let takes_rest = positionals.first().is_some_and(|spec| spec.starts_with("'*"));
    specs.extend(positionals.into_iter().skip(usize::from(!takes_rest)));
    let specs: String = specs.iter().map(|spec| format!("        {spec} \\\n")).collect();
    format!("{function}__rest_{at}() {{\n    _arguments -s -S \\\n{specs}        && return 0\n    return 1\n}}\n\n")
}

/// The cases of [`FLAGS`] for the flags of a state's subcommands.
fn flag_cases(function: &str, state: &State) -> String {
    let mut cases = String::new();
    for sub in state.subcommands.iter().filter(|sub| !sub.flags.is_empty()) {
        let patterns: Vec<String> =
            sub.flags.all().map(|flag| if flag.starts_with("--") { quote(flag) } else { format!("{}*", quote(flag)) }).collect();
        let _ = writeln!(cases, "            ({}) {function}__enter {} $i; return ;;", patterns.join("|"), sub.state);
    }
    if cases.is_empty() {
        return cases;
    }
    fill(FLAGS, &[("cases", &cases)])
}

fn dispatch(tree: &Tree, function: &str, at: usize, positionals: bool) -> String {
    let mut cases = String::new();
    for sub in &tree.states[at].subcommands {
        let names: Vec<String> = sub.names.all().map(|name| quote(name)).collect();
        let _ = writeln!(cases, "            ({}) {function}__{} && ret=0 ;;", names.join("|"), sub.state);
    }
    if positionals {
        let _ = writeln!(cases, "            (*) {function}__rest_{at} && ret=0 ;;");
    }
    let context = identifier(&tree.states[0].path.join("-"));
    fill(DISPATCH, &[("context", &context), ("cases", &cases)])
}

/// One `_arguments` spec for each name of an option: `(-o --output)-o+[help]:OUTPUT:action`;
/// a hidden alias's starts with `!`, which zsh understands but never offers.
/// A name holding `(` or `)` is left out of the exclusion list, which it
/// would end or nest.
fn option_specs(tree: &Tree, function: &str, opt: &Opt) -> Vec<String> {
    let excluded: Vec<&str> = opt.names.all().map(String::as_str).filter(|name| !name.contains(['(', ')'])).collect();
    let exclusion = match (opt.repeatable, excluded.is_empty()) {
        (true, _) => "*".to_owned(),
        (false, true) => String::new(),
        (false, false) => format!("({})", excluded.join(" ")),
    };
    let help = format!("[{}]", description(&opt.help));
    let value = opt.value.map(|id| &tree.values[id]);
    let arguments = value.map(|value| option_arguments(function, value)).unwrap_or_default();
    let hidden = opt.names.hidden.iter().map(|name| (name, "!"));
    opt.names
        .offered
        .iter()
        .map(|name| (name, ""))
        .chain(hidden)
        .map(|(name, unoffered)| {
            let attach = match value {
                None => "",
                Some(value) if value.require_equals => "=-",
                Some(_) if name.starts_with("--") => "=",
                Some(_) => "+",
            };
            quote(&format!("{unoffered}{exclusion}{name}{attach}{help}{arguments}"))
        })
        .collect()
}

/// Most value specs written for an option with a fixed number of values.
const MAX_OPTION_VALUES: usize = 8;

/// `:NAME:action` once for each value an occurrence takes (`::` when it
/// may be left out).
fn option_arguments(function: &str, value: &Value) -> String {
    let count = value.max.unwrap_or(1).clamp(1, MAX_OPTION_VALUES);
    let colons = if value.min == 0 { "::" } else { ":" };
    let one = format!("{colons}{}:{function}__value_{}", message(&value.name), value.id);
    one.repeat(count)
}

/// `:NAME:action` for each slot of a positional, `*:NAME:action` for one
/// that takes any number of words (and ends the list).
fn positional_specs(tree: &Tree, function: &str, state: &State) -> Vec<String> {
    let mut specs = Vec::new();
    for positional in &state.positionals {
        let value = &tree.values[positional.value];
        let text = if positional.help.is_empty() { &value.name } else { &positional.help };
        let one = format!(":{}:{function}__value_{}", message(text), value.id);
        match value.max {
            Some(max) => specs.extend(std::iter::repeat_n(quote(&one), max.min(MAX_OPTION_VALUES))),
            None => {
                specs.push(quote(&format!("*{one}")));
                break;
            }
        }
    }
    specs
}

fn commands_function(tree: &Tree, function: &str, at: usize) -> String {
    let state = &tree.states[at];
    if state.subcommands.is_empty() {
        return String::new();
    }
    let mut entries = String::new();
    for (name, about) in state.subcommand_words() {
        let _ = writeln!(entries, "        {}", quote(&describe_entry(name, about)));
    }
    let title = quote(&format!("{} command", state.path.join(" ")));
    fill(COMMANDS, &[("fn", function), ("state", &at.to_string()), ("entries", &entries), ("title", &title)])
}

fn value_function(function: &str, value: &Value) -> String {
    let id = value.id.to_string();
    match &value.kind {
        Kind::Choices(choices) => {
            let entries: String =
                choices.iter().map(|(name, help)| format!("        {}\n", quote(&describe_entry(name, help)))).collect();
            let title = quote(&value.name);
            fill(CHOICES, &[("fn", function), ("id", &id), ("entries", &entries), ("title", &title)])
        }
        Kind::Hint(hint) => format!("{function}__value_{id}() {{\n    {}\n}}\n\n", hint_action(*hint)),
    }
}

/// The zsh completion function for a hint.
fn hint_action(hint: ValueHint) -> &'static str {
    match hint {
        ValueHint::DirPath => "_files -/",
        ValueHint::ExecutablePath => "_absolute_command_paths",
        ValueHint::CommandName => "_command_names -e",
        ValueHint::CommandString => "_cmdstring",
        ValueHint::CommandWithArguments => "_cmdambivalent",
        ValueHint::Username => "_users",
        ValueHint::Hostname => "_hosts",
        ValueHint::Url => "_urls",
        ValueHint::EmailAddress => "_email_addresses",
        ValueHint::Other => ":",
        ValueHint::AnyPath | ValueHint::FilePath => "_files",
        _ => "_default",
    }
}

/// `name:help` for `_describe`, the colons and backslashes of the name
/// escaped.
fn describe_entry(name: &str, help: &str) -> String {
    let name = name.replace('\\', r"\\").replace(':', r"\:");
    if help.is_empty() {
        name
    } else {
        format!("{name}:{help}")
    }
}

/// An option's help inside `[…]` of an `_arguments` spec.
fn description(help: &str) -> String {
    help.replace('\\', r"\\").replace('[', r"\[").replace(']', r"\]").replace(':', r"\:")
}

/// The message between the colons of an `_arguments` spec.
fn message(text: &str) -> String {
    let text = text.replace('\\', r"\\").replace(':', r"\:");
    if text.is_empty() {
        " ".to_owned()
    } else {
        text
    }
}
