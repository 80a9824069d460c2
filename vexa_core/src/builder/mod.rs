//! Defining commands: commands, arguments, groups, possible values and styles.

/// Builder methods that add one id, or several, to a list of ids.
macro_rules! id_list_setters {
    ($($(#[$one_doc:meta])* $one:ident, $(#[$many_doc:meta])* $many:ident => $field:ident;)*) => {$(
        $(#[$one_doc])*
        #[must_use]
        pub fn $one(mut self, id: impl Into<$crate::builder::Id>) -> Self {
            self.$field.push(id.into());
            self
        }

        $(#[$many_doc])*
        #[must_use]
        pub fn $many(mut self, ids: impl IntoIterator<Item = impl Into<$crate::builder::Id>>) -> Self {
            self.$field.extend(ids.into_iter().map(Into::into));
            self
        }
    )*};
}

/// Builder methods that set an optional setting, or clear it when given
/// `None` (see `IntoResettable`).
macro_rules! option_setters {
    ($($(#[$doc:meta])* $name:ident => $field:ident: $ty:ty;)*) => {$(
        $(#[$doc])*
        #[must_use]
        pub fn $name(mut self, value: impl $crate::builder::IntoResettable<$ty>) -> Self {
            self.$field = value.into_resettable().into_option();
            self
        }
    )*};
}

mod action;
mod arg;
mod build;
mod command;
#[cfg(debug_assertions)]
mod debug_asserts;
mod group;
mod id;
mod lookup;
pub(crate) mod os_str;
mod possible_value;
mod predicate;
mod range;
mod resettable;
pub(crate) mod styled;
pub mod styling;
mod styles;
mod value_hint;
pub(crate) mod value_enum;

pub use action::ArgAction;
pub use arg::Arg;
pub use command::Command;
pub use group::ArgGroup;
pub use id::Id;
pub use possible_value::PossibleValue;
pub use predicate::ArgPredicate;
pub use range::ValueRange;
pub use resettable::{IntoResettable, Resettable};
pub use styles::Styles;
pub use value_hint::ValueHint;

pub use styled::StyledStr;
pub use crate::value_parser::{
    AnyValueId, BoolValueParser, BoolishValueParser, EnumValueParser, FalseyValueParser, FromStrValueParser,
    MapValueParser, NonEmptyStringValueParser, OsStringValueParser, PathBufValueParser, PossibleValuesParser,
    RangedIntValueParser, StringValueParser, TryMapValueParser, TypedValueParser, ValueParser, ValueParserFactory,
};
