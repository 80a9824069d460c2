//! Parse results: `ArgMatches` and what it hands out.

mod error;
mod iter;
mod matched_arg;
mod store;
mod value_source;

use std::any::Any;

pub use error::MatchesError;
pub use iter::{Indices, OccurrencesRef, RawValues, Values, ValuesRef};
pub(crate) use matched_arg::MatchedArg;
pub use value_source::ValueSource;

use crate::model::Id;
use crate::few::Few;
use crate::outlined::outlined;
use store::Store;
use crate::model::any_value::AnyValues;
use crate::model::AnyValueId;

outlined! {
/// The results of parsing one command: the values of its arguments and
/// groups, and the subcommand that was given.
///
/// Values are looked up by id and read in the type the argument's value parser
/// makes ([`Arg::value_parser`](crate::Arg::value_parser)): a `String` when it
/// has none, `bool` for the flags of [`ArgAction::SetTrue`](crate::ArgAction::SetTrue)
/// and `SetFalse`, `u8` for [`ArgAction::Count`](crate::ArgAction::Count). Asking
/// for another type is a mistake in the program: the `get_*` methods panic, the
/// `try_get_*` ones return a [`MatchesError`].
///
/// A group ([`ArgGroup`](crate::ArgGroup)) is present when one of its members
/// was given; its values are the [`Id`]s of the members given, in the order the
/// group lists them:
///
/// ```
/// use vexa::{Arg, ArgAction, ArgGroup, Command, Id};
///
/// let cmd = Command::new("vcs")
///     .arg(Arg::new("major").long("major").action(ArgAction::SetTrue))
///     .arg(Arg::new("minor").long("minor").action(ArgAction::SetTrue))
///     .group(ArgGroup::new("bump").args(["major", "minor"]));
/// let matches = cmd.try_get_matches_from(["vcs", "--minor"]).unwrap();
/// assert_eq!(matches.get_one::<Id>("bump").map(Id::as_str), Some("minor"));
/// ```
    pub struct ArgMatches(MatchesFields);
}

/// The contents of an [`ArgMatches`].
#[derive(Clone, Default)]
pub struct MatchesFields {
    args: Store,
    pub(crate) subcommand: Option<Box<SubCommand>>,
}

impl std::fmt::Debug for ArgMatches {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.debug_struct("ArgMatches").field("args", &self.args).field("subcommand", &self.subcommand).finish()
    }
}

#[derive(Clone, Debug)]
pub(crate) struct SubCommand {
    pub(crate) name: String,
    pub(crate) matches: ArgMatches,
}

/// Panics with the lookup error: asking for the wrong type is a mistake in
/// the program, not in its input.
fn expect_ok<T>(id: &str, result: Result<T, MatchesError>) -> T {
    result.unwrap_or_else(|err| panic!("mismatch between the definition and the access of '{id}': {err}"))
}

/// Absent for an unknown id, an error for the wrong type.
fn unknown_is_absent<T>(result: Result<Option<T>, MatchesError>) -> Result<Option<T>, MatchesError> {
    match result {
        Err(MatchesError::UnknownArgument { .. }) => Ok(None),
        other => other,
    }
}

