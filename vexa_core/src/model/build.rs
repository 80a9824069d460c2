//! Building a command before it is parsed or its help is shown.

use super::action::ArgAction;
use super::arg::Arg;
use super::command::Command;
use super::id::Id;

const HELP_SUBCOMMAND: &str = "help";

/// The id external-subcommand values live under.
static EXTERNAL: Id = Id::external();

impl Command {
    /// Builds the command and all its subcommands: applies deferred
    /// settings, adds the automatic help and version flags and the `help`
    /// subcommand, passes global arguments down, and (in debug builds)
    /// checks the definitions for mistakes.
    pub fn build(&mut self) {
        self.build_with_subcommands(Command::build);
    }

    /// Builds the command and checks the definitions of it and every
    /// subcommand now, in any build, panicking at the first mistake with a
    /// message that says what to change (a test of the application calls
    /// it). Debug builds also check each command when it is first built.
    pub fn debug_assert(mut self) {
        super::debug_asserts::assert_deferred_tree(&self);
        self.build();
        super::debug_asserts::assert_tree(&self);
    }

    /// Builds this command alone (not its subcommands), once.
    pub(crate) fn build_self(&mut self) {
        if self.built {
            return;
        }
        self.built = true;
        self.apply_deferred();
        if let Some(work) = crate::on_use::global_work() {
            (work.add_parent_globals)(self);
        }
        self.settle_args();
        self.apply_command_wide();
        self.merge_aliases();
        self.sync_groups();
        self.add_help_flag();
        self.add_version_flag();
        self.index_args();
        self.add_help_subcommand();
        self.pass_down();
        self.known_ids = std::sync::OnceLock::new();
        #[cfg(debug_assertions)]
        super::debug_asserts::assert_command(self);
    }

    /// Readies this command for its help: builds it, and gives the
    /// subcommands it lists their deferred settings (which may set their
    /// about text or hide them); a listed subcommand shows its name, not
    /// its usage name, so none is made. A flattened help shows the
    /// subcommands' own arguments and usage, so they are built too.
    pub(crate) fn build_for_help(&mut self) {
        if self.flags.flatten_help {
            self.build_with_subcommands(Command::build_self);
        } else {
            self.build_self();
            self.apply_deferred_of_subcommands();
        }
    }

    /// Builds this command, then readies each subcommand with `each`.
    pub(crate) fn build_with_subcommands(&mut self, each: fn(&mut Command)) {
        self.build_self();
        let this = &mut **self;
        let parent = this.bin_name.as_deref().or(this.usage_name.as_deref()).unwrap_or(&this.name);
        for sub in &mut this.subcommands {
            sub.set_usage_parent(parent);
            each(sub);
        }
    }

    /// Applies the deferred settings of the subcommands, as what they say
    /// about hiding them matters before a subcommand is suggested.
    pub(crate) fn apply_deferred_of_subcommands(&mut self) {
        for sub in &mut self.subcommands {
            sub.apply_deferred();
        }
    }

    /// Applies the deferred settings; the command stays built or not. In
    /// debug builds, one that changes how the command is called (matched
    /// before it is built) is refused.
    fn apply_deferred(&mut self) {
        if self.ext().deferred.is_empty() {
            return;
        }
        #[cfg(debug_assertions)]
        let called = super::debug_asserts::Calling::of(self);
        // Only `defer` adds settings to run, and it sets the switch.
        if let Some(run) = crate::on_use::run_deferred() {
            run(self);
        }
        #[cfg(debug_assertions)]
        called.assert_kept(self);
    }

    pub(crate) fn run_deferred(&mut self) {
        let built = self.built;
        while !self.ext().deferred.is_empty() {
            let deferred = std::mem::take(&mut self.ext_mut().deferred);
            for f in deferred {
                let cmd = std::mem::take(self);
                *self = f(cmd);
            }
        }
        // `take` reset the flag together with the rest.
        self.built = built;
    }

    pub(crate) fn add_parent_globals(&mut self) {
        let Some(globals) = self.parent_globals.take() else { return };
        let first_added = self.args.len();
        for arg in globals.iter() {
            if self.find_arg(&arg.id).is_none() {
                let mut arg = arg.clone();
                arg.display_order = None;
                self.push_arg(arg);
            }
        }
        if !self.args[first_added..].iter().any(Arg::refers_to_others) {
            return;
        }
        // What a global argument says about its parent's own arguments is
        // checked by the parent, which also sees the values given here.
        // Gathered by loops: a collect of chained adapters was twice the code.
        let mut known: Vec<Id> = Vec::new();
        for arg in &self.args {
            known.push(arg.id.clone());
            known.extend_from_slice(&arg.groups);
        }
        for group in &self.groups {
            known.push(group.id.clone());
        }
        for arg in &mut self.args[first_added..] {
            arg.keep_references(|id| known.contains(id));
        }
    }

