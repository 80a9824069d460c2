//! `Id`: the name an argument, group or the external-subcommand values are stored under.

use std::borrow::Borrow;
use std::fmt;
use std::sync::Arc;

/// The identifier of an argument or group.
///
/// Cheap to clone: the text is shared.
#[derive(Clone, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Id(Arc<str>);

impl Id {
    /// The identifier's text.
    pub fn as_str(&self) -> &str {
        &self.0
    }

    /// The id of the automatic help flag.
    pub(crate) fn help() -> Id {
        Id::from("help")
    }

    /// The id of the automatic version flag.
    pub(crate) fn version() -> Id {
        Id::from("version")
    }

    /// The id external-subcommand values live under.
    pub(crate) fn external() -> Id {
        // Every new argument starts with this id: share one text rather
        // than allocate an empty one each time.
        static EXTERNAL: std::sync::OnceLock<Id> = std::sync::OnceLock::new();
        EXTERNAL.get_or_init(|| Id::from("")).clone()
    }
}

impl Default for Id {
    fn default() -> Self {
        Id::external()
    }
}

impl<'a> From<&'a str> for Id {
    fn from(text: &'a str) -> Self {
        Id(Arc::from(text))
    }
}

impl From<String> for Id {
    fn from(text: String) -> Self {
        Id(Arc::from(text))
    }
}

impl<'a> From<&'a String> for Id {
    fn from(text: &'a String) -> Self {
        Id::from(text.as_str())
    }
}

/// A slice of literals, as in `conflicts_with_all(&["a", "b"])`, yields `&&str` items.
impl<'a, 'b> From<&'a &'b str> for Id {
    fn from(text: &'a &'b str) -> Self {
        Id::from(*text)
    }
}

impl<'a> From<&'a Id> for Id {
    fn from(id: &'a Id) -> Self {
        id.clone()
    }
}

impl AsRef<str> for Id {
    fn as_ref(&self) -> &str {
        self.as_str()
    }
}

impl Borrow<str> for Id {
    fn borrow(&self) -> &str {
        self.as_str()
    }
}

impl PartialEq<str> for Id {
    fn eq(&self, other: &str) -> bool {
        self.as_str() == other
    }
}

impl<'a> PartialEq<&'a str> for Id {
    fn eq(&self, other: &&'a str) -> bool {
        self.as_str() == *other
    }
}

impl PartialEq<String> for Id {
    fn eq(&self, other: &String) -> bool {
        self.as_str() == other.as_str()
    }
}

impl fmt::Display for Id {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.as_str())
    }
}

impl fmt::Debug for Id {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Debug::fmt(self.as_str(), f)
    }
}
