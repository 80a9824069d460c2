//! Package metadata of the calling crate, read at its compile time.

/// The calling crate's name, from its `Cargo.toml`.
///
/// ```
/// let cmd = vexa::Command::new(vexa::crate_name!());
/// assert_eq!(cmd.get_name(), "vexa_core");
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

/// Cargo's `:`-separated author list joined with `separator`.
#[doc(hidden)]
pub fn __join_authors(authors: &str, separator: &str) -> String {
    authors.split(':').map(str::trim).filter(|author| !author.is_empty()).collect::<Vec<_>>().join(separator)
}
