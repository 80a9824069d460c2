//! Checks on the resolved matches of one command: conflicts, the
//! subcommand, and required arguments and groups.

use std::ffi::OsStr;

use crate::sort::sorted_by_keys;
use crate::model::{Arg, ArgPredicate, Command, Id};
use crate::command_error::messages;
use crate::output::arg_display;
use crate::error::Error;
use crate::matches::ArgMatches;

/// `not_given_here` holds the positions of global arguments that were not
/// given on this command's part of the command line.
pub(crate) fn validate(cmd: &Command, matches: &ArgMatches, not_given_here: &[usize]) -> Result<(), Error> {
    let view = View { cmd, matches, not_given_here };
    view.check_conflicts()?;
    if cmd.is_subcommand_required_set() && matches.subcommand.is_none() {
        let names: Vec<&str> = cmd.get_subcommands().filter(|sub| !sub.is_hide_set()).map(Command::get_name).collect();
        return Err(messages::missing_subcommand(cmd, &names));
    }
    // Arguments that cannot be used with a subcommand cannot be required beside one either.
    let negated = cmd.is_subcommand_negates_reqs_set() || cmd.is_args_conflicts_with_subcommands_set();
    if negated && matches.subcommand.is_some() {
        return Ok(());
    }
    view.check_required()
}

/// A given argument with the ids that stand for it in relations: its own
/// and those of the groups holding it.
type Given<'a> = (&'a Arg, Vec<&'a Id>);

struct View<'a> {
    cmd: &'a Command,
    matches: &'a ArgMatches,
    not_given_here: &'a [usize],
}

