//! `CompletionCandidate`: one word completion offers, with what the shell
//! may show beside it.

use std::ffi::{OsStr, OsString};

use crate::builder::StyledStr;

/// A word offered at the cursor: its value, and its help, tag (the group
/// a shell lists it under), id, display order and whether it is hidden.
///
/// ```
/// use vexa::complete::CompletionCandidate;
///
/// let main = CompletionCandidate::new("main").help(Some("default branch".into()));
/// assert_eq!(main.get_value(), "main");
/// assert_eq!(main.get_help().map(|help| help.to_plain()).as_deref(), Some("default branch"));
/// ```
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct CompletionCandidate {
    value: OsString,
    help: Option<StyledStr>,
    id: Option<String>,
    tag: Option<StyledStr>,
    display_order: Option<usize>,
    hidden: bool,
}

impl CompletionCandidate {
    /// A candidate for the word `value`.
    pub fn new(value: impl Into<OsString>) -> Self {
        CompletionCandidate { value: value.into(), ..CompletionCandidate::default() }
    }

    /// The help shown beside the value (by the shells that show any; its
    /// first line).
    #[must_use]
    pub fn help(mut self, help: Option<StyledStr>) -> Self {
        self.help = help;
        self
    }

    /// Whether the candidate is hidden: offered only once the word at the
    /// cursor is not empty (the user has begun typing it).
    #[must_use]
    pub fn hide(mut self, hidden: bool) -> Self {
        self.hidden = hidden;
        self
    }

    /// What the candidate stands for: of candidates with the same id, only
    /// the first that matches the word at the cursor is offered (so that
    /// one thing known under several names is listed once).
    #[must_use]
    pub fn id(mut self, id: Option<String>) -> Self {
        self.id = id;
        self
    }

    /// The group the candidate is listed under, by shells that group them.
    #[must_use]
    pub fn tag(mut self, tag: Option<StyledStr>) -> Self {
        self.tag = tag;
        self
    }

    /// Where the candidate is listed: lower first; those without an order
    /// come after, each list in the order it was made.
    #[must_use]
    pub fn display_order(mut self, order: Option<usize>) -> Self {
        self.display_order = order;
        self
    }

    /// The candidate with `prefix` before its value (as a completer that
    /// completes the part after a separator gives the whole word back).
    #[must_use]
    pub fn add_prefix(mut self, prefix: impl Into<OsString>) -> Self {
        let mut value = prefix.into();
        value.push(&self.value);
        self.value = value;
        self
    }

    /// The word offered.
    pub fn get_value(&self) -> &OsStr {
        &self.value
    }

    /// The help shown beside it.
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// What it stands for.
    pub fn get_id(&self) -> Option<&str> {
        self.id.as_deref()
    }

    /// The group it is listed under.
    pub fn get_tag(&self) -> Option<&StyledStr> {
        self.tag.as_ref()
    }

    /// Where it is listed.
    pub fn get_display_order(&self) -> Option<usize> {
        self.display_order
    }

    /// Whether it is hidden.
    pub fn is_hide_set(&self) -> bool {
        self.hidden
    }
}
