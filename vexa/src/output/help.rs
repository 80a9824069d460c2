//! Help text.

use crate::builder::Command;
use crate::output::styled::StyledStr;

pub(crate) fn render_help(_cmd: &Command, _long: bool) -> StyledStr {
    StyledStr::from("help rendering is not implemented yet\n")
}
