//! `ArgGroup`: a set of arguments treated as one for requirements and conflicts.

use std::fmt;

use super::id::Id;
use crate::outlined::outlined;

outlined! {
/// A named set of arguments.
///
/// The group is present when any member is given; its values are the ids
/// of the members given.
pub struct ArgGroup(ArgGroupFields);
}

/// The fields of an `ArgGroup`, dropped and cloned by one function (the
/// derived code builds a group for each struct, and its drop was copied
/// into every unit building or dropping one).
#[derive(Clone, Debug, Default, PartialEq, Eq)]
#[doc(hidden)]
pub struct ArgGroupFields {
    pub(crate) id: Id,
    pub(crate) args: Vec<Id>,
    pub(crate) required: bool,
    pub(crate) multiple: bool,
    pub(crate) requires: Vec<Id>,
    pub(crate) conflicts: Vec<Id>,
}

impl ArgGroup {
    /// A group with the given id.
    pub fn new(id: impl Into<Id>) -> Self {
        ArgGroupFields { id: id.into(), ..ArgGroupFields::default() }.into()
    }

    /// Changes the id.
    #[must_use]
    pub fn id(mut self, id: impl Into<Id>) -> Self {
        self.id = id.into();
        self
    }

    /// Adds a member; naming a member again changes nothing.
    #[must_use]
    pub fn arg(mut self, id: impl Into<Id>) -> Self {
        self.add_arg(id.into());
        self
    }

    /// Adds members, as [`ArgGroup::arg`] does each.
    #[must_use]
    pub fn args(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        let first_added = self.args.len();
        self.args.extend(ids.into_iter().map(Into::into));
        self.drop_repeated_from(first_added);
        self
    }

    /// Drops each member from `first_added` on that an earlier one repeats.
    fn drop_repeated_from(&mut self, first_added: usize) {
        let mut at = first_added.max(1);
        while at < self.args.len() {
            if self.args[..at].contains(&self.args[at]) {
                self.args.remove(at);
            } else {
                at += 1;
            }
        }
    }

    fn add_arg(&mut self, id: Id) {
        if !self.args.contains(&id) {
            self.args.push(id);
        }
    }

    id_list_setters! {
        /// When the group is present, `other` must be too.
        requires,
        /// As [`ArgGroup::requires`] for several arguments.
        requires_all => requires;
        /// The group cannot be used together with `other`.
        conflicts_with,
        /// As [`ArgGroup::conflicts_with`] for several arguments.
        conflicts_with_all => conflicts;
    }

    /// Whether more than one member may be given.
    #[must_use]
    pub fn multiple(mut self, yes: bool) -> Self {
        self.multiple = yes;
        self
    }

    /// Whether one member must be given.
    #[must_use]
    pub fn required(mut self, yes: bool) -> Self {
        self.required = yes;
        self
    }

    /// The id.
    pub fn get_id(&self) -> &Id {
        &self.id
    }

    /// The members.
    pub fn get_args(&self) -> impl Iterator<Item = &Id> {
        self.args.iter()
    }

    /// Whether more than one member may be given.
    pub fn is_multiple(&self) -> bool {
        self.multiple
    }

    /// Whether one member must be given.
    pub fn is_required_set(&self) -> bool {
        self.required
    }
}

impl PartialEq for ArgGroup {
    fn eq(&self, other: &ArgGroup) -> bool {
        **self == **other
    }
}

impl Eq for ArgGroup {}

/// As the fields, under the group's own name.
impl fmt::Debug for ArgGroup {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let ArgGroupFields { id, args, required, multiple, requires, conflicts } = &**self;
        f.debug_struct("ArgGroup")
            .field("id", id)
            .field("args", args)
            .field("required", required)
            .field("multiple", multiple)
            .field("requires", requires)
            .field("conflicts", conflicts)
            .finish()
    }
}

impl<'a> From<&'a ArgGroup> for ArgGroup {
    fn from(group: &'a ArgGroup) -> Self {
        group.clone()
    }
}
