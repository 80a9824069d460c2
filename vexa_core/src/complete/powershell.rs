//! stub

use super::model::Tree;

pub(crate) fn script(_tree: &Tree) -> String {
    String::new()
}