    /// Fills in what argument settings imply: the action's value parser when
    /// none is given, as many values as there are value names, and any
    /// number of values for an appending positional.
    fn settle_args(&mut self) {
        for arg in &mut self.args {
            if arg.value_parser.is_none() {
                arg.value_parser = Some(super::value_parser::ValueParser::implied_by(*arg.get_action()));
            }
            if arg.num_args.is_none() && arg.value_names.len() > 1 && arg.get_action().takes_values() {
                arg.num_args = Some(arg.value_names.len().into());
            }
            if arg.num_args.is_none() && arg.is_positional() && *arg.get_action() == ArgAction::Append {
                arg.num_args = Some((1..).into());
            }
        }
    }

    /// Gives the arguments the settings the command gives all of them; the
    /// command-wide `trailing_var_arg` goes to the last positional.
    fn apply_command_wide(&mut self) {
        let flags = self.flags;
        for arg in &mut self.args {
            arg.flags.hide_possible_values |= flags.hide_possible_values;
            arg.flags.allow_hyphen_values |= flags.allow_hyphen_values;
            arg.flags.allow_negative_numbers |= flags.allow_negative_numbers;
        }
        if flags.trailing_var_arg {
            let last = self.positionals_in_order().into_iter().rfind(|&at| !self.args[at].is_last_set());
            if let Some(at) = last {
                self.args[at].flags.trailing_var_arg = true;
            }
        }
    }

    /// A name given twice to one argument or subcommand, as a name and an
    /// alias or as two aliases, is one name; shown in help if either is.
    fn merge_aliases(&mut self) {
        for arg in &mut self.args {
            let arg = &mut **arg;
            merge_names(&mut arg.aliases, arg.long.as_ref());
            merge_names(&mut arg.short_aliases, arg.short.as_ref());
        }
        for sub in &mut self.subcommands {
            let sub = &mut **sub;
            merge_names(&mut sub.aliases, Some(&sub.name));
            if let Some(ext) = sub.ext.as_deref_mut() {
                merge_names(&mut ext.short_flag_aliases, sub.short_flag.as_ref());
                merge_names(&mut ext.long_flag_aliases, sub.long_flag.as_ref());
            }
        }
    }

    /// Makes the groups named by `Arg::group` exist and list their members.
    fn sync_groups(&mut self) {
        for at in 0..self.args.len() {
            if self.args[at].groups.is_empty() {
                continue;
            }
            for group_id in self.args[at].groups.clone() {
                let arg_id = self.args[at].id.clone();
                match self.groups.iter_mut().find(|group| group.id == group_id) {
                    Some(group) if group.args.contains(&arg_id) => {}
                    Some(group) => group.args.push(arg_id),
                    None => self.groups.push(super::ArgGroup::new(group_id).arg(arg_id)),
                }
            }
        }
    }

    /// The ids `ArgMatches` answers for: arguments, groups, and the empty id
    /// of external subcommands (a few as defined, many sorted: see
    /// `known_position`); collected once for a built command.
    #[inline]
    pub(crate) fn known_ids(&self) -> &std::sync::Arc<[Id]> {
        match self.known_ids.get() {
            Some(known) => known,
            None => self.first_known_ids(),
        }
    }

    #[inline(never)]
    fn first_known_ids(&self) -> &std::sync::Arc<[Id]> {
        self.known_ids.get_or_init(|| self.collect_known_ids())
    }

    fn collect_known_ids(&self) -> std::sync::Arc<[Id]> {
        let external = self.flags.allow_external_subcommands.then_some(&EXTERNAL);
        let count = self.args.len() + self.groups.len();
        if count >= SCANNED_UP_TO {
            let mut ids: Vec<&Id> = Vec::with_capacity(count + 1);
            self.push_own_ids(external, |id| ids.push(id));
            return sorted_ids(&ids);
        }
        // A few ids are scanned (see `known_position`): kept as defined,
        // gathered on the stack by loops (no adapter chain collected for
        // this alone) and copied by the function the sorted ids share.
        let mut ids: [&Id; SCANNED_UP_TO] = [&EXTERNAL; SCANNED_UP_TO];
        let mut len = 0;
        self.push_own_ids(external, |id| {
            ids[len] = id;
            len += 1;
        });
        owned_ids(&ids[..len])
    }