impl View<'_> {
    /// Given on the command line or in the environment.
    fn explicit(&self, id: &Id) -> bool {
        self.matches.value_source(id.as_str()).is_some_and(|source| source.is_explicit())
    }

    /// A required argument is satisfied when given, or by a default its
    /// author declared; the implicit `false` or `0` of a flag is no value.
    fn satisfied(&self, arg: &Arg) -> bool {
        let declared_default = !arg.default_values.is_empty() || !arg.ext().default_ifs.is_empty();
        self.explicit(&arg.id) || (declared_default && self.matches.contains_id(arg.id.as_str()))
    }

    /// Whether the user gave `value` to `id`, as the argument accepts it.
    fn gave_value(&self, id: &Id, value: &OsStr) -> bool {
        // Only the settings that compare values set the switch, and only
        // they make this asked.
        let Some(same) = crate::on_use::same_value() else { return false };
        if !self.explicit(id) {
            return false;
        }
        let arg = self.cmd.find_arg(id);
        self.matches.find(id.as_str()).is_some_and(|found| found.raw_values().any(|raw| same(arg, raw, value)))
    }

    /// How an argument or group is named in messages.
    fn label(&self, id: &Id) -> String {
        if let Some(arg) = self.cmd.find_arg(id) {
            return arg_display::label(arg);
        }
        match self.cmd.find_group(id) {
            Some(group) => {
                let mut out = String::new();
                arg_display::write_group(&mut out, self.cmd, group, 0, &mut |out, member| {
                    out.push_str(&arg_display::label(member));
                    true
                });
                out
            }
            None => id.as_str().to_owned(),
        }
    }

    /// The first conflict among the arguments given, named in the order
    /// the user gave them: for each argument, the earliest one before it
    /// that it cannot be used with.
    fn check_conflicts(&self) -> Result<(), Error> {
        if !self.declares_conflicts() {
            return Ok(());
        }
        let given: Vec<Given> = self.given_in_order().into_iter().map(|arg| (arg, self.stand_ins(&arg.id))).collect();
        for (at, later) in given.iter().enumerate() {
            if let Some((earlier, _)) = given[..at].iter().find(|earlier| self.in_conflict(earlier, later)) {
                return Err(messages::conflict(self.cmd, &arg_display::label(earlier), &[arg_display::label(later.0)]));
            }
        }
        Ok(())
    }

    /// Whether anything in the command can conflict at all.
    fn declares_conflicts(&self) -> bool {
        self.cmd.args.iter().any(|arg| arg.is_exclusive_set() || !arg.conflicts.is_empty())
            || self.cmd.groups.iter().any(|group| !group.multiple || !group.conflicts.is_empty())
    }

    /// The arguments the user gave, by their first position on the command
    /// line, and flags of one cluster (`-su`, one position) in the order they
    /// were read; those from the environment after them, in declaration order.
    fn given_in_order(&self) -> Vec<&Arg> {
        // A loop rather than a collect of adapters: the same work in less code.
        let mut given: Vec<&Arg> = Vec::new();
        for arg in &self.cmd.args {
            if self.explicit(&arg.id) {
                given.push(arg);
            }
        }
        let recorded = |arg: &Arg| self.matches.recorded_position(arg.id.as_str()).map_or(0, |at| at + 1);
        sorted_by_keys(&given, |arg| (self.matches.index_of(arg.id.as_str()).unwrap_or(usize::MAX), recorded(arg)))
    }

    /// Whether two given arguments cannot be used together: one is
    /// exclusive, one (or a group holding it) conflicts with the other (or
    /// a group holding it), or they are different members of a group that
    /// allows only one.
    fn in_conflict(&self, (a, of_a): &Given, (b, of_b): &Given) -> bool {
        // An exclusive argument excludes what was given to its own command,
        // not a global given to a parent or a subcommand.
        if (a.is_exclusive_set() || b.is_exclusive_set()) && self.given_here(a) && self.given_here(b) {
            return true;
        }
        let declared = |x: &Id, y: &Id| self.conflicts_of(x).contains(y) || self.conflicts_of(y).contains(x);
        if of_a.iter().any(|x| of_b.iter().any(|y| declared(x, y))) {
            return true;
        }
        self.cmd.groups.iter().filter(|group| !group.multiple).any(|group| {
            let holding = |id: &Id| group.args.iter().position(|member| self.holds(member, id, 0));
            matches!((holding(&a.id), holding(&b.id)), (Some(x), Some(y)) if x != y)
        })
    }

    /// Whether an argument given was given to this command.
    fn given_here(&self, arg: &Arg) -> bool {
        !self.not_given_here.iter().any(|&at| std::ptr::eq(&self.cmd.args[at], arg))
    }

    /// The argument's id and the ids of the groups holding it, directly or
    /// through other groups.
    fn stand_ins<'a>(&'a self, id: &'a Id) -> Vec<&'a Id> {
        let groups = self.cmd.groups.iter().filter(|group| self.holds(&group.id, id, 0)).map(|group| &group.id);
        std::iter::once(id).chain(groups).collect()
    }

    /// Whether `container` is `id` or a group holding it; `depth` stops a
    /// cycle of groups holding each other.
    fn holds(&self, container: &Id, id: &Id, depth: usize) -> bool {
        if container == id {
            return true;
        }
        let Some(group) = self.cmd.find_group(container) else { return false };
        depth < self.cmd.groups.len() && group.args.iter().any(|member| self.holds(member, id, depth + 1))
    }

    /// What an argument or group declares it conflicts with.
    fn conflicts_of(&self, id: &Id) -> &[Id] {
        match (self.cmd.find_arg(id), self.cmd.find_group(id)) {
            (Some(arg), _) => &arg.conflicts,
            (None, Some(group)) => &group.conflicts,
            (None, None) => &[],
        }
    }

    fn check_required(&self) -> Result<(), Error> {
        // An exclusive argument stands alone, so nothing can be required beside it.
        if self.cmd.args.iter().any(|arg| arg.is_exclusive_set() && self.explicit(&arg.id)) {
            return Ok(());
        }
        let mut needed: Vec<&Id> = Vec::new();
        for arg in &self.cmd.args {
            if self.is_required(arg) && !self.satisfied(arg) {
                needed.push(&arg.id);
            }
            if !arg.requires.is_empty() && self.explicit(&arg.id) {
                for (predicate, other) in &arg.requires {
                    let applies = match predicate {
                        ArgPredicate::IsPresent => true,
                        ArgPredicate::Equals(value) => self.gave_value(&arg.id, value),
                    };
                    if applies && !self.explicit(other) {
                        needed.push(other);
                    }
                }
            }
        }
        for group in &self.cmd.groups {
            if group.required && !self.explicit(&group.id) {
                needed.push(&group.id);
            }
            if !group.requires.is_empty() && self.explicit(&group.id) {
                needed.extend(group.requires.iter().filter(|other| !self.explicit(other)));
            }
        }
        if needed.is_empty() {
            return Ok(());
        }
        let ruled_out = self.ruled_out();
        let mut listed = IdSet::new(self.cmd);
        let missing: Vec<&Id> =
            needed.into_iter().filter(|&id| !ruled_out.contains(id) && listed.insert(id)).collect();
        if missing.is_empty() {
            return Ok(());
        }
        let labels: Vec<String> = missing.iter().map(|id| self.label(id)).collect();
        Err(messages::missing_required(self.cmd, &labels))
    }

    /// The arguments that cannot be given because one they conflict with
    /// was: they are then not required either. Only conflicts declared
    /// between arguments count; being in a group with a given argument does not.
    fn ruled_out(&self) -> IdSet<'_> {
        let is_arg = |id: &Id| self.cmd.find_arg(id).is_some();
        let mut ruled_out = IdSet::new(self.cmd);
        for arg in &self.cmd.args {
            let others = arg.conflicts.iter().filter(|&other| *other != arg.id && is_arg(other));
            if self.explicit(&arg.id) {
                for other in others.clone() {
                    ruled_out.insert(other);
                }
            }
            if others.clone().any(|other| self.explicit(other)) {
                ruled_out.insert(&arg.id);
            }
        }
        ruled_out
    }

    fn is_required(&self, arg: &Arg) -> bool {
        let ext = arg.ext();
        let required_if_any = ext.required_if_any.iter().any(|(id, value)| self.gave_value(id, value));
        let required_if_all =
            !ext.required_if_all.is_empty() && ext.required_if_all.iter().all(|(id, value)| self.gave_value(id, value));
        if required_if_any || required_if_all {
            return true;
        }
        let unless = !ext.required_unless_any.is_empty() || !ext.required_unless_all.is_empty();
        if !arg.is_required_set() && !unless {
            return false;
        }
        let waived_any = ext.required_unless_any.iter().any(|other| self.explicit(other));
        let waived_all =
            !ext.required_unless_all.is_empty() && ext.required_unless_all.iter().all(|other| self.explicit(other));
        !(waived_any || waived_all)
    }
}

/// A set of ids of one command: a mark for each id the command defines, and
/// a list for any other (an id a requirement names that does not exist).
struct IdSet<'a> {
    cmd: &'a Command,
    marks: Vec<bool>,
    others: Vec<&'a Id>,
}

impl<'a> IdSet<'a> {
    fn new(cmd: &'a Command) -> Self {
        IdSet { cmd, marks: vec![false; cmd.known_ids().len()], others: Vec::new() }
    }

    /// Adds `id`; whether it was not there yet.
    fn insert(&mut self, id: &'a Id) -> bool {
        match self.cmd.known_id_position(id) {
            Some(at) => !std::mem::replace(&mut self.marks[at], true),
            None if self.others.contains(&id) => false,
            None => {
                self.others.push(id);
                true
            }
        }
    }

    fn contains(&self, id: &Id) -> bool {
        match self.cmd.known_id_position(id) {
            Some(at) => self.marks[at],
            None => self.others.contains(&id),
        }
    }
}
