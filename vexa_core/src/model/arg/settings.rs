//! The builder methods of `Arg`: its settings.

use std::ffi::{OsStr, OsString};
use crate::model::action::ArgAction;
use crate::model::id::Id;
use crate::model::predicate::ArgPredicate;
use crate::model::range::ValueRange;
use crate::model::resettable::IntoResettable;
use crate::model::value_hint::ValueHint;
use crate::text::styled::StyledStr;
use crate::text::Str;
use crate::model::value_parser::ValueParser;
use super::{push_alias, Arg, ArgFields, DefaultIf};

impl Arg {
    /// An argument with the given id. The id is also its default value name.
    ///
    /// The id is what its values are read by from [`ArgMatches`](crate::ArgMatches);
    /// with neither [`short`](Arg::short) nor [`long`](Arg::long) the argument is
    /// positional.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("cat").arg(Arg::new("file"));
    /// let matches = cmd.try_get_matches_from(["cat", "notes.txt"]).unwrap();
    /// assert_eq!(matches.get_one::<String>("file").unwrap(), "notes.txt");
    /// ```
    pub fn new(id: impl Into<Id>) -> Self {
        Arg::with_id(id.into())
    }

    /// `new` past the conversion: the defaults are written once, here, not
    /// into every builder chain that starts an argument.
    #[inline(never)]
    fn with_id(id: Id) -> Self {
        let mut fields: Box<ArgFields> = Box::default();
        fields.id = id;
        Arg(std::mem::ManuallyDrop::new(fields))
    }

    /// Changes the id.
    #[must_use]
    pub fn id(mut self, id: impl Into<Id>) -> Self {
        self.id = id.into();
        self
    }

    option_setters! {
        /// The short name, as in `-n`. Short flags can be clustered
        /// (`-ab`), and a short option's value can follow it, attached
        /// (`-n5`, `-n=5`) or as the next word (`-n 5`).
        ///
        /// ```
        /// use vexa::{Arg, ArgAction, Command};
        ///
        /// let cmd = Command::new("head")
        ///     .arg(Arg::new("lines").short('n'))
        ///     .arg(Arg::new("quiet").short('q').action(ArgAction::SetTrue));
        /// let matches = cmd.try_get_matches_from(["head", "-qn5"]).unwrap();
        /// assert!(matches.get_flag("quiet"));
        /// assert_eq!(matches.get_one::<String>("lines").unwrap(), "5");
        /// ```
        short => short: char;
        /// The long name, as in `--name`. A long option's value follows
        /// it as `--name=value` or as the next word.
        ///
        /// ```
        /// use vexa::{Arg, Command};
        ///
        /// let cmd = Command::new("app").arg(Arg::new("output").long("output"));
        /// for argv in [["app", "--output=out.txt"].as_slice(), &["app", "--output", "out.txt"]] {
        ///     let matches = cmd.clone().try_get_matches_from(argv).unwrap();
        ///     assert_eq!(matches.get_one::<String>("output").unwrap(), "out.txt");
        /// }
        /// ```
        long => long: Str;
    }