    /// Hands `push` the ids of the arguments, then of the groups, then
    /// `external`'s.
    #[inline]
    fn push_own_ids<'a>(&'a self, external: Option<&'a Id>, mut push: impl FnMut(&'a Id)) {
        for arg in &self.args {
            push(&arg.id);
        }
        for group in &self.groups {
            push(&group.id);
        }
        if let Some(id) = external {
            push(id);
        }
    }

    fn has_long_help(&self) -> bool {
        self.ext().long_about.is_some()
            || self.ext().before_long_help.is_some()
            || self.ext().after_long_help.is_some()
            || self.args.iter().any(shows_more_in_long_help)
    }

    fn add_help_flag(&mut self) {
        if self.flags.disable_help_flag || self.find_arg(&Id::help()).is_some() {
            return;
        }
        let Some(arg) = self.auto_flag(Id::help(), 'h', "help", ArgAction::Help) else { return };
        let arg = if self.has_long_help() {
            arg.help("Print help (see more with '--help')").long_help("Print help (see a summary with '-h')")
        } else {
            arg.help("Print help")
        };
        self.push_auto_flag(arg);
    }

    fn add_version_flag(&mut self) {
        let has_version = self.version.is_some() || self.ext().long_version.is_some();
        if !has_version || self.flags.disable_version_flag || self.find_arg(&Id::version()).is_some() {
            return;
        }
        if let Some(arg) = self.auto_flag(Id::version(), 'V', "version", ArgAction::Version) {
            self.push_auto_flag(arg.help("Print version"));
        }
    }

    /// An automatic flag with the short and long names no user argument took.
    fn auto_flag(&self, id: Id, short: char, long: &'static str, action: ArgAction) -> Option<Arg> {
        let short = (!self.args.iter().any(|arg| arg.matches_short(short))).then_some(short);
        let long = (!self.args.iter().any(|arg| arg.matches_long(long))).then_some(long);
        if short.is_none() && long.is_none() {
            return None;
        }
        Some(Arg::new(id).short(short).long(long).action(action))
    }

    /// Adds an automatic flag in the default section, after the user's arguments.
    fn push_auto_flag(&mut self, mut arg: Arg) {
        arg.help_heading = Some(None);
        self.push_arg(arg);
    }

    fn add_help_subcommand(&mut self) {
        if self.subcommands.is_empty()
            || self.flags.disable_help_subcommand
            || self.subcommands.iter().any(|sub| sub.is_called(HELP_SUBCOMMAND))
        {
            return;
        }
        let mut help = Command::new(HELP_SUBCOMMAND)
            .about("Print this message or the help of the given subcommand(s)")
            .disable_help_flag(true)
            .disable_version_flag(true)
            .display_order(usize::MAX);
        help.flags.is_help_subcommand = true;
        // Its one argument, without room for more.
        help.args.reserve_exact(1);
        help.push_arg(Arg::new("subcommand").action(ArgAction::Append).num_args(..).value_name("COMMAND"));
        self.subcommands.push(help);
    }

    /// The global arguments, to be shared by the subcommands; `None` when
    /// there are none or nobody to share them with.
    pub(crate) fn shared_globals(&self) -> Option<std::sync::Arc<[Arg]>> {
        if self.subcommands.is_empty() || !self.args.iter().any(Arg::is_global_set) {
            return None;
        }
        Some(self.args.iter().filter(|arg| arg.is_global_set()).cloned().collect())
    }

    /// Takes the global arguments of the parent, shared until this command is built.
    pub(crate) fn receive_globals(&mut self, globals: &std::sync::Arc<[Arg]>) {
        self.parent_globals = Some(match self.parent_globals.take() {
            None => globals.clone(),
            Some(earlier) => earlier.iter().chain(globals.iter()).cloned().collect(),
        });
    }

    /// Hands global arguments and shared settings to the subcommands, to be
    /// applied when each is built.
    fn pass_down(&mut self) {
        let work = crate::on_use::global_work();
        let globals = work.and_then(|work| (work.shared)(self));
        let mut subcommands = std::mem::take(&mut self.subcommands);
        for sub in &mut subcommands {
            if sub.flags.is_help_subcommand {
                continue;
            }
            if let (Some(work), Some(globals)) = (work, &globals) {
                (work.receive)(sub, globals);
            }
            if self.flags.propagate_version {
                sub.flags.propagate_version = true;
                if sub.version.is_none() && sub.ext().long_version.is_none() {
                    sub.version = self.version.clone();
                    if let Some(long_version) = self.ext.as_ref().and_then(|ext| ext.long_version.clone()) {
                        sub.ext_mut().long_version = Some(long_version);
                    }
                }
            }
            sub.styles = sub.styles.or(self.styles);
            sub.color = sub.color.or(self.color);
            sub.flags.disable_colored_help |= self.flags.disable_colored_help;
            sub.flags.help_expected |= self.flags.help_expected;
            sub.flags.ignore_errors |= self.flags.ignore_errors;
            sub.flags.args_override_self |= self.flags.args_override_self;
            sub.term_width = sub.term_width.or(self.term_width);
            sub.max_term_width = sub.max_term_width.or(self.max_term_width);
        }
        self.subcommands = subcommands;
    }
}