impl ArgMatches {
    /// The first value of `id`; `None` when it has none (no value given and
    /// no default, or an id the command does not define).
    ///
    /// ```
    /// use vexa::{value_parser, Arg, Command};
    ///
    /// let cmd = Command::new("serve")
    ///     .arg(Arg::new("port").long("port").value_parser(value_parser!(u16)))
    ///     .arg(Arg::new("host").long("host"));
    /// let matches = cmd.try_get_matches_from(["serve", "--port", "8080"]).unwrap();
    /// assert_eq!(matches.get_one::<u16>("port"), Some(&8080));
    /// assert_eq!(matches.get_one::<String>("host"), None);
    /// ```
    ///
    /// # Panics
    /// When the values are not of type `T`.
    pub fn get_one<T: Any + Clone + Send + Sync + 'static>(&self, id: &str) -> Option<&T> {
        expect_ok(id, unknown_is_absent(self.try_get_one(id)))
    }

    /// All values of `id`, of every occurrence, in the order they were given;
    /// `None` when it has none.
    ///
    /// ```
    /// use vexa::{Arg, ArgAction, Command};
    ///
    /// let cmd = Command::new("cc").arg(Arg::new("include").short('I').action(ArgAction::Append));
    /// let matches = cmd.try_get_matches_from(["cc", "-I", "src", "-Ivendor"]).unwrap();
    /// let dirs: Vec<&String> = matches.get_many::<String>("include").unwrap().collect();
    /// assert_eq!(dirs, ["src", "vendor"]);
    /// ```
    ///
    /// # Panics
    /// When the values are not of type `T`.
    pub fn get_many<T: Any + Clone + Send + Sync + 'static>(&self, id: &str) -> Option<ValuesRef<'_, T>> {
        expect_ok(id, unknown_is_absent(self.try_get_many(id)))
    }

    /// The values of `id` grouped by occurrence.
    ///
    /// # Panics
    /// When the values are not of type `T`.
    pub fn get_occurrences<T: Any + Clone + Send + Sync + 'static>(&self, id: &str) -> Option<OccurrencesRef<'_, T>> {
        expect_ok(id, unknown_is_absent(self.try_get_occurrences(id)))
    }

    /// The values of `id` as given on the command line (or in the default
    /// or environment).
    pub fn get_raw(&self, id: &str) -> Option<RawValues<'_>> {
        self.find(id).map(|matched| RawValues { inner: matched.raw_values() })
    }

    /// Whether the flag `id` is set; `false` when it is absent.
    ///
    /// ```
    /// use vexa::{Arg, ArgAction, Command};
    ///
    /// let cmd = Command::new("ls")
    ///     .arg(Arg::new("all").short('a').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("long").short('l').action(ArgAction::SetTrue));
    /// let matches = cmd.try_get_matches_from(["ls", "-a"]).unwrap();
    /// assert!(matches.get_flag("all"));
    /// assert!(!matches.get_flag("long"));
    /// ```
    ///
    /// # Panics
    /// When `id` does not store `bool`.
    pub fn get_flag(&self, id: &str) -> bool {
        self.get_one::<bool>(id).copied().unwrap_or(false)
    }

    /// How often the counted flag `id` was given.
    ///
    /// # Panics
    /// When `id` does not store `u8`.
    pub fn get_count(&self, id: &str) -> u8 {
        self.get_one::<u8>(id).copied().unwrap_or(0)
    }

    /// Whether `id` has values or was given (defaults count).
    pub fn contains_id(&self, id: &str) -> bool {
        self.find(id).is_some()
    }

    /// The ids present, in the order they were first seen.
    pub fn ids(&self) -> impl Iterator<Item = &Id> {
        self.args.iter().map(|(id, _)| id)
    }

    /// Whether any argument was given explicitly.
    pub fn args_present(&self) -> bool {
        self.args.iter().any(|(_, matched)| matched.source.is_explicit())
    }

    /// Where the values of `id` came from.
    pub fn value_source(&self, id: &str) -> Option<ValueSource> {
        self.find(id).map(|matched| matched.source)
    }

    /// The command-line position of the first value of `id` (0 is the program name).
    pub fn index_of(&self, id: &str) -> Option<usize> {
        self.find(id)?.indices.first().copied()
    }

    /// The command-line positions of the values of `id`.
    pub fn indices_of(&self, id: &str) -> Option<Indices<'_>> {
        self.find(id).map(|matched| Indices { inner: matched.indices.iter() })
    }

    /// Takes the first value of `id` out of the results.
    ///
    /// # Panics
    /// When the values are not of type `T`.
    pub fn remove_one<T: Any + Clone + Send + Sync + 'static>(&mut self, id: &str) -> Option<T> {
        expect_ok(id, unknown_is_absent(self.try_remove_one(id)))
    }

    /// Takes all values of `id` out of the results.
    ///
    /// # Panics
    /// When the values are not of type `T`.
    pub fn remove_many<T: Any + Clone + Send + Sync + 'static>(&mut self, id: &str) -> Option<Values<T>> {
        expect_ok(id, unknown_is_absent(self.try_remove_many(id)))
    }

    /// As [`ArgMatches::get_one`], with errors instead of panics.
    pub fn try_get_one<T: Any + Clone + Send + Sync + 'static>(&self, id: &str) -> Result<Option<&T>, MatchesError> {
        let Some(matched) = self.checked::<T>(id)? else { return Ok(None) };
        Ok(matched.values::<T>().first())
    }

    /// As [`ArgMatches::get_many`], with errors instead of panics.
    pub fn try_get_many<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Result<Option<ValuesRef<'_, T>>, MatchesError> {
        let Some(matched) = self.checked::<T>(id)? else { return Ok(None) };
        Ok(Some(ValuesRef { inner: matched.values::<T>().iter() }))
    }

    /// As [`ArgMatches::get_occurrences`], with errors instead of panics.
    pub fn try_get_occurrences<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Result<Option<OccurrencesRef<'_, T>>, MatchesError> {
        let Some(matched) = self.checked::<T>(id)? else { return Ok(None) };
        Ok(Some(OccurrencesRef { values: matched.values::<T>(), ends: matched.occurrence_ends().iter(), start: 0 }))
    }

    /// As [`ArgMatches::get_raw`], with an error for an unknown id.
    pub fn try_get_raw(&self, id: &str) -> Result<Option<RawValues<'_>>, MatchesError> {
        self.check_known(id)?;
        Ok(self.get_raw(id))
    }

    /// As [`ArgMatches::contains_id`], with an error for an unknown id.
    pub fn try_contains_id(&self, id: &str) -> Result<bool, MatchesError> {
        self.check_known(id)?;
        Ok(self.contains_id(id))
    }

    /// As [`ArgMatches::remove_one`], with errors instead of panics.
    pub fn try_remove_one<T: Any + Clone + Send + Sync + 'static>(&mut self, id: &str) -> Result<Option<T>, MatchesError> {
        Ok(self.take_values::<T>(id)?.and_then(|values| values.into_iter().next()))
    }

    /// As [`ArgMatches::remove_many`], with errors instead of panics.
    pub fn try_remove_many<T: Any + Clone + Send + Sync + 'static>(
        &mut self,
        id: &str,
    ) -> Result<Option<Values<T>>, MatchesError> {
        Ok(self.take_values::<T>(id)?.map(|values| Values { inner: values.into_vec().into_iter() }))
    }

    /// The name and results of the subcommand given: match on the name and
    /// read the subcommand's own arguments from its results.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("git")
    ///     .subcommand(Command::new("clone").arg(Arg::new("url").required(true)))
    ///     .subcommand(Command::new("status"));
    /// let matches = cmd.try_get_matches_from(["git", "clone", "https://example.org/r.git"]).unwrap();
    /// match matches.subcommand() {
    ///     Some(("clone", sub)) => assert_eq!(sub.get_one::<String>("url").unwrap(), "https://example.org/r.git"),
    ///     Some(("status", _)) => unreachable!(),
    ///     other => panic!("unexpected {other:?}"),
    /// }
    /// ```
    pub fn subcommand(&self) -> Option<(&str, &ArgMatches)> {
        self.subcommand.as_deref().map(|sub| (sub.name.as_str(), &sub.matches))
    }

    /// The name and results of the subcommand given, mutably.
    pub fn subcommand_mut(&mut self) -> Option<(&str, &mut ArgMatches)> {
        self.subcommand.as_deref_mut().map(|sub| (sub.name.as_str(), &mut sub.matches))
    }

    /// The name of the subcommand given.
    pub fn subcommand_name(&self) -> Option<&str> {
        self.subcommand.as_deref().map(|sub| sub.name.as_str())
    }

    /// The results of the subcommand `name`, if it was the one given.
    pub fn subcommand_matches(&self, name: &str) -> Option<&ArgMatches> {
        self.subcommand().filter(|(given, _)| *given == name).map(|(_, matches)| matches)
    }

    /// Takes the subcommand's name and results out.
    pub fn remove_subcommand(&mut self) -> Option<(String, ArgMatches)> {
        self.subcommand.take().map(|sub| (sub.name, sub.matches))
    }
}

