//! Error messages without the `error-context` feature: the kind's own
//! description, no tips. The context is still kept (`Error::get`).

use super::{Error, Report};

/// The first line of the message: what kind of error it is.
pub(super) fn body(report: &mut Report, err: &Error) {
    report.text(&err.kind().to_string());
}

/// No tips: they are written from the context.
pub(super) fn tips(_report: &mut Report, _err: &Error) {}
