//! `Id`: the name an argument, group or the external-subcommand values are stored under.

use std::borrow::Cow;

use crate::text::Str;

/// The identifier of an argument or group.
///
/// Cheap to clone: a literal is kept as it is (a text made at run time is
/// copied). Made from a `&'static str`, a `String` or a [`Str`]; an id held
/// in a borrowed `&str` is given as `id.to_owned()`.
#[derive(Clone, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Id(Str);

impl Id {
    /// The identifier's text.
    pub fn as_str(&self) -> &str {
        &self.0
    }

    /// The id of the automatic help flag.
    pub(crate) const fn help() -> Id {
        Id(Str::from_static("help"))
    }

    /// The id of the automatic version flag.
    pub(crate) const fn version() -> Id {
        Id(Str::from_static("version"))
    }

    /// The id external-subcommand values live under.
    pub(crate) const fn external() -> Id {
        Id(Str::from_static(""))
    }
}

impl Default for Id {
    fn default() -> Self {
        Id::external()
    }
}

impl From<&'static str> for Id {
    fn from(text: &'static str) -> Self {
        Id(Str::from_static(text))
    }
}

impl From<String> for Id {
    fn from(text: String) -> Self {
        Id(text.into())
    }
}

impl<'a> From<&'a String> for Id {
    fn from(text: &'a String) -> Self {
        Id(text.into())
    }
}

impl From<Str> for Id {
    fn from(text: Str) -> Self {
        Id(text)
    }
}

impl<'a> From<&'a Str> for Id {
    fn from(text: &'a Str) -> Self {
        Id(text.clone())
    }
}

impl From<Cow<'static, str>> for Id {
    fn from(text: Cow<'static, str>) -> Self {
        Id(text.into())
    }
}

/// A slice of literals, as in `conflicts_with_all(&["a", "b"])`, yields `&&str` items.
impl<'a> From<&'a &'static str> for Id {
    fn from(text: &'a &'static str) -> Self {
        Id(Str::from_static(text))
    }
}

impl<'a> From<&'a Id> for Id {
    fn from(id: &'a Id) -> Self {
        id.clone()
    }
}

text_views!(Id);

/// Whether `known` is `id`; an id looked up by the literal it was made from
/// is the same text, found without comparing the bytes.
#[inline]
pub(crate) fn same_text(known: &Id, id: &str) -> bool {
    let known = known.as_str();
    known.len() == id.len() && (std::ptr::eq(known.as_ptr(), id.as_ptr()) || known == id)
}