// Lookup internals, and `drop_defaults`.
impl ArgMatches {
    /// Empty results for a command defining the ids `known` (see `Command::known_ids`).
    pub(crate) fn for_ids(known: std::sync::Arc<[Id]>) -> Self {
        MatchesFields { args: Store::new(known), subcommand: None }.into()
    }

    /// Where `id` is among the entries in the order they were recorded.
    pub(crate) fn recorded_position(&self, id: &str) -> Option<usize> {
        self.args.position(id)
    }

    /// The entry at a position `recorded_position` gave.
    pub(crate) fn recorded_at(&self, at: usize) -> (&Id, &MatchedArg) {
        self.args.at(at)
    }

    pub(crate) fn find(&self, id: &str) -> Option<&MatchedArg> {
        self.args.find(id)
    }

    fn check_known(&self, id: &str) -> Result<(), MatchesError> {
        if self.args.is_known(id) || self.find(id).is_some() {
            Ok(())
        } else {
            Err(MatchesError::UnknownArgument { id: id.to_owned() })
        }
    }

    fn check_type<T: Any>(matched: &MatchedArg) -> Result<(), MatchesError> {
        Self::check_type_id(matched, AnyValueId::of::<T>())
    }

    fn check_type_id(matched: &MatchedArg, expected: AnyValueId) -> Result<(), MatchesError> {
        if matched.type_id() == expected {
            Ok(())
        } else {
            Err(MatchesError::Downcast { actual: matched.type_id(), expected })
        }
    }

