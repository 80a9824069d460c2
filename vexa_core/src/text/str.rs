//! `Str`: a text of the builder, kept as the literal it was written as or
//! owned when built at run time.

use std::borrow::Cow;
use std::cmp::Ordering;
use std::hash::{Hash, Hasher};
use std::ops::Deref;

/// A name or text of a command, argument or value: a `&'static str` kept as
/// it is (building from literals allocates nothing), or a text made at run
/// time, owned (a clone copies it: run-time texts are rare, and a copy keeps
/// the program smaller than shared ownership's drop and clone code).
///
/// Compares, orders and hashes as its text, whichever form it has.
pub struct Str(Repr);

#[derive(Clone)]
enum Repr {
    Static(&'static str),
    Owned(Box<str>),
}

impl Str {
    /// A literal, without copying it.
    pub const fn from_static(text: &'static str) -> Self {
        Str(Repr::Static(text))
    }

    /// The text.
    #[inline]
    pub fn as_str(&self) -> &str {
        match &self.0 {
            Repr::Static(text) => text,
            Repr::Owned(text) => text,
        }
    }

    /// The literal borrowed, or the run-time text taken without a copy.
    pub(crate) fn into_cow(self) -> Cow<'static, str> {
        match self.0 {
            Repr::Static(text) => Cow::Borrowed(text),
            Repr::Owned(text) => Cow::Owned(text.into_string()),
        }
    }
}

impl Clone for Str {
    #[inline]
    fn clone(&self) -> Self {
        match &self.0 {
            Repr::Static(text) => Str::from_static(text),
            Repr::Owned(_) => self.clone_owned(),
        }
    }
}

impl Str {
    #[inline(never)]
    fn clone_owned(&self) -> Str {
        Str(self.0.clone())
    }
}

impl Default for Str {
    fn default() -> Self {
        Str::from_static("")
    }
}

impl Deref for Str {
    type Target = str;

    #[inline]
    fn deref(&self) -> &str {
        self.as_str()
    }
}

impl From<&'static str> for Str {
    fn from(text: &'static str) -> Self {
        Str::from_static(text)
    }
}

/// A slice or array of literals iterated by reference yields `&&str` items.
impl<'a> From<&'a &'static str> for Str {
    fn from(text: &'a &'static str) -> Self {
        Str::from_static(text)
    }
}

impl From<String> for Str {
    fn from(text: String) -> Self {
        Str(Repr::Owned(text.into()))
    }
}

impl<'a> From<&'a String> for Str {
    fn from(text: &'a String) -> Self {
        Str(Repr::Owned(text.as_str().into()))
    }
}

impl From<Box<str>> for Str {
    fn from(text: Box<str>) -> Self {
        Str(Repr::Owned(text.into()))
    }
}

impl From<Cow<'static, str>> for Str {
    fn from(text: Cow<'static, str>) -> Self {
        match text {
            Cow::Borrowed(text) => Str::from_static(text),
            Cow::Owned(text) => text.into(),
        }
    }
}

impl<'a> From<&'a Str> for Str {
    fn from(text: &'a Str) -> Self {
        text.clone()
    }
}

/// Two clones of a text, or two uses of one literal, are the same text
/// without comparing it.
impl PartialEq for Str {
    #[inline]
    fn eq(&self, other: &Str) -> bool {
        let (a, b) = (self.as_str(), other.as_str());
        std::ptr::eq(a, b) || a == b
    }
}

impl Eq for Str {}

impl PartialOrd for Str {
    fn partial_cmp(&self, other: &Str) -> Option<Ordering> {
        Some(self.cmp(other))
    }
}

impl Ord for Str {
    fn cmp(&self, other: &Str) -> Ordering {
        self.as_str().cmp(other.as_str())
    }
}

/// Hashes as the text, as `Borrow<str>` requires.
impl Hash for Str {
    fn hash<H: Hasher>(&self, state: &mut H) {
        self.as_str().hash(state);
    }
}

text_views!(Str);