/// Up to this many known ids are kept as defined (repeats included) and
/// scanned; more are sorted, each once, and searched by halves.
const SCANNED_UP_TO: usize = 16;

/// The position of `id` among a command's known ids (see `collect_known_ids`).
#[inline]
pub(crate) fn known_position(known: &[Id], id: &str) -> Option<usize> {
    if known.len() <= SCANNED_UP_TO {
        return known.iter().position(|known| super::id::same_text(known, id));
    }
    known.binary_search_by(|known| known.as_str().cmp(id)).ok()
}

/// `ids` sorted, each once.
fn sorted_ids(ids: &[&Id]) -> std::sync::Arc<[Id]> {
    let mut order: Vec<(usize, usize)> = (0..ids.len()).map(|at| (at, 0)).collect();
    crate::sort::sort_pairs(&mut order, &|&(a, _), &(b, _)| ids[a].cmp(ids[b]));
    let mut sorted: Vec<&Id> = Vec::with_capacity(order.len());
    for &(at, _) in &order {
        if sorted.last() != Some(&ids[at]) {
            sorted.push(ids[at]);
        }
    }
    owned_ids(&sorted)
}

/// The shared list of copies of `ids`.
fn owned_ids(ids: &[&Id]) -> std::sync::Arc<[Id]> {
    ids.iter().map(|&id| id.clone()).collect()
}

/// Drops the aliases that repeat `own` (the item's own name) or an earlier
/// alias, which becomes visible when a dropped one was.
#[inline]
fn merge_names<T: PartialEq>(aliases: &mut Vec<(T, bool)>, own: Option<&T>) {
    if !aliases.is_empty() {
        merge_given_names(aliases, own);
    }
}

fn merge_given_names<T: PartialEq>(aliases: &mut Vec<(T, bool)>, own: Option<&T>) {
    let mut merged: Vec<(T, bool)> = Vec::with_capacity(aliases.len());
    for (name, visible) in aliases.drain(..) {
        if own == Some(&name) {
            continue;
        }
        match merged.iter_mut().find(|(earlier, _)| *earlier == name) {
            Some(earlier) => earlier.1 |= visible,
            None => merged.push((name, visible)),
        }
    }
    *aliases = merged;
}

/// Whether `--help` shows more of `arg` than `-h`: a long help text, an
/// argument hidden only from the summary, or possible values with help
/// texts, which only the long help lists.
fn shows_more_in_long_help(arg: &Arg) -> bool {
    let described_values = || {
        !arg.is_hide_possible_values_set()
            && arg.each_possible_value().is_some_and(|mut values| values.any(|pv| !pv.is_hide_set() && pv.get_help().is_some()))
    };
    !arg.is_hide_set() && (arg.ext().long_help.is_some() || arg.is_hide_short_help_set() || described_values())
}

#[cfg(test)]
mod tests {
    use super::{known_position, SCANNED_UP_TO};
    use crate::model::{Arg, ArgGroup, Command};

    #[test]
    fn known_ids_are_found_and_many_sorted_each_once() {
        let many: Vec<String> = (0..20).rev().map(|n| format!("id{n:02}")).collect();
        let many_sorted: Vec<String> = (0..20).map(|n| format!("id{n:02}")).collect();
        let with_twice: Vec<String> = many.iter().cloned().chain(["id07".to_owned()]).collect();
        let cases: [(Vec<String>, &[&str], bool, Vec<String>); 6] = [
            (vec![], &[], false, vec![]),
            (["b", "a", "c"].map(String::from).to_vec(), &[], false, ["a", "b", "c"].map(String::from).to_vec()),
            (["x"].map(String::from).to_vec(), &["g"], true, ["", "g", "x"].map(String::from).to_vec()),
            (["d", "a"].map(String::from).to_vec(), &["a"], false, ["a", "d"].map(String::from).to_vec()),
            (many, &[], false, many_sorted.clone()),
            (with_twice, &["id03"], false, many_sorted),
        ];
        for (args, groups, external, expected) in cases {
            let cmd = Command::new("t")
                .args(args.iter().map(|id| Arg::new(id.clone())))
                .groups(groups.iter().map(|&id| ArgGroup::new(id)))
                .allow_external_subcommands(external);
            let known = cmd.collect_known_ids();
            for id in &expected {
                let at = known_position(&known, id).unwrap_or_else(|| panic!("{id} not found in {args:?} {groups:?}"));
                assert_eq!(known[at], id.as_str());
            }
            assert_eq!(known_position(&known, "absent"), None);
            let mut known: Vec<String> = known.iter().map(|id| id.as_str().to_owned()).collect();
            if known.len() <= SCANNED_UP_TO {
                known.sort();
                known.dedup();
            }
            assert_eq!(known, expected, "{args:?} {groups:?}");
        }
    }
}
