//! A small reader of the parts of a `Cargo.toml` that describe a package: the keys of
//! one table (`[package]`, `[workspace.package]`) with string, string-array and
//! `workspace = true` values. Anything else in the file is skipped.

/// A value of a package key.
#[derive(Debug, PartialEq)]
pub enum Value {
    Text(String),
    List(Vec<String>),
    /// `key.workspace = true` or `key = { workspace = true }`: the workspace's value.
    Inherited,
}

/// The keys of table `table` (e.g. "package", "workspace.package"); None when the
/// file has no such table.
pub fn read_table(manifest: &str, table: &str) -> Option<Vec<(String, Value)>> {
    let mut found = false;
    let mut inside = false;
    let mut keys = Vec::new();
    let mut lines = manifest.lines();
    while let Some(line) = lines.next() {
        let line = line.trim();
        if let Some(header) = line.strip_prefix('[') {
            let name = header.trim_start_matches('[').split(']').next().unwrap_or("");
            inside = !header.starts_with('[') && name.trim() == table;
            found |= inside;
            continue;
        }
        if !inside || line.is_empty() || line.starts_with('#') {
            continue;
        }
        let Some((key, value)) = line.split_once('=') else { continue };
        let mut value = value.trim().to_string();
        // A value may run over several lines: an array or a multi-line string.
        while !is_complete(&value) {
            let Some(more) = lines.next() else { break };
            value.push('\n');
            value.push_str(more);
        }
        let key = key.trim().replace(' ', "");
        if let Some(base) = key.strip_suffix(".workspace") {
            if value.trim() == "true" {
                keys.push((base.to_string(), Value::Inherited));
            }
        } else if let Some(parsed) = parse_value(value.trim()) {
            keys.push((key.trim_matches('"').to_string(), parsed));
        }
    }
    found.then_some(keys)
}

/// Whether `value` is a whole value, not the start of an array or string that
/// continues on the next line.
fn is_complete(value: &str) -> bool {
    let v = value.trim_start();
    if v.starts_with("\"\"\"") || v.starts_with("'''") {
        return v.len() >= 6 && v[3..].contains(&v[..3]);
    }
    if v.starts_with('[') {
        return strings_skipped(v).contains(']');
    }
    true
}

/// `text` with the contents of its quoted strings removed, so that brackets and
/// `#` inside them are not taken for structure.
fn strings_skipped(text: &str) -> String {
    let mut out = String::new();
    let mut quote: Option<char> = None;
    let mut escaped = false;
    for c in text.chars() {
        match quote {
            Some(q) => {
                if escaped {
                    escaped = false;
                } else if c == '\\' && q == '"' {
                    escaped = true;
                } else if c == q {
                    quote = None;
                }
            }
            None if c == '"' || c == '\'' => quote = Some(c),
            None if c == '#' => break,
            None => out.push(c),
        }
    }
    out
}

fn parse_value(value: &str) -> Option<Value> {
    if value.starts_with('{') {
        let inner = strings_skipped(value).replace(' ', "");
        return inner.contains("workspace=true").then_some(Value::Inherited);
    }
    if let Some(items) = value.strip_prefix('[') {
        let mut list = Vec::new();
        let mut rest = items.trim_start();
        while let Some((text, after)) = parse_string(rest) {
            list.push(text);
            rest = after.trim_start().trim_start_matches(',').trim_start();
            while rest.starts_with('#') {
                rest = rest.split_once('\n').map_or("", |(_, next)| next).trim_start();
            }
        }
        return Some(Value::List(list));
    }
    parse_string(value).map(|(text, _)| Value::Text(text))
}

/// A TOML string at the start of `text` and what follows it.
fn parse_string(text: &str) -> Option<(String, &str)> {
    for delimiter in ["\"\"\"", "'''"] {
        if let Some(body) = text.strip_prefix(delimiter) {
            let end = body.find(delimiter)?;
            let body_text = body[..end].strip_prefix('\n').unwrap_or(&body[..end]);
            let text_value = if delimiter == "'''" { body_text.to_string() } else { unescape(body_text)? };
            return Some((text_value, &body[end + 3..]));
        }
    }
    if let Some(body) = text.strip_prefix('\'') {
        let end = body.find('\'')?;
        return Some((body[..end].to_string(), &body[end + 1..]));
    }
    let body = text.strip_prefix('"')?;
    let mut escaped = false;
    for (i, c) in body.char_indices() {
        if escaped {
            escaped = false;
        } else if c == '\\' {
            escaped = true;
        } else if c == '"' {
            return Some((unescape(&body[..i])?, &body[i + 1..]));
        }
    }
    None
}

/// The text of a basic string's body.
fn unescape(body: &str) -> Option<String> {
    let mut out = String::new();
    let mut chars = body.chars();
    while let Some(c) = chars.next() {
        if c != '\\' {
            out.push(c);
            continue;
        }
        match chars.next()? {
            'n' => out.push('\n'),
            't' => out.push('\t'),
            'r' => out.push('\r'),
            '"' => out.push('"'),
            '\\' => out.push('\\'),
            'u' => out.push(char::from_u32(u32::from_str_radix(&chars.by_ref().take(4).collect::<String>(), 16).ok()?)?),
            'U' => out.push(char::from_u32(u32::from_str_radix(&chars.by_ref().take(8).collect::<String>(), 16).ok()?)?),
            // A backslash at the end of a line joins it to the next, without the whitespace.
            '\n' | ' ' | '\t' => {
                let rest: String = chars.collect();
                out.push_str(&unescape(rest.trim_start())?);
                return Some(out);
            }
            _ => return None,
        }
    }
    Some(out)
}

#[cfg(test)]
mod tests {
    use super::*;

    const MANIFEST: &str = r#"
[workspace]
members = ["a"]

[workspace.package]
version = "1.2.3"
authors = [
    "Ann <ann@example.org>", # lead
    'Bo',
]

[package]
name = "tool"   # the binary's name
version.workspace = true
authors = { workspace = true }
description = """
Does \
   things "well"."""

[dependencies]
name = "not this"
"#;

    #[test]
    fn reads_package_keys_of_every_form() {
        let keys = read_table(MANIFEST, "package").unwrap();
        assert_eq!(
            keys,
            vec![
                ("name".to_string(), Value::Text("tool".to_string())),
                ("version".to_string(), Value::Inherited),
                ("authors".to_string(), Value::Inherited),
                ("description".to_string(), Value::Text("Does things \"well\".".to_string())),
            ]
        );
    }

    #[test]
    fn reads_the_workspace_table_and_multi_line_arrays() {
        let keys = read_table(MANIFEST, "workspace.package").unwrap();
        assert_eq!(keys[0], ("version".to_string(), Value::Text("1.2.3".to_string())));
        assert_eq!(keys[1], ("authors".to_string(), Value::List(vec!["Ann <ann@example.org>".into(), "Bo".into()])));
        assert!(read_table("[workspace]\nmembers = []\n", "package").is_none());
    }
}
