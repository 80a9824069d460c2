//! Typed extensions of arguments and commands (`Arg::add`, `Command::add`):
//! any value, one per type, kept with the settings few definitions use.

use std::any::{Any, TypeId};

use super::arg::Arg;
use super::command::Command;

/// A stored extension: cloned with the definition that holds it.
trait Extension: Any + Send + Sync {
    fn clone_box(&self) -> Box<dyn Extension>;
    fn as_any(&self) -> &dyn Any;
}

impl<T: Any + Clone + Send + Sync> Extension for T {
    fn clone_box(&self) -> Box<dyn Extension> {
        Box::new(self.clone())
    }

    fn as_any(&self) -> &dyn Any {
        self
    }
}

/// The extensions of one definition, at most one of each type.
#[derive(Default)]
pub(crate) struct Extensions(Vec<(TypeId, Box<dyn Extension>)>);

impl Extensions {
    pub(crate) const fn new() -> Self {
        Extensions(Vec::new())
    }

    /// Keeps `value`, in place of an earlier one of its type.
    fn set<T: Any + Clone + Send + Sync>(&mut self, value: T) {
        let value: Box<dyn Extension> = Box::new(value);
        match self.0.iter_mut().find(|(id, _)| *id == TypeId::of::<T>()) {
            Some(slot) => slot.1 = value,
            None => self.0.push((TypeId::of::<T>(), value)),
        }
    }

    fn get<T: Any>(&self) -> Option<&T> {
        let (_, value) = self.0.iter().find(|(id, _)| *id == TypeId::of::<T>())?;
        // `as_any` of the box's contents, not of the box itself.
        (**value).as_any().downcast_ref::<T>()
    }
}

impl Clone for Extensions {
    fn clone(&self) -> Self {
        Extensions(self.0.iter().map(|(id, value)| (*id, (**value).clone_box())).collect())
    }
}

impl Arg {
    /// Attaches `extension` to the argument, in place of an earlier one of
    /// the same type: e.g. `ArgValueCandidates::new(list_jobs)`, which run-time
    /// completion ([`crate::complete::CompleteEnv`]) asks for the values.
    #[must_use]
    #[allow(clippy::should_implement_trait)] // the name applications call it by
    pub fn add<T: Any + Clone + Send + Sync>(mut self, extension: T) -> Self {
        self.ext_mut().extensions.set(extension);
        self
    }

    /// The extension of type `T` attached with [`Arg::add`].
    pub fn get<T: Any>(&self) -> Option<&T> {
        self.ext().extensions.get::<T>()
    }
}

impl Command {
    /// Attaches `extension` to the command, in place of an earlier one of
    /// the same type: e.g. `SubcommandCandidates::new(aliases)`, extra
    /// subcommand names run-time completion offers.
    #[must_use]
    #[allow(clippy::should_implement_trait)] // the name applications call it by
    pub fn add<T: Any + Clone + Send + Sync>(mut self, extension: T) -> Self {
        self.ext_mut().extensions.set(extension);
        self
    }

    /// The extension of type `T` attached with [`Command::add`].
    pub fn get<T: Any>(&self) -> Option<&T> {
        self.ext().extensions.get::<T>()
    }
}

#[cfg(test)]
mod tests {
    use crate::{Arg, Command};

    #[derive(Clone, Debug, PartialEq)]
    struct Jobs(Vec<&'static str>);

    #[derive(Clone, Debug, PartialEq)]
    struct Limit(u32);

    #[test]
    fn one_extension_per_type_survives_clone_and_replacement() {
        let arg = Arg::new("job").add(Jobs(vec!["a"])).add(Limit(3)).add(Jobs(vec!["b"]));
        let copy = arg.clone();
        drop(arg);
        assert_eq!(copy.get::<Jobs>(), Some(&Jobs(vec!["b"])));
        assert_eq!(copy.get::<Limit>(), Some(&Limit(3)));
        assert_eq!(copy.get::<String>(), None);
        assert_eq!(Arg::new("plain").get::<Jobs>(), None);

        let cmd = Command::new("prog").add(Limit(1)).clone();
        assert_eq!(cmd.get::<Limit>(), Some(&Limit(1)));
        assert_eq!(Command::new("plain").get::<Limit>(), None);
    }
}
