//! Checks on the finished matches of one command: conflicts, the
//! subcommand, and required arguments and groups.

use std::ffi::OsStr;

use crate::builder::{Arg, ArgPredicate, Command, Id};
use crate::error::messages;
use crate::output::arg_display;
use crate::{ArgMatches, Error};

pub(crate) fn validate(cmd: &Command, matches: &ArgMatches) -> Result<(), Error> {
    let view = View { cmd, matches };
    view.check_conflicts()?;
    if cmd.is_subcommand_required_set() && matches.subcommand.is_none() {
        let names: Vec<&str> = super::subcommands::visible_names(cmd).collect();
        return Err(messages::missing_subcommand(cmd, &names));
    }
    if cmd.is_subcommand_negates_reqs_set() && matches.subcommand.is_some() {
        return Ok(());
    }
    view.check_required()
}

struct View<'a> {
    cmd: &'a Command,
    matches: &'a ArgMatches,
}

impl View<'_> {
    /// Given on the command line or in the environment.
    fn explicit(&self, id: &Id) -> bool {
        self.matches.value_source(id.as_str()).is_some_and(|source| source.is_explicit())
    }

    /// Has values from any source, defaults included.
    fn present(&self, id: &Id) -> bool {
        self.matches.contains_id(id.as_str())
    }

    fn has_value(&self, id: &Id, value: &OsStr) -> bool {
        self.matches.find(id.as_str()).is_some_and(|found| found.raw_values().any(|raw| raw == value))
    }

    /// How an argument or group is named in messages.
    fn label(&self, id: &Id) -> String {
        if let Some(arg) = self.cmd.find_arg(id) {
            return arg_display::label(arg);
        }
        match self.cmd.find_group(id) {
            Some(group) => {
                let members: Vec<String> = group.args.iter().map(|member| self.label(member)).collect();
                format!("<{}>", members.join("|"))
            }
            None => id.to_string(),
        }
    }

    fn check_conflicts(&self) -> Result<(), Error> {
        let given: Vec<&Arg> = self.cmd.args.iter().filter(|arg| self.explicit(&arg.id)).collect();
        for arg in &given {
            if arg.is_exclusive_set() {
                if let Some(other) = given.iter().find(|other| other.id != arg.id) {
                    return Err(self.conflict(&arg.id, &other.id));
                }
            }
            if let Some(other) = arg.conflicts.iter().find(|other| self.explicit(other)) {
                return Err(self.conflict(&arg.id, other));
            }
        }
        for group in self.cmd.groups.iter().filter(|group| self.explicit(&group.id)) {
            let members: Vec<&Id> = group.args.iter().filter(|member| self.explicit(member)).collect();
            if let (false, [first, second, ..]) = (group.multiple, members.as_slice()) {
                return Err(self.conflict(second, first));
            }
            if let Some(other) = group.conflicts.iter().find(|other| self.explicit(other)) {
                return Err(self.conflict(members[0], other));
            }
        }
        Ok(())
    }

    fn conflict(&self, id: &Id, other: &Id) -> Error {
        messages::conflict(self.cmd, &self.label(self.given_member(id)), &[self.label(self.given_member(other))])
    }

    /// For a group, the member that was given, which is what the user wrote.
    fn given_member<'a>(&'a self, id: &'a Id) -> &'a Id {
        match self.cmd.find_group(id).and_then(|group| group.args.iter().find(|member| self.explicit(member))) {
            Some(member) => self.given_member(member),
            None => id,
        }
    }

    fn check_required(&self) -> Result<(), Error> {
        // An exclusive argument stands alone, so nothing can be required beside it.
        if self.cmd.args.iter().any(|arg| arg.is_exclusive_set() && self.explicit(&arg.id)) {
            return Ok(());
        }
        let mut needed: Vec<&Id> = Vec::new();
        for arg in &self.cmd.args {
            if self.is_required(arg) && !self.present(&arg.id) {
                needed.push(&arg.id);
            }
            if self.explicit(&arg.id) {
                for (predicate, other) in &arg.requires {
                    let applies = match predicate {
                        ArgPredicate::IsPresent => true,
                        ArgPredicate::Equals(value) => self.has_value(&arg.id, value),
                    };
                    if applies && !self.present(other) {
                        needed.push(other);
                    }
                }
            }
        }
        for group in &self.cmd.groups {
            if group.required && !self.present(&group.id) {
                needed.push(&group.id);
            }
            if self.present(&group.id) {
                needed.extend(group.requires.iter().filter(|other| !self.present(other)));
            }
        }
        if needed.is_empty() {
            return Ok(());
        }
        let ruled_out = self.ruled_out();
        let mut listed = std::collections::BTreeSet::new();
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
    fn ruled_out(&self) -> std::collections::BTreeSet<&Id> {
        let is_arg = |id: &Id| self.cmd.find_arg(id).is_some();
        let mut ruled_out = std::collections::BTreeSet::new();
        for arg in &self.cmd.args {
            let others = arg.conflicts.iter().filter(|&other| *other != arg.id && is_arg(other));
            if self.explicit(&arg.id) {
                ruled_out.extend(others.clone());
            }
            if others.clone().any(|other| self.explicit(other)) {
                ruled_out.insert(&arg.id);
            }
        }
        ruled_out
    }

    fn is_required(&self, arg: &Arg) -> bool {
        let required_if_any = arg.required_if_any.iter().any(|(id, value)| self.has_value(id, value));
        let required_if_all =
            !arg.required_if_all.is_empty() && arg.required_if_all.iter().all(|(id, value)| self.has_value(id, value));
        if required_if_any || required_if_all {
            return true;
        }
        let unless = !arg.required_unless_any.is_empty() || !arg.required_unless_all.is_empty();
        if !arg.is_required_set() && !unless {
            return false;
        }
        let waived_any = arg.required_unless_any.iter().any(|other| self.explicit(other));
        let waived_all =
            !arg.required_unless_all.is_empty() && arg.required_unless_all.iter().all(|other| self.explicit(other));
        !(waived_any || waived_all)
    }
}
