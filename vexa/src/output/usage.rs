//! The usage line.

use crate::builder::Command;
use crate::output::styled::StyledStr;

pub(crate) fn render_usage(_cmd: &Command) -> StyledStr {
    StyledStr::from("Usage: (usage rendering is not implemented yet)")
}
