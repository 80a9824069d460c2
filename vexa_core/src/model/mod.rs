//! The definitions, public as `vexa::builder`: commands, arguments, groups,
//! possible values, and the value parser an argument holds.

/// Builder methods that set a yes/no flag (of an argument or a command).
macro_rules! flag_setters {
    ($($(#[$doc:meta])* $name:ident;)*) => {$(
        $(#[$doc])*
        #[must_use]
        pub fn $name(mut self, yes: bool) -> Self {
            self.flags.$name = yes;
            self
        }
    )*};
}

/// Getters that read a yes/no setting (of an argument or a command) set by
/// the builder method of the same name.
macro_rules! flag_getters {
    ($owner:ident; $($getter:ident => $name:ident;)*) => {$(
        #[doc = concat!("Whether [`", stringify!($owner), "::", stringify!($name), "`] is set.")]
        pub fn $getter(&self) -> bool {
            self.flags.$name
        }
    )*};
}

/// Builder methods that add one id, or several, to a list of ids.
macro_rules! id_list_setters {
    ($($(#[$one_doc:meta])* $one:ident, $(#[$many_doc:meta])* $many:ident => $(@$via:ident)? $field:ident;)*) => {$(
        $(#[$one_doc])*
        #[must_use]
        pub fn $one(mut self, id: impl Into<$crate::model::Id>) -> Self {
            self$(.$via())?.$field.push(id.into());
            self
        }

        $(#[$many_doc])*
        #[must_use]
        pub fn $many(mut self, ids: impl IntoIterator<Item = impl Into<$crate::model::Id>>) -> Self {
            self$(.$via())?.$field.extend(ids.into_iter().map(Into::into));
            self
        }
    )*};
}

/// Builder methods that set an optional setting, or clear it when given
/// `None` (see `IntoResettable`).
macro_rules! option_setters {
    ($($(#[$doc:meta])* $name:ident => $(@$via:ident)? $field:ident: $ty:ty;)*) => {$(
        $(#[$doc])*
        #[must_use]
        pub fn $name(mut self, value: impl $crate::model::IntoResettable<$ty>) -> Self {
            option_setters!(@set self $(@$via)? $field value.into_resettable().into_option());
            self
        }
    )*};
    (@set $self:ident $field:ident $value:expr) => {
        $self.$field = $value
    };
    (@set $self:ident @ext_mut $field:ident $value:expr) => {
        // Clearing a setting of an extension not made yet has nothing to do
        // (the derive clears `long_help` of every argument without one).
        match $value {
            None => if let Some(ext) = $self.ext.as_deref_mut() {
                ext.$field = None;
            },
            value => $self.ext_mut().$field = value,
        }
    };
}

/// Builder methods that add one alias, or several, of a kind (`char` or
/// `str`), hidden or shown in help (`visible`).
macro_rules! alias_setters {
    ($($(#[$doc:meta])* $one:ident, $many:ident => $(@$via:ident)? $field:ident: $kind:ident, $visible:literal;)*) => {$(
        $(#[$doc])*
        #[must_use]
        pub fn $one(mut self, name: alias_setters!(@one $kind)) -> Self {
            self$(.$via())?.$field.push((alias_setters!(@own $kind name), $visible));
            self
        }

        $(#[$doc])*
        /// Several at once, e.g. from a slice of literals.
        #[must_use]
        pub fn $many(mut self, names: impl IntoIterator<Item = alias_setters!(@many $kind)>) -> Self {
            self$(.$via())?.$field.extend(names.into_iter().map(|name| (alias_setters!(@own_many $kind name), $visible)));
            self
        }
    )*};
    (@one char) => { char };
    (@one str) => { impl Into<$crate::text::Str> };
    (@many char) => { impl std::borrow::Borrow<char> };
    (@many str) => { impl Into<$crate::text::Str> };
    (@own char $name:ident) => { $name };
    (@own str $name:ident) => { $name.into() };
    (@own_many char $name:ident) => { *std::borrow::Borrow::<char>::borrow(&$name) };
    (@own_many str $name:ident) => { $name.into() };
}

mod action;
pub(crate) mod any_value;
mod arg;
mod arg_index;
mod arg_spec;
pub(crate) mod build;
mod color_choice;
mod command;
mod debug_asserts;
#[cfg(feature = "complete")]
mod extensions;
mod group;
pub(crate) mod id;
mod lookup;
pub(crate) mod possible_value;
mod predicate;
mod range;
mod resettable;
mod value_hint;
pub(crate) mod value_parser;
pub(crate) mod value_enum;

pub use action::ArgAction;
pub use any_value::AnyValueId;
pub use arg::Arg;
#[doc(hidden)]
pub use arg_spec::{ArgSpec, ShortName};
pub use command::Command;
pub(crate) use command::{is_usage_name_under, usage_name_under};
pub use group::ArgGroup;
pub use id::Id;
pub use possible_value::PossibleValue;
pub use predicate::ArgPredicate;
pub(crate) use predicate::is_same_value;
pub use range::ValueRange;
pub use resettable::{IntoResettable, Resettable};
pub use value_hint::ValueHint;
pub use value_parser::ValueParser;

/// Implemented by nothing: `Arg::env` without the `env` feature fails to
/// compile with a message that names the feature.
#[cfg(not(feature = "env"))]
#[doc(hidden)]
#[diagnostic::on_unimplemented(
    message = "`Arg::env` needs vexa's `env` feature",
    label = "values from the environment need the `env` feature",
    note = "turn it on (`features = [\"derive\", \"env\"]`), or leave vexa's default features on"
)]
pub trait EnvNeedsItsFeature {}
