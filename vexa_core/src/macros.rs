//! Package metadata of the calling crate, read at its compile time.

/// The calling crate's name, from its `Cargo.toml`.
///
/// In a package `[package] name = "mytool"`, this is `"mytool"`: the macro
/// expands to `env!("CARGO_PKG_NAME")` in the crate that calls it.
///
/// ```
/// let cmd = vexa::Command::new(vexa::crate_name!());
/// assert_eq!(cmd.get_name(), env!("CARGO_PKG_NAME"));
/// ```
#[macro_export]
macro_rules! crate_name {
    () => {
        ::core::env!("CARGO_PKG_NAME")
    };
}

/// The calling crate's version, from its `Cargo.toml`.
///
/// ```
/// let cmd = vexa::Command::new("app").version(vexa::crate_version!());
/// assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
/// ```
#[macro_export]
macro_rules! crate_version {
    () => {
        ::core::env!("CARGO_PKG_VERSION")
    };
}

/// The calling crate's description, from its `Cargo.toml`.
///
/// ```
/// let cmd = vexa::Command::new("app").about(vexa::crate_description!());
/// assert_eq!(cmd.get_about().map(ToString::to_string).as_deref(), Some(env!("CARGO_PKG_DESCRIPTION")));
/// ```
#[macro_export]
macro_rules! crate_description {
    () => {
        ::core::env!("CARGO_PKG_DESCRIPTION")
    };
}

/// The calling crate's authors, from its `Cargo.toml`, as a `&'static str`.
///
/// Cargo separates the authors with `:`; they are joined with `", "`, or
/// with the separator given: `crate_authors!("\n")`.
///
/// ```
/// let cmd = vexa::Command::new("app").author(vexa::crate_authors!());
/// assert!(!cmd.get_author().unwrap_or_default().contains(':'));
/// ```
#[macro_export]
macro_rules! crate_authors {
    ($separator:expr) => {{
        static AUTHORS: ::std::sync::OnceLock<::std::string::String> = ::std::sync::OnceLock::new();
        let authors: &'static str =
            AUTHORS.get_or_init(|| $crate::__join_authors(::core::env!("CARGO_PKG_AUTHORS"), $separator));
        authors
    }};
    () => {
        $crate::crate_authors!(", ")
    };
}

/// A [`Command`](crate::Command) named after the calling crate (or the name
/// given), with its version, authors and description from `Cargo.toml`.
///
/// In a package `mytool` of version `1.2.0`, `command!()` is
/// `Command::new("mytool").version("1.2.0")`, with `.author(…)` and `.about(…)`
/// when the package names authors and a description (metadata left empty is
/// not set):
///
/// ```
/// let cmd = vexa::command!();
/// assert_eq!(cmd.get_name(), env!("CARGO_PKG_NAME"));
/// assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
/// assert_eq!(vexa::command!("tool").get_name(), "tool");
/// // This package names no authors: none is set.
/// assert_eq!(cmd.get_author(), None);
/// ```
#[macro_export]
macro_rules! command {
    () => {
        $crate::command!($crate::crate_name!())
    };
    ($name:expr) => {
        $crate::Command::new($name)
            .version($crate::crate_version!())
            .author($crate::__non_empty($crate::crate_authors!()))
            .about($crate::__non_empty($crate::crate_description!()))
    };
}

/// `None` for metadata left empty, which is then not set.
#[doc(hidden)]
pub fn __non_empty(text: &'static str) -> Option<&'static str> {
    (!text.is_empty()).then_some(text)
}

/// Cargo's `:`-separated author list joined with `separator`.
#[doc(hidden)]
pub fn __join_authors(authors: &str, separator: &str) -> String {
    authors.split(':').map(str::trim).filter(|author| !author.is_empty()).collect::<Vec<_>>().join(separator)
}
