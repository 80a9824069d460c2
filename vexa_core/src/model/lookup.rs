//! The questions about a command's definition the parser and messages ask:
//! its arguments by long name, short name and id (through the `ArgIndex`
//! of a large command), overrides, and positionals in order.

use super::arg::Arg;
use super::arg_index::{long_name, ArgIndex};
use super::command::Command;
use super::id::Id;
use crate::sort::sorted_by_key;

impl Command {
    /// Indexes the arguments if the command is large; called once all
    /// arguments are in place.
    pub(crate) fn index_args(&mut self) {
        self.arg_index = ArgIndex::new(&self.args);
    }

    /// The index, when it still describes the arguments.
    fn indexed(&self) -> Option<&ArgIndex> {
        let index = &self.arg_index;
        (index.built && index.ids.len() == self.args.len()).then_some(index)
    }

    /// The position of the first argument with this long name or alias.
    pub(crate) fn position_of_long(&self, name: &str) -> Option<usize> {
        let Some(index) = self.indexed() else {
            return self.args.iter().position(|arg| arg.matches_long(name));
        };
        let first = index.longs.partition_point(|&entry| long_name(&self.args, entry) < name);
        let &entry = index.longs.get(first)?;
        (long_name(&self.args, entry) == name).then_some(entry.0)
    }

    /// The position of the first argument with this short name or alias.
    pub(crate) fn position_of_short(&self, name: char) -> Option<usize> {
        let Some(index) = self.indexed() else {
            return self.args.iter().position(|arg| arg.matches_short(name));
        };
        let name = name as usize;
        let first = index.shorts.partition_point(|&(c, _)| c < name);
        index.shorts.get(first).filter(|(c, _)| *c == name).map(|&(_, at)| at)
    }

    /// The position of the first argument with this id.
    pub(crate) fn position_of_id(&self, id: &str) -> Option<usize> {
        let Some(index) = self.indexed() else {
            return self.args.iter().position(|arg| arg.id == id);
        };
        let first = index.ids.partition_point(|&(at, _)| self.args[at].id.as_str() < id);
        index.ids.get(first).map(|&(at, _)| at).filter(|&at| self.args[at].id == id)
    }

    /// Where `id` is among the known ids of the arguments and groups
    /// (known once the command is built).
    pub(crate) fn known_id_position(&self, id: &Id) -> Option<usize> {
        super::build::known_position(self.known_ids(), id.as_str())
    }

    /// The argument with this id.
    pub(crate) fn find_arg(&self, id: &Id) -> Option<&Arg> {
        self.position_of_id(id.as_str()).map(|at| &self.args[at])
    }

    /// Calls `f` with each other argument that overrides the argument at
    /// `at` or that it overrides: giving one clears the others.
    pub(crate) fn for_each_override_partner(&self, at: usize, mut f: impl FnMut(usize)) {
        if let Some(index) = self.indexed() {
            let first = index.overrides.partition_point(|&(a, _)| a < at);
            index.overrides[first..].iter().take_while(|&&(a, _)| a == at).for_each(|&(_, b)| f(b));
            return;
        }
        let arg = &self.args[at];
        for (other, other_arg) in self.args.iter().enumerate() {
            if other != at && (arg.ext().overrides.contains(&other_arg.id) || other_arg.ext().overrides.contains(&arg.id)) {
                f(other);
            }
        }
    }

    /// Positions of the positionals sorted by their index; those without
    /// one count by where they were defined.
    pub(crate) fn positionals_in_order(&self) -> Vec<usize> {
        let positionals: Vec<(usize, usize)> = self
            .args
            .iter()
            .enumerate()
            .filter(|(_, arg)| arg.is_positional())
            .enumerate()
            .map(|(nth, (at, arg))| (arg.get_index().unwrap_or(nth + 1), at))
            .collect();
        if positionals.is_sorted_by_key(|&(index, _)| index) {
            return positionals.into_iter().map(|(_, at)| at).collect();
        }
        sorted_by_key(&positionals, |&(index, _)| index).into_iter().map(|(_, at)| at).collect()
    }

    /// The positionals in order (see `positionals_in_order`).
    pub(crate) fn ordered_positionals(&self) -> Vec<&Arg> {
        self.positionals_in_order().into_iter().map(|at| &self.args[at]).collect()
    }
}
