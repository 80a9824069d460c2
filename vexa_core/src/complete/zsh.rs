//! The zsh completion script: one `_arguments` function per command, the
//! subcommand functions reached through `->sub`, and one function per kind
//! of value.

use std::fmt::Write as _;

use super::model::{Kind, Opt, State, Tree, Value};
use super::bash::quote;
use super::{comment_text, fill, identifier};
use crate::builder::ValueHint;

const TEMPLATE: &str = r#"#compdef {{bin}}
# zsh completion of {{bin}}: put this file in a directory of $fpath as
# _{{bin}}, or source it after compinit.

{{states}}{{commands}}{{values}}if [[ $zsh_eval_context[-1] == loadautofunc ]]; then
    {{fn}}__0 "$@"
else
    compdef {{fn}}__0 {{quoted_bin}}
fi
"#;

const STATE: &str = r#"{{fn}}__{{state}}() {
    local curcontext="$curcontext" state state_descr line ret=1
    typeset -A opt_args
    _arguments -s -S -C \
{{specs}}        && ret=0
{{dispatch}}    return ret
}

"#;

/// After `->sub`, `line[1]` is the subcommand's word and `words` starts at it.
const DISPATCH: &str = r#"    if [[ $state == sub ]]; then
        curcontext="${curcontext%:*:*}:{{context}}-${line[1]}:"
        case $line[1] in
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
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(&tree.bin)),
            ("fn", &function),
            ("quoted_bin", &quote(&tree.bin)),
            ("states", &states),
            ("commands", &commands),
            ("values", &values),
        ],
    )
}

fn state_function(tree: &Tree, function: &str, at: usize) -> String {
    let state = &tree.states[at];
    let mut specs: Vec<String> = state.options.iter().flat_map(|opt| option_specs(tree, function, opt)).collect();
    specs.extend(positional_specs(tree, function, state));
    let has_rest = state.positionals.iter().any(|positional| tree.values[positional.value].max.is_none());
    let dispatch = if state.subcommands.is_empty() || has_rest {
        String::new()
    } else {
        specs.push(quote(&format!(": :{function}__commands_{at}")));
        specs.push(quote("*:: :->sub"));
        dispatch(tree, function, state)
    };
    let specs: String = specs.iter().map(|spec| format!("        {spec} \\\n")).collect();
    fill(STATE, &[("fn", function), ("state", &at.to_string()), ("specs", &specs), ("dispatch", &dispatch)])
}

fn dispatch(tree: &Tree, function: &str, state: &State) -> String {
    let mut cases = String::new();
    for sub in &state.subcommands {
        let names: Vec<String> = sub.names.iter().map(|name| quote(name)).collect();
        let _ = writeln!(cases, "            ({}) {function}__{} && ret=0 ;;", names.join("|"), sub.state);
    }
    let context = identifier(&tree.states[0].path.join("-"));
    fill(DISPATCH, &[("context", &context), ("cases", &cases)])
}

/// One `_arguments` spec for each name of an option: `(-o --output)-o+[help]:OUTPUT:action`.
fn option_specs(tree: &Tree, function: &str, opt: &Opt) -> Vec<String> {
    let exclusion = if opt.repeatable { "*".to_owned() } else { format!("({})", opt.names.join(" ")) };
    let help = format!("[{}]", description(&opt.help));
    let value = opt.value.map(|id| &tree.values[id]);
    let arguments = value.map(|value| option_arguments(function, value)).unwrap_or_default();
    opt.names
        .iter()
        .map(|name| {
            let attach = match value {
                None => "",
                Some(value) if value.min == 0 || value.require_equals => "=-",
                Some(_) if name.starts_with("--") => "=",
                Some(_) => "+",
            };
            quote(&format!("{exclusion}{name}{attach}{help}{arguments}"))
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
    for sub in &state.subcommands {
        for name in &sub.names {
            let _ = writeln!(entries, "        {}", quote(&describe_entry(name, &sub.about)));
        }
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
