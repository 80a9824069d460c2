//! The files a compilation read, as each kind of compiler reports them: a make rule
//! (`-MMD`), the "Note: including file:" lines of `/showIncludes`, the JSON of
//! `/sourceDependencies`. The build script recompiles a unit when any of them is newer
//! than its object. Pure functions, tested by tests/tests/engine_build.rs.

/// The prerequisites of the make rule a compiler writes for `-MMD`: after the target
/// and its `: `, paths separated by blanks and escaped newlines, with `\ ` for a space
/// and `\#` for a `#` inside a path, `$$` for a `$`.
pub fn make_rule(rule: &str) -> Vec<String> {
    let Some((_, prerequisites)) = rule.split_once(": ") else { return Vec::new() };
    let mut deps = Vec::new();
    let mut current = String::new();
    let mut chars = prerequisites.chars().peekable();
    while let Some(c) = chars.next() {
        match (c, chars.peek().copied()) {
            ('\\', Some(escaped @ (' ' | '#'))) | ('$', Some(escaped @ '$')) => {
                chars.next();
                current.push(escaped);
            }
            ('\\', Some('\n')) => {
                chars.next();
                deps.extend(Some(std::mem::take(&mut current)).filter(|d| !d.is_empty()));
            }
            ('\\', Some('\r')) => {
                chars.next();
                if chars.peek() == Some(&'\n') {
                    chars.next();
                }
                deps.extend(Some(std::mem::take(&mut current)).filter(|d| !d.is_empty()));
            }
            (c, _) if c.is_whitespace() => deps.extend(Some(std::mem::take(&mut current)).filter(|d| !d.is_empty())),
            (c, _) => current.push(c),
        }
    }
    deps.extend(Some(current).filter(|d| !d.is_empty()));
    deps
}

/// What `clang-cl /showIncludes` wrote on standard output: the included files (one per
/// "Note: including file:" line, indented by depth), and the other lines — diagnostics,
/// which `cl`-style compilers write there too — to be shown to the user.
pub fn show_includes(output: &str) -> (Vec<String>, Vec<String>) {
    const NOTE: &str = "Note: including file:";
    let (mut deps, mut others) = (Vec::new(), Vec::new());
    for line in output.lines() {
        let line = line.strip_suffix('\r').unwrap_or(line);
        match line.strip_prefix(NOTE) {
            Some(path) if !path.trim().is_empty() => deps.push(path.trim_start().to_string()),
            Some(_) => {}
            None => others.push(line.to_string()),
        }
    }
    (deps, others)
}

/// The source and included files of a `/sourceDependencies` JSON file
/// (`{"Version": "1.x", "Data": {"Source": "…", "Includes": ["…", …], …}}`); none
/// when the text is not of that shape, which recompiles the unit.
pub fn source_dependencies(json: &str) -> Vec<String> {
    let tokens = json_tokens(json);
    let mut deps = Vec::new();
    let mut index = 0;
    while index + 2 < tokens.len() {
        match (&tokens[index], &tokens[index + 1], &tokens[index + 2]) {
            (Json::Str(key), Json::Colon, Json::Str(path)) if key == "Source" => deps.push(path.clone()),
            (Json::Str(key), Json::Colon, Json::Open('[')) if key == "Includes" => {
                let mut at = index + 3;
                while let Some(Json::Str(path)) = tokens.get(at) {
                    deps.push(path.clone());
                    at += if tokens.get(at + 1) == Some(&Json::Comma) { 2 } else { 1 };
                }
                if tokens.get(at) != Some(&Json::Close(']')) {
                    return Vec::new();
                }
            }
            _ => {}
        }
        index += 1;
    }
    deps
}

/// A token of JSON, as far as reading `/sourceDependencies` needs: strings decoded,
/// every other character but blanks a token of its own.
#[derive(Debug, PartialEq)]
enum Json {
    Str(String),
    Open(char),
    Close(char),
    Colon,
    Comma,
    Other,
}

fn json_tokens(text: &str) -> Vec<Json> {
    let mut tokens = Vec::new();
    let mut chars = text.chars();
    while let Some(c) = chars.next() {
        match c {
            '"' => match json_string(&mut chars) {
                Some(s) => tokens.push(Json::Str(s)),
                None => return Vec::new(),
            },
            '[' | '{' => tokens.push(Json::Open(c)),
            ']' | '}' => tokens.push(Json::Close(c)),
            ':' => tokens.push(Json::Colon),
            ',' => tokens.push(Json::Comma),
            c if c.is_whitespace() => {}
            _ => tokens.push(Json::Other),
        }
    }
    tokens
}

/// The rest of a JSON string after its opening quote, decoded; none if it does not end
/// or holds a bad escape.
fn json_string(chars: &mut std::str::Chars) -> Option<String> {
    let mut text = String::new();
    loop {
        match chars.next()? {
            '"' => return Some(text),
            '\\' => match chars.next()? {
                'n' => text.push('\n'),
                't' => text.push('\t'),
                'r' => text.push('\r'),
                'b' => text.push('\u{8}'),
                'f' => text.push('\u{c}'),
                'u' => text.push(json_unicode_escape(chars)?),
                c @ ('"' | '\\' | '/') => text.push(c),
                _ => return None,
            },
            c => text.push(c),
        }
    }
}

/// The character of a `\uXXXX` escape (a surrogate pair taking two).
fn json_unicode_escape(chars: &mut std::str::Chars) -> Option<char> {
    let first = hex4(chars)?;
    if !(0xD800..0xDC00).contains(&first) {
        return char::from_u32(first);
    }
    if chars.next()? != '\\' || chars.next()? != 'u' {
        return None;
    }
    let second = hex4(chars)?.checked_sub(0xDC00).filter(|low| *low < 0x400)?;
    char::from_u32(0x10000 + ((first - 0xD800) << 10) + second)
}

fn hex4(chars: &mut std::str::Chars) -> Option<u32> {
    let digits: String = chars.take(4).collect();
    (digits.len() == 4).then(|| u32::from_str_radix(&digits, 16).ok()).flatten()
}
