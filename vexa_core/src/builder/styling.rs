//! Terminal styles: colours and effects, written as ANSI escape sequences.

use std::fmt;
use std::ops::BitOr;

/// The sixteen basic terminal colours.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum AnsiColor {
    Black,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
    BrightBlack,
    BrightRed,
    BrightGreen,
    BrightYellow,
    BrightBlue,
    BrightMagenta,
    BrightCyan,
    BrightWhite,
}

impl AnsiColor {
    /// A style with this foreground colour.
    pub fn on_default(self) -> Style {
        Style::new().fg_color(Some(Color::Ansi(self)))
    }

    fn index(self) -> u8 {
        self as u8
    }
}

/// One of the 256 indexed terminal colours.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct Ansi256Color(pub u8);

/// A 24-bit colour.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct RgbColor(pub u8, pub u8, pub u8);

/// Any terminal colour.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum Color {
    Ansi(AnsiColor),
    Ansi256(Ansi256Color),
    Rgb(RgbColor),
}

impl From<AnsiColor> for Color {
    fn from(color: AnsiColor) -> Self {
        Color::Ansi(color)
    }
}

impl From<Ansi256Color> for Color {
    fn from(color: Ansi256Color) -> Self {
        Color::Ansi256(color)
    }
}

impl From<RgbColor> for Color {
    fn from(color: RgbColor) -> Self {
        Color::Rgb(color)
    }
}

impl Color {
    /// Writes the SGR parameters selecting this colour; `base` is 30 for
    /// foreground, 40 for background.
    fn write_sgr(self, base: u8, out: &mut String) {
        use std::fmt::Write;
        // Writing to a String cannot fail.
        let _ = match self {
            Color::Ansi(c) if c.index() < 8 => write!(out, "{}", base + c.index()),
            Color::Ansi(c) => write!(out, "{}", base + 60 + c.index() - 8),
            Color::Ansi256(Ansi256Color(n)) => write!(out, "{};5;{}", base + 8, n),
            Color::Rgb(RgbColor(r, g, b)) => write!(out, "{};2;{};{};{}", base + 8, r, g, b),
        };
    }
}

/// Text effects, combined with `|`.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, Hash)]
pub struct Effects(u8);

impl Effects {
    pub const NONE: Effects = Effects(0);
    pub const BOLD: Effects = Effects(1 << 0);
    pub const DIMMED: Effects = Effects(1 << 1);
    pub const ITALIC: Effects = Effects(1 << 2);
    pub const UNDERLINE: Effects = Effects(1 << 3);
    pub const INVERT: Effects = Effects(1 << 4);
    pub const STRIKETHROUGH: Effects = Effects(1 << 5);

    /// Whether every effect of `other` is in `self`.
    pub fn contains(self, other: Effects) -> bool {
        self.0 & other.0 == other.0
    }

    const CODES: [(Effects, u8); 6] = [
        (Effects::BOLD, 1),
        (Effects::DIMMED, 2),
        (Effects::ITALIC, 3),
        (Effects::UNDERLINE, 4),
        (Effects::INVERT, 7),
        (Effects::STRIKETHROUGH, 9),
    ];
}

impl BitOr for Effects {
    type Output = Effects;
    fn bitor(self, other: Effects) -> Effects {
        Effects(self.0 | other.0)
    }
}

/// A foreground, background and effects.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, Hash)]
pub struct Style {
    fg: Option<Color>,
    bg: Option<Color>,
    effects: Effects,
}

impl Style {
    /// The plain style.
    pub const fn new() -> Self {
        Style { fg: None, bg: None, effects: Effects::NONE }
    }

    /// Sets the foreground colour.
    #[must_use]
    pub fn fg_color(mut self, color: Option<Color>) -> Self {
        self.fg = color;
        self
    }

    /// Sets the background colour.
    #[must_use]
    pub fn bg_color(mut self, color: Option<Color>) -> Self {
        self.bg = color;
        self
    }

    /// Replaces the effects.
    #[must_use]
    pub fn effects(mut self, effects: Effects) -> Self {
        self.effects = effects;
        self
    }

    #[must_use]
    pub fn bold(self) -> Self {
        self.with(Effects::BOLD)
    }

    #[must_use]
    pub fn dimmed(self) -> Self {
        self.with(Effects::DIMMED)
    }

    #[must_use]
    pub fn italic(self) -> Self {
        self.with(Effects::ITALIC)
    }

    #[must_use]
    pub fn underline(self) -> Self {
        self.with(Effects::UNDERLINE)
    }

    fn with(mut self, effect: Effects) -> Self {
        self.effects = self.effects | effect;
        self
    }

    /// The foreground colour.
    pub fn get_fg_color(&self) -> Option<Color> {
        self.fg
    }

    /// The background colour.
    pub fn get_bg_color(&self) -> Option<Color> {
        self.bg
    }

    /// The effects.
    pub fn get_effects(&self) -> Effects {
        self.effects
    }

    /// Whether the style changes nothing.
    pub fn is_plain(&self) -> bool {
        *self == Style::new()
    }

    /// The escape sequence that turns the style on (empty for the plain style).
    pub fn render(&self) -> impl fmt::Display {
        let mut escape = String::new();
        self.write_escape(&mut escape);
        Escape(escape)
    }

    /// Appends the escape sequence that turns this style on (nothing for
    /// the plain style).
    pub(crate) fn write_escape(&self, out: &mut String) {
        let start = out.len();
        let param = |out: &mut String, write: &dyn Fn(&mut String)| {
            out.push_str(if out.len() == start { "\x1b[" } else { ";" });
            write(out);
        };
        for (effect, code) in Effects::CODES {
            if self.effects.contains(effect) {
                param(out, &|out| out.push(char::from(b'0' + code)));
            }
        }
        if let Some(fg) = self.fg {
            param(out, &|out| fg.write_sgr(30, out));
        }
        if let Some(bg) = self.bg {
            param(out, &|out| bg.write_sgr(40, out));
        }
        if out.len() != start {
            out.push('m');
        }
    }

    /// The escape sequence that turns every style off (empty for the plain style).
    pub fn render_reset(&self) -> impl fmt::Display {
        Escape(if self.is_plain() { String::new() } else { RESET.to_owned() })
    }
}

pub(crate) const RESET: &str = "\x1b[0m";

struct Escape(String);

impl fmt::Display for Escape {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(&self.0)
    }
}