    fn checked<T: Any>(&self, id: &str) -> Result<Option<&MatchedArg>, MatchesError> {
        let Some(matched) = self.find(id) else {
            self.check_known(id)?;
            return Ok(None);
        };
        Self::check_type::<T>(matched)?;
        Ok(Some(matched))
    }

    /// The values of `id` taken out of the results, when they are of type
    /// `T`. Only the downcast is made for each type; `take_entry` does the rest.
    fn take_values<T: Any>(&mut self, id: &str) -> Result<Option<Few<T>>, MatchesError> {
        let mut values = Few::default();
        let taken = self.take_entry(id, AnyValueId::of::<T>(), &mut |all| values = all.take_few::<T>().unwrap_or_default())?;
        Ok(taken.then_some(values))
    }

    /// Takes the entry of `id` out when its values are of type `expected`,
    /// hands its values to `take` and drops the rest; whether there was one.
    fn take_entry(&mut self, id: &str, expected: AnyValueId, take: &mut dyn FnMut(&mut AnyValues)) -> Result<bool, MatchesError> {
        // An id with an entry is known: the search of the known ids is made
        // only for one without.
        let check = |matched: &MatchedArg| Self::check_type_id(matched, expected);
        if self.args.take_with(id, check, |matched| take(matched.values_mut()))? {
            return Ok(true);
        }
        self.check_known(id)?;
        Ok(false)
    }

    /// Removes the values that came from defaults, here and in the subcommand, so
    /// that what reads the matches sees only what the command line or the environment
    /// gave. A derived [`FromArgMatches::update_from_arg_matches`](crate::FromArgMatches::update_from_arg_matches)
    /// needs no such step: it changes only what was given, and fills what it builds
    /// anew (an absent optional subcommand or group) with the defaults.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("app").arg(Arg::new("port").long("port").default_value("80"));
    /// let mut matches = cmd.try_get_matches_from(["app"]).unwrap();
    /// assert!(matches.contains_id("port"));
    /// matches.drop_defaults();
    /// assert!(!matches.contains_id("port"));
    /// ```
    pub fn drop_defaults(&mut self) {
        self.args.retain(|matched| matched.source.is_explicit());
        if let Some(sub) = self.subcommand.as_deref_mut() {
            sub.matches.drop_defaults();
        }
    }

    /// Records `matched` under `id`, replacing what was there.
    pub(crate) fn insert(&mut self, id: Id, matched: MatchedArg) {
        self.args.insert(id, matched);
    }

    /// Records `matched` under an `id` that has no entry yet (the ids of a
    /// command's arguments and groups are unique), without looking for one.
    pub(crate) fn insert_new(&mut self, id: Id, matched: MatchedArg) {
        self.args.insert_new(id, matched);
    }
}