    /// A hidden long alias.
    #[must_use]
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(&mut self.aliases, name, false);
        self
    }

    /// Hidden long aliases.
    #[must_use]
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), false)));
        self
    }

    /// A long alias shown in help.
    #[must_use]
    pub fn visible_alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(&mut self.aliases, name, true);
        self
    }

    /// Long aliases shown in help.
    #[must_use]
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), true)));
        self
    }

    alias_setters! {
        /// A hidden short alias.
        short_alias, short_aliases => short_aliases: char, false;
        /// A short alias shown in help.
        visible_short_alias, visible_short_aliases => short_aliases: char, true;
    }

    option_setters! {
        /// The help text of `-h` (and of `--help` when there is no long help).
        help => help: StyledStr;
        /// The help text of `--help`.
        long_help => @ext_mut long_help: StyledStr;
    }

    /// The placeholder of the value in help, as in `<NAME>`.
    #[must_use]
    pub fn value_name(mut self, name: impl IntoResettable<Str>) -> Self {
        self.value_names = name.into_resettable().into_option().into_iter().collect();
        self
    }

    /// One placeholder for each value of an occurrence.
    #[must_use]
    pub fn value_names(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.value_names = names.into_iter().map(Into::into).collect();
        self
    }

    option_setters! {
        /// How many values one occurrence takes: a count (`2`) or a range
        /// (`1..`, `0..=1`, `1..=3`). By default an option or positional
        /// takes one and a flag none.
        ///
        /// ```
        /// use vexa::{Arg, Command};
        ///
        /// let cmd = Command::new("draw").arg(Arg::new("point").long("point").num_args(2));
        /// let matches = cmd.clone().try_get_matches_from(["draw", "--point", "3", "4"]).unwrap();
        /// let point: Vec<&String> = matches.get_many::<String>("point").unwrap().collect();
        /// assert_eq!(point, ["3", "4"]);
        ///
        /// let err = cmd.try_get_matches_from(["draw", "--point", "3"]).unwrap_err();
        /// assert_eq!(err.kind(), vexa::error::ErrorKind::WrongNumberOfValues);
        /// ```
        num_args => num_args: ValueRange;
    }

    /// What an occurrence does: store its values ([`ArgAction::Set`], the
    /// default for an argument taking values), add them to earlier ones
    /// ([`ArgAction::Append`]), set a flag ([`ArgAction::SetTrue`]), count
    /// ([`ArgAction::Count`]), or show help or the version.
    ///
    /// ```
    /// use vexa::{Arg, ArgAction, Command};
    ///
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
    ///     .arg(Arg::new("force").long("force").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("tag").long("tag").action(ArgAction::Append));
    /// let matches = cmd.try_get_matches_from(["app", "-vvv", "--force", "--tag", "a", "--tag", "b"]).unwrap();
    /// assert_eq!(matches.get_count("verbose"), 3);
    /// assert!(matches.get_flag("force"));
    /// assert_eq!(matches.get_many::<String>("tag").unwrap().len(), 2);
    /// ```
    #[must_use]
    pub fn action(mut self, action: impl IntoResettable<ArgAction>) -> Self {
        self.action = action.into_resettable().into_option();
        if self.action == Some(ArgAction::Count) {
            // Counting is linked only by a program that counts (see `on_use`).
            crate::on_use::enable_count();
        }
        self
    }

    option_setters! {
        /// How values are parsed, and so their type in
        /// [`ArgMatches`](crate::ArgMatches): [`value_parser!`](crate::value_parser!)
        /// for a type, a list of accepted names, or a function from the text to a
        /// value or an error. A value that does not parse is a usage error naming it.
        ///
        /// ```
        /// use vexa::{value_parser, Arg, Command};
        ///
        /// fn even(text: &str) -> Result<u32, String> {
        ///     let n: u32 = text.parse().map_err(|_| "not a number".to_owned())?;
        ///     if n % 2 == 0 { Ok(n) } else { Err(format!("{n} is odd")) }
        /// }
        ///
        /// let cmd = Command::new("app")
        ///     .arg(Arg::new("jobs").long("jobs").value_parser(value_parser!(usize)))
        ///     .arg(Arg::new("mode").long("mode").value_parser(["fast", "safe"]))
        ///     .arg(Arg::new("pairs").long("pairs").value_parser(even));
        /// let matches = cmd.clone().try_get_matches_from(["app", "--jobs", "4", "--mode", "safe", "--pairs", "6"]).unwrap();
        /// assert_eq!(matches.get_one::<usize>("jobs"), Some(&4));
        /// assert_eq!(matches.get_one::<String>("mode").unwrap(), "safe");
        /// assert_eq!(matches.get_one::<u32>("pairs"), Some(&6));
        ///
        /// let err = cmd.try_get_matches_from(["app", "--mode", "slow"]).unwrap_err();
        /// assert_eq!(err.kind(), vexa::error::ErrorKind::InvalidValue);
        /// ```
        value_parser => value_parser: ValueParser;
    }

    /// Exactly `count` values per occurrence: the older form of
    /// [`Arg::num_args`] with a single count.
    #[must_use]
    pub fn number_of_values(mut self, count: usize) -> Self {
        self.num_args = Some(count.into());
        self
    }

    /// At least `count` values per occurrence (keeping a maximum set before).
    #[deprecated(note = "use `num_args(count..)`")]
    #[must_use]
    pub fn min_values(mut self, count: usize) -> Self {
        let max = self.num_args.map_or(usize::MAX, |range| range.max_values());
        self.num_args = Some((count..=max.max(count)).into());
        self.action = self.action.or(Some(ArgAction::Set));
        self
    }

    /// At most `count` values per occurrence (keeping a minimum set before,
    /// else at least one).
    #[deprecated(note = "use `num_args(1..=count)`")]
    #[must_use]
    pub fn max_values(mut self, count: usize) -> Self {
        let min = self.num_args.map_or(1, |range| range.min_values()).min(count);
        self.num_args = Some((min..=count).into());
        self.action = self.action.or(Some(ArgAction::Set));
        self
    }

    /// Whether the argument takes a value: `true` makes a flag an option
    /// taking one value, `false` a flag that is set when present.
    #[deprecated(note = "use `action(ArgAction::Set)` or `action(ArgAction::SetTrue)`")]
    #[must_use]
    pub fn takes_value(mut self, yes: bool) -> Self {
        self.action = Some(if yes { ArgAction::Set } else { ArgAction::SetTrue });
        self
    }

    /// Whether one occurrence takes one or more values.
    #[deprecated(note = "use `num_args(1..)`")]
    #[must_use]
    pub fn multiple_values(mut self, yes: bool) -> Self {
        self.num_args = Some(if yes { (1..).into() } else { 1.into() });
        self.action = self.action.or(Some(ArgAction::Set));
        self
    }

    /// Whether the argument may be given more than once, collecting the values
    /// of every occurrence (for a flag: counting them).
    #[deprecated(note = "use `action(ArgAction::Append)` or `action(ArgAction::Count)`")]
    #[must_use]
    pub fn multiple_occurrences(mut self, yes: bool) -> Self {
        if yes {
            self.action = Some(match self.action {
                Some(ArgAction::SetTrue | ArgAction::SetFalse | ArgAction::Count) => {
                    crate::on_use::enable_count();
                    ArgAction::Count
                }
                _ => ArgAction::Append,
            });
        }
        self
    }

    /// Match possible values regardless of case.
    #[deprecated(note = "use `ignore_case`")]
    #[must_use]
    pub fn case_insensitive(self, yes: bool) -> Self {
        self.ignore_case(yes)
    }

    /// Match possible values regardless of case.
    #[must_use]
    pub fn ignore_case(mut self, yes: bool) -> Self {
        // The case of letters beyond ASCII is linked only by a program that
        // asks for it (see `on_use`).
        if yes {
            crate::on_use::enable_unicode_case();
        }
        self.flags.ignore_case = yes;
        self
    }

    /// The argument must be given (or have a default of its own declared
    /// with `default_value` or `default_value_if`).
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("deploy").arg(Arg::new("target").long("target").required(true));
    /// assert!(cmd.clone().try_get_matches_from(["deploy", "--target", "prod"]).is_ok());
    ///
    /// let err = cmd.try_get_matches_from(["deploy"]).unwrap_err();
    /// assert_eq!(err.kind(), vexa::error::ErrorKind::MissingRequiredArgument);
    /// assert_eq!(err.exit_code(), 2);
    /// ```
    #[must_use]
    pub fn required(mut self, yes: bool) -> Self {
        self.flags.required = yes;
        self
    }

    id_list_setters! {
        /// Required unless `other` is present.
        required_unless_present,
        /// Required unless any of `others` is present.
        required_unless_present_any => @ext_mut required_unless_any;
        /// Cannot be used together with `other` (an argument or group).
        ///
        /// ```
        /// use vexa::{Arg, ArgAction, Command};
        ///
        /// let cmd = Command::new("app")
        ///     .arg(Arg::new("quiet").long("quiet").action(ArgAction::SetTrue).conflicts_with("verbose"))
        ///     .arg(Arg::new("verbose").long("verbose").action(ArgAction::SetTrue));
        /// assert!(cmd.clone().try_get_matches_from(["app", "--quiet"]).is_ok());
        ///
        /// let err = cmd.try_get_matches_from(["app", "--quiet", "--verbose"]).unwrap_err();
        /// assert_eq!(err.kind(), vexa::error::ErrorKind::ArgumentConflict);
        /// ```
        conflicts_with,
        /// Cannot be used together with any of `others`.
        conflicts_with_all => conflicts;
    }

    /// A later occurrence of this argument removes `other`, and the other
    /// way round; naming the argument itself lets it be repeated.
    #[must_use]
    pub fn overrides_with(self, other: impl Into<Id>) -> Self {
        self.overrides_with_all([other])
    }

    /// As [`Arg::overrides_with`] for several arguments.
    #[must_use]
    pub fn overrides_with_all(mut self, others: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        // Overriding is linked only by a program that asks for it (see `on_use`).
        crate::on_use::enable_overrides();
        self.ext_mut().overrides.extend(others.into_iter().map(Into::into));
        self
    }

    /// Required unless all of `others` are present.
    #[must_use]
    pub fn required_unless_present_all(mut self, others: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.ext_mut().required_unless_all.extend(others.into_iter().map(Into::into));
        self
    }

    /// Required when `other` has the value `value`.
    #[must_use]
    pub fn required_if_eq(mut self, other: impl Into<Id>, value: impl AsRef<OsStr>) -> Self {
        // Comparing values is linked only by a program that asks for it (see `on_use`).
        crate::on_use::enable_value_conditions();
        self.ext_mut().required_if_any.push((other.into(), value.as_ref().to_owned()));
        self
    }

    /// Required when any of the arguments has its value.
    #[must_use]
    pub fn required_if_eq_any(mut self, pairs: impl IntoIterator<Item = (impl Into<Id>, impl AsRef<OsStr>)>) -> Self {
        // Comparing values is linked only by a program that asks for it (see `on_use`).
        crate::on_use::enable_value_conditions();
        let pairs = pairs.into_iter().map(|(id, value)| (id.into(), value.as_ref().to_owned()));
        self.ext_mut().required_if_any.extend(pairs);
        self
    }

    /// Required when all of the arguments have their values.
    #[must_use]
    pub fn required_if_eq_all(mut self, pairs: impl IntoIterator<Item = (impl Into<Id>, impl AsRef<OsStr>)>) -> Self {
        // Comparing values is linked only by a program that asks for it (see `on_use`).
        crate::on_use::enable_value_conditions();
        let pairs = pairs.into_iter().map(|(id, value)| (id.into(), value.as_ref().to_owned()));
        self.ext_mut().required_if_all.extend(pairs);
        self
    }

    /// When this argument is present, `other` must be too.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("user").long("user").requires("password"))
    ///     .arg(Arg::new("password").long("password"));
    /// assert!(cmd.clone().try_get_matches_from(["app", "--user", "ann", "--password", "x"]).is_ok());
    ///
    /// let err = cmd.try_get_matches_from(["app", "--user", "ann"]).unwrap_err();
    /// assert_eq!(err.kind(), vexa::error::ErrorKind::MissingRequiredArgument);
    /// ```
    #[must_use]
    pub fn requires(mut self, other: impl Into<Id>) -> Self {
        self.requires.push((ArgPredicate::IsPresent, other.into()));
        self
    }

    /// When this argument is present, all of `others` must be too.
    #[must_use]
    pub fn requires_all(mut self, others: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.requires.extend(others.into_iter().map(|other| (ArgPredicate::IsPresent, other.into())));
        self
    }

    /// When this argument has `value`, `other` must be present.
    #[must_use]
    pub fn requires_if(mut self, value: impl Into<ArgPredicate>, other: impl Into<Id>) -> Self {
        // Comparing values is linked only by a program that asks for it (see `on_use`).
        crate::on_use::enable_value_conditions();
        self.requires.push((value.into(), other.into()));
        self
    }

    /// Pairs of (value, argument) as for [`Arg::requires_if`].
    #[must_use]
    pub fn requires_ifs(mut self, pairs: impl IntoIterator<Item = (impl Into<ArgPredicate>, impl Into<Id>)>) -> Self {
        // Comparing values is linked only by a program that asks for it (see `on_use`).
        crate::on_use::enable_value_conditions();
        self.requires.extend(pairs.into_iter().map(|(value, id)| (value.into(), id.into())));
        self
    }

    /// The value used when the argument is not given, parsed as a given one
    /// would be; [`ArgMatches::value_source`](crate::ArgMatches::value_source)
    /// tells the two apart.
    ///
    /// ```
    /// use vexa::{value_parser, Arg, Command, ValueSource};
    ///
    /// let cmd = Command::new("serve")
    ///     .arg(Arg::new("port").long("port").value_parser(value_parser!(u16)).default_value("8080"));
    /// let matches = cmd.try_get_matches_from(["serve"]).unwrap();
    /// assert_eq!(matches.get_one::<u16>("port"), Some(&8080));
    /// assert_eq!(matches.value_source("port"), Some(ValueSource::DefaultValue));
    /// ```
    #[must_use]
    pub fn default_value(mut self, value: impl IntoResettable<OsString>) -> Self {
        self.default_values = value.into_resettable().into_option().into_iter().collect();
        self
    }

    /// The values used when the argument is not given.
    #[must_use]
    pub fn default_values(mut self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.default_values = values.into_iter().map(|value| value.as_ref().to_owned()).collect();
        self
    }

    /// As [`Arg::default_value`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_value_os(self, value: impl IntoResettable<OsString>) -> Self {
        self.default_value(value)
    }

    /// As [`Arg::default_values`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_values_os(self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.default_values(values)
    }

    /// The value used when `arg` meets `predicate` and this argument is not
    /// given; `None` means no default in that case. Earlier conditions win.
    #[must_use]
    pub fn default_value_if(
        mut self,
        arg: impl Into<Id>,
        predicate: impl Into<ArgPredicate>,
        value: impl IntoResettable<OsString>,
    ) -> Self {
        // Comparing values is linked only by a program that asks for it (see `on_use`).
        crate::on_use::enable_value_conditions();
        self.ext_mut().default_ifs.push(DefaultIf {
            arg: arg.into(),
            predicate: predicate.into(),
            value: value.into_resettable().into_option(),
        });
        self
    }

    /// Several conditions as for [`Arg::default_value_if`].
    #[must_use]
    pub fn default_value_ifs(
        mut self,
        conditions: impl IntoIterator<Item = (impl Into<Id>, impl Into<ArgPredicate>, impl IntoResettable<OsString>)>,
    ) -> Self {
        for (arg, predicate, value) in conditions {
            self = self.default_value_if(arg, predicate, value);
        }
        self
    }

    /// The value used when the argument is given without one (with `num_args(0..)`).
    #[must_use]
    pub fn default_missing_value(mut self, value: impl IntoResettable<OsString>) -> Self {
        self.ext_mut().default_missing_values = value.into_resettable().into_option().into_iter().collect();
        self
    }

    /// The values used when the argument is given without one.
    #[must_use]
    pub fn default_missing_values(mut self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.ext_mut().default_missing_values = values.into_iter().map(|value| value.as_ref().to_owned()).collect();
        self
    }

    /// As [`Arg::default_missing_value`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_missing_value_os(self, value: impl IntoResettable<OsString>) -> Self {
        self.default_missing_value(value)
    }

    /// As [`Arg::default_missing_values`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_missing_values_os(self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.default_missing_values(values)
    }

    /// Without the `env` feature, `env` is a compile error that names it.
    #[cfg(not(feature = "env"))]
    #[doc(hidden)]
    #[must_use]
    pub fn env<T: crate::model::EnvNeedsItsFeature>(self, _name: T) -> Self {
        self
    }

    /// The environment variable read when the argument is not given on
    /// the command line; its value comes before any default. A variable
    /// set to the empty text counts as unset. For a flag, the variable
    /// set to anything but a no-word (`0`, `false`, `no`, `off`, `n`, `f`)
    /// sets it. With the `env` feature.
    ///
    /// ```
    /// use vexa::{Arg, Command, ValueSource};
    ///
    /// std::env::set_var("DOC_EXAMPLE_TOKEN", "s3cret");
    /// let cmd = Command::new("app").arg(Arg::new("token").long("token").env("DOC_EXAMPLE_TOKEN"));
    /// let matches = cmd.clone().try_get_matches_from(["app"]).unwrap();
    /// assert_eq!(matches.get_one::<String>("token").unwrap(), "s3cret");
    /// assert_eq!(matches.value_source("token"), Some(ValueSource::EnvVariable));
    ///
    /// let matches = cmd.try_get_matches_from(["app", "--token", "given"]).unwrap();
    /// assert_eq!(matches.get_one::<String>("token").unwrap(), "given");
    /// ```
    #[cfg(feature = "env")]
    #[must_use]
    pub fn env(mut self, name: impl crate::model::IntoResettable<OsString>) -> Self {
        let name = name.into_resettable().into_option();
        if name.is_some() {
            crate::on_use::enable_env();
        }
        option_setters!(@set self @ext_mut env name);
        self
    }

    option_setters! {
        /// The position of a positional argument, counting from 1.
        index => index: usize;
    }

    /// Splits each value at this character, wherever it comes from: the
    /// command line, the environment, or a default.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("app").arg(Arg::new("features").long("features").value_delimiter(','));
    /// let matches = cmd.try_get_matches_from(["app", "--features", "tls,http2"]).unwrap();
    /// let features: Vec<&String> = matches.get_many::<String>("features").unwrap().collect();
    /// assert_eq!(features, ["tls", "http2"]);
    /// ```
    #[must_use]
    pub fn value_delimiter(mut self, delimiter: impl IntoResettable<char>) -> Self {
        self.value_delimiter = delimiter.into_resettable().into_option();
        if self.value_delimiter.is_some() {
            // The splitting is linked only by a program that asks for it (see `on_use`).
            crate::on_use::enable_split();
        }
        self
    }

    option_setters! {
        /// The word that ends the values of an occurrence, as `;` ends
        /// `-exec cmd {} ;`. The terminator itself is not a value.
        value_terminator => @ext_mut value_terminator: Str;
    }

    /// Splits each value at `,`: the older form of [`Arg::value_delimiter`].
    /// `false` takes a delimiter set before away.
    #[must_use]
    pub fn use_value_delimiter(mut self, yes: bool) -> Self {
        if yes {
            crate::on_use::enable_split();
        }
        self.value_delimiter = if yes { self.value_delimiter.or(Some(',')) } else { None };
        self
    }

    /// Takes every remaining value, dashes and all, after `--`: a positional
    /// with any number of values (`num_args(1..)`), `allow_hyphen_values`
    /// and `last`.
    #[must_use]
    pub fn raw(mut self, yes: bool) -> Self {
        if yes {
            self.num_args = self.num_args.or(Some((1..).into()));
            self.action = self.action.or(Some(ArgAction::Append));
        }
        self.flags.allow_hyphen_values = yes;
        self.flags.last = yes;
        self
    }

    /// The help section the argument is listed under.
    #[must_use]
    pub fn help_heading(mut self, heading: impl IntoResettable<Str>) -> Self {
        self.help_heading = Some(heading.into_resettable().into_option());
        self
    }

    option_setters! {
        /// Where the argument is listed within its help section; lower comes
        /// first. An option without one takes its place as it is added (the
        /// first option 0, the next 1, ..., counting options that have one), and
        /// a given order comes before an added one of the same number. Sections
        /// keep the order their headings are first declared in.
        display_order => display_order: usize;
    }

    /// Adds the argument to a group.
    #[must_use]
    pub fn group(mut self, group: impl IntoResettable<Id>) -> Self {
        match group.into_resettable().into_option() {
            Some(group) => self.groups.push(group),
            None => self.groups.clear(),
        }
        self
    }

    /// Adds the argument to several groups.
    #[must_use]
    pub fn groups(mut self, groups: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.groups.extend(groups.into_iter().map(Into::into));
        self
    }

    option_setters! {
        /// What kind of value the argument takes, for completion.
        value_hint => @ext_mut value_hint: ValueHint;
    }

    /// The argument is also accepted by every subcommand, and its value
    /// is seen at every level.
    #[must_use]
    pub fn global(mut self, yes: bool) -> Self {
        // The work of global arguments is linked only by a program that
        // makes one (see `on_use`).
        if yes {
            crate::on_use::enable_globals();
        }
        self.flags.global = yes;
        self
    }

    flag_setters! {
        /// No other argument may be used with this one.
        exclusive;
        /// The positional takes only what follows `--`.
        last;
        /// Once this final positional starts, everything after is its value.
        trailing_var_arg;
        /// Values may start with `-`.
        allow_hyphen_values;
        /// Values may be negative numbers.
        allow_negative_numbers;
        /// The value must be attached with `=`.
        require_equals;
        /// Leave the argument out of help.
        hide;
        /// Leave the argument out of `-h` help.
        hide_short_help;
        /// Leave the argument out of `--help` help.
        hide_long_help;
        /// Leave `[default: …]` out of help.
        hide_default_value;
        /// Leave `[possible values: …]` out of help.
        hide_possible_values;
        /// Leave `[env: …]` out of help.
        hide_env;
        /// Show the environment variable in help but not its value.
        hide_env_values;
        /// Put the help text on the line after the argument.
        next_line_help;
    }
}
