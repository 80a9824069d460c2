//! Terminal styles of help and error output: colours, effects, and the
//! [`Styles`] that say which part of the output uses which.
//!
//! Everything here is `const`, so an application declares its styles once:
//!
//! ```
//! use vexa::builder::styling::{AnsiColor, Effects, Styles};
//!
//! const STYLES: Styles = Styles::styled()
//!     .header(AnsiColor::Green.on_default().bold())
//!     .usage(AnsiColor::Green.on_default().bold())
//!     .literal(AnsiColor::Cyan.on_default().bold())
//!     .placeholder(AnsiColor::Cyan.on_default())
//!     .error(AnsiColor::Red.on_default().effects(Effects::BOLD))
//!     .valid(AnsiColor::Cyan.on_default().bold())
//!     .invalid(AnsiColor::Yellow.on_default().bold());
//!
//! // Outside a constant, effects are added with `|` too.
//! assert_eq!(AnsiColor::Cyan.on_default() | Effects::BOLD, *STYLES.get_valid());
//!
//! let mut cmd = vexa::Command::new("app").styles(STYLES).color(vexa::ColorChoice::Always);
//! assert!(cmd.render_help().ansi().to_string().contains("\x1b[1;32mUsage:\x1b[0m"));
//! ```

use std::fmt;
use std::ops::{BitOr, BitOrAssign};

/// The sixteen basic terminal colours.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub enum AnsiColor {
    /// Black (`30`).
    Black,
    /// Red (`31`).
    Red,
    /// Green (`32`).
    Green,
    /// Yellow (`33`).
    Yellow,
    /// Blue (`34`).
    Blue,
    /// Magenta (`35`).
    Magenta,
    /// Cyan (`36`).
    Cyan,
    /// White (`37`).
    White,
    /// Bright black, often grey (`90`).
    BrightBlack,
    /// Bright red (`91`).
    BrightRed,
    /// Bright green (`92`).
    BrightGreen,
    /// Bright yellow (`93`).
    BrightYellow,
    /// Bright blue (`94`).
    BrightBlue,
    /// Bright magenta (`95`).
    BrightMagenta,
    /// Bright cyan (`96`).
    BrightCyan,
    /// Bright white (`97`).
    BrightWhite,
}

impl AnsiColor {
    /// A style with this foreground colour and the terminal's background.
    pub const fn on_default(self) -> Style {
        Color::Ansi(self).on_default()
    }

    /// A style with this foreground colour on `background`.
    pub const fn on(self, background: Color) -> Style {
        Color::Ansi(self).on(background)
    }

    /// The bright form of a basic colour; a bright colour stays as it is.
    pub const fn bright(self) -> Self {
        match self {
            AnsiColor::Black => AnsiColor::BrightBlack,
            AnsiColor::Red => AnsiColor::BrightRed,
            AnsiColor::Green => AnsiColor::BrightGreen,
            AnsiColor::Yellow => AnsiColor::BrightYellow,
            AnsiColor::Blue => AnsiColor::BrightBlue,
            AnsiColor::Magenta => AnsiColor::BrightMagenta,
            AnsiColor::Cyan => AnsiColor::BrightCyan,
            AnsiColor::White => AnsiColor::BrightWhite,
            bright => bright,
        }
    }

    /// Whether this is one of the eight bright colours.
    pub const fn is_bright(self) -> bool {
        self as u8 >= 8
    }

    const fn index(self) -> u8 {
        self as u8
    }
}

/// One of the 256 indexed terminal colours (0 to 15 are the basic ones).
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Ansi256Color(pub u8);

impl Ansi256Color {
    /// A style with this foreground colour and the terminal's background.
    pub const fn on_default(self) -> Style {
        Color::Ansi256(self).on_default()
    }

    /// A style with this foreground colour on `background`.
    pub const fn on(self, background: Color) -> Style {
        Color::Ansi256(self).on(background)
    }

    /// The colour's index.
    pub const fn index(self) -> u8 {
        self.0
    }
}

/// A 24-bit colour: red, green and blue.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct RgbColor(pub u8, pub u8, pub u8);

impl RgbColor {
    /// A style with this foreground colour and the terminal's background.
    pub const fn on_default(self) -> Style {
        Color::Rgb(self).on_default()
    }

    /// A style with this foreground colour on `background`.
    pub const fn on(self, background: Color) -> Style {
        Color::Rgb(self).on(background)
    }

    /// The red component.
    pub const fn r(self) -> u8 {
        self.0
    }

    /// The green component.
    pub const fn g(self) -> u8 {
        self.1
    }

    /// The blue component.
    pub const fn b(self) -> u8 {
        self.2
    }
}

/// Any terminal colour.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub enum Color {
    /// One of the sixteen basic colours.
    Ansi(AnsiColor),
    /// One of the 256 indexed colours.
    Ansi256(Ansi256Color),
    /// A 24-bit colour.
    Rgb(RgbColor),
}

impl Color {
    /// A style with this foreground colour and the terminal's background.
    pub const fn on_default(self) -> Style {
        Style::new().fg_color(Some(self))
    }

    /// A style with this foreground colour on `background`.
    pub const fn on(self, background: Color) -> Style {
        Style::new().fg_color(Some(self)).bg_color(Some(background))
    }

    /// Writes the SGR parameters selecting this colour; `base` is 30 for
    /// the foreground, 40 for the background.
    fn write_sgr(self, base: u8, out: &mut String) {
        use std::fmt::Write;
        // Writing to a String cannot fail.
        let _ = match self {
            Color::Ansi(c) if !c.is_bright() => write!(out, "{}", base + c.index()),
            Color::Ansi(c) => write!(out, "{}", base + 60 + c.index() - 8),
            Color::Ansi256(Ansi256Color(n)) => write!(out, "{};5;{}", base + 8, n),
            Color::Rgb(RgbColor(r, g, b)) => write!(out, "{};2;{};{};{}", base + 8, r, g, b),
        };
    }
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

impl From<u8> for Ansi256Color {
    fn from(index: u8) -> Self {
        Ansi256Color(index)
    }
}

impl From<(u8, u8, u8)> for RgbColor {
    fn from((r, g, b): (u8, u8, u8)) -> Self {
        RgbColor(r, g, b)
    }
}

/// Text effects such as bold or underlined, combined with `|`.
#[derive(Clone, Copy, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Effects(u16);

impl Effects {
    /// No effect.
    pub const NONE: Effects = Effects(0);
    /// Bold (`1`).
    pub const BOLD: Effects = Effects(1 << 0);
    /// Dimmed (`2`).
    pub const DIMMED: Effects = Effects(1 << 1);
    /// Italic (`3`).
    pub const ITALIC: Effects = Effects(1 << 2);
    /// Underlined (`4`).
    pub const UNDERLINE: Effects = Effects(1 << 3);
    /// Blinking (`5`).
    pub const BLINK: Effects = Effects(1 << 4);
    /// Foreground and background swapped (`7`).
    pub const INVERT: Effects = Effects(1 << 5);
    /// Hidden (`8`).
    pub const HIDDEN: Effects = Effects(1 << 6);
    /// Struck through (`9`).
    pub const STRIKETHROUGH: Effects = Effects(1 << 7);

    /// Each effect with its SGR parameter, in the order they are written.
    const CODES: [(Effects, &'static str, &'static str); 8] = [
        (Effects::BOLD, "1", "BOLD"),
        (Effects::DIMMED, "2", "DIMMED"),
        (Effects::ITALIC, "3", "ITALIC"),
        (Effects::UNDERLINE, "4", "UNDERLINE"),
        (Effects::BLINK, "5", "BLINK"),
        (Effects::INVERT, "7", "INVERT"),
        (Effects::HIDDEN, "8", "HIDDEN"),
        (Effects::STRIKETHROUGH, "9", "STRIKETHROUGH"),
    ];

    /// No effect.
    pub const fn new() -> Self {
        Effects::NONE
    }

    /// Whether there is no effect.
    pub const fn is_plain(self) -> bool {
        self.0 == 0
    }

    /// Whether every effect of `other` is in `self`.
    pub const fn contains(self, other: Effects) -> bool {
        self.0 & other.0 == other.0
    }

    /// `self` with the effects of `other` added.
    #[must_use]
    pub const fn insert(self, other: Effects) -> Self {
        Effects(self.0 | other.0)
    }

    /// `self` without the effects of `other`.
    #[must_use]
    pub const fn remove(self, other: Effects) -> Self {
        Effects(self.0 & !other.0)
    }

    /// `self` with the effects of `other` added or taken away.
    #[must_use]
    pub const fn set(self, other: Effects, enable: bool) -> Self {
        if enable {
            self.insert(other)
        } else {
            self.remove(other)
        }
    }
}

impl BitOr for Effects {
    type Output = Effects;
    fn bitor(self, other: Effects) -> Effects {
        self.insert(other)
    }
}

impl BitOrAssign for Effects {
    fn bitor_assign(&mut self, other: Effects) {
        *self = self.insert(other);
    }
}

impl fmt::Debug for Effects {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let names: Vec<&str> =
            Effects::CODES.iter().filter(|(effect, _, _)| self.contains(*effect)).map(|(_, _, name)| *name).collect();
        if names.is_empty() {
            f.write_str("Effects(NONE)")
        } else {
            write!(f, "Effects({})", names.join(" | "))
        }
    }
}

/// A foreground colour, a background colour and effects.
///
/// `Display` writes the escape sequence that turns the style on; the
/// alternate form (`{:#}`) writes the one that turns it off again. The plain
/// style writes nothing either way.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Style {
    fg: Option<Color>,
    bg: Option<Color>,
    effects: Effects,
}

impl Style {
    /// The plain style: terminal colours, no effects.
    pub const fn new() -> Self {
        Style { fg: None, bg: None, effects: Effects::NONE }
    }

    /// Sets the foreground colour (`None`: the terminal's).
    #[must_use]
    pub const fn fg_color(mut self, color: Option<Color>) -> Self {
        self.fg = color;
        self
    }

    /// Sets the background colour (`None`: the terminal's).
    #[must_use]
    pub const fn bg_color(mut self, color: Option<Color>) -> Self {
        self.bg = color;
        self
    }

    /// Replaces the effects.
    #[must_use]
    pub const fn effects(mut self, effects: Effects) -> Self {
        self.effects = effects;
        self
    }

    /// Adds bold.
    #[must_use]
    pub const fn bold(self) -> Self {
        self.with(Effects::BOLD)
    }

    /// Adds dimmed.
    #[must_use]
    pub const fn dimmed(self) -> Self {
        self.with(Effects::DIMMED)
    }

    /// Adds italic.
    #[must_use]
    pub const fn italic(self) -> Self {
        self.with(Effects::ITALIC)
    }

    /// Adds underlined.
    #[must_use]
    pub const fn underline(self) -> Self {
        self.with(Effects::UNDERLINE)
    }

    /// Adds blinking.
    #[must_use]
    pub const fn blink(self) -> Self {
        self.with(Effects::BLINK)
    }

    /// Adds swapped foreground and background.
    #[must_use]
    pub const fn invert(self) -> Self {
        self.with(Effects::INVERT)
    }

    /// Adds hidden.
    #[must_use]
    pub const fn hidden(self) -> Self {
        self.with(Effects::HIDDEN)
    }

    /// Adds struck through.
    #[must_use]
    pub const fn strikethrough(self) -> Self {
        self.with(Effects::STRIKETHROUGH)
    }

    const fn with(mut self, effect: Effects) -> Self {
        self.effects = self.effects.insert(effect);
        self
    }

    /// The foreground colour.
    pub const fn get_fg_color(&self) -> Option<Color> {
        self.fg
    }

    /// The background colour.
    pub const fn get_bg_color(&self) -> Option<Color> {
        self.bg
    }

    /// The effects.
    pub const fn get_effects(&self) -> Effects {
        self.effects
    }

    /// Whether the style changes nothing.
    pub const fn is_plain(&self) -> bool {
        self.fg.is_none() && self.bg.is_none() && self.effects.is_plain()
    }

    /// Whether text laid out in this style gets escapes: never without the
    /// `color` feature, so that no escape is written, measured or stripped.
    pub(crate) const fn is_shown(&self) -> bool {
        cfg!(feature = "color") && !self.is_plain()
    }

    /// The escape sequence that turns the style on (empty for the plain style).
    pub fn render(&self) -> impl fmt::Display + Copy {
        StyleOn(*self)
    }

    /// The escape sequence that turns every style off (empty for the plain style).
    pub fn render_reset(&self) -> impl fmt::Display + Copy {
        StyleOff(*self)
    }

    /// Appends the escape sequence that turns this style on, such as
    /// `ESC[1;4;31m` (nothing for the plain style).
    pub(crate) fn write_escape(&self, out: &mut String) {
        let start = out.len();
        let param = |out: &mut String, write: &dyn Fn(&mut String)| {
            out.push_str(if out.len() == start { "\x1b[" } else { ";" });
            write(out);
        };
        for (effect, code, _) in Effects::CODES {
            if self.effects.contains(effect) {
                param(out, &|out| out.push_str(code));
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
}

/// `style | Effects::BOLD` adds an effect.
impl BitOr<Effects> for Style {
    type Output = Style;
    fn bitor(self, effects: Effects) -> Style {
        self.with(effects)
    }
}

impl BitOrAssign<Effects> for Style {
    fn bitor_assign(&mut self, effects: Effects) {
        *self = self.with(effects);
    }
}

impl From<Effects> for Style {
    fn from(effects: Effects) -> Self {
        Style::new().effects(effects)
    }
}

impl From<Color> for Style {
    fn from(color: Color) -> Self {
        color.on_default()
    }
}

impl From<AnsiColor> for Style {
    fn from(color: AnsiColor) -> Self {
        color.on_default()
    }
}

impl fmt::Display for Style {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        if f.alternate() {
            StyleOff(*self).fmt(f)
        } else {
            StyleOn(*self).fmt(f)
        }
    }
}

/// The sequence that ends any style.
pub(crate) const RESET: &str = "\x1b[0m";

#[derive(Clone, Copy)]
struct StyleOn(Style);

impl fmt::Display for StyleOn {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let mut escape = String::new();
        self.0.write_escape(&mut escape);
        f.write_str(&escape)
    }
}

#[derive(Clone, Copy)]
struct StyleOff(Style);

impl fmt::Display for StyleOff {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        if self.0.is_plain() {
            return Ok(());
        }
        f.write_str(RESET)
    }
}

/// Which style each part of help, usage and error output uses.
///
/// Give them to a command with [`Command::styles`](crate::Command::styles);
/// subcommands use their parent's unless given their own.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub struct Styles {
    header: Style,
    error: Style,
    usage: Style,
    literal: Style,
    placeholder: Style,
    valid: Style,
    invalid: Style,
    context: Style,
    context_value: Style,
}

/// A `const` setter and a getter for each style.
macro_rules! style_fields {
    ($($(#[$doc:meta])* $field:ident, $getter:ident;)*) => {$(
        $(#[$doc])*
        #[must_use]
        pub const fn $field(mut self, style: Style) -> Self {
            self.$field = style;
            self
        }

        $(#[$doc])*
        pub const fn $getter(&self) -> &Style {
            &self.$field
        }
    )*};
}

impl Styles {
    /// No styling at all.
    pub const fn plain() -> Self {
        Styles {
            header: Style::new(),
            error: Style::new(),
            usage: Style::new(),
            literal: Style::new(),
            placeholder: Style::new(),
            valid: Style::new(),
            invalid: Style::new(),
            context: Style::new(),
            context_value: Style::new(),
        }
    }

    /// The default styling: bold underlined headings, bold literals, a red
    /// `error:` label, green suggestions and yellow offending values.
    pub const fn styled() -> Self {
        let heading = Style::new().bold().underline();
        Styles {
            header: heading,
            error: AnsiColor::Red.on_default().bold(),
            usage: heading,
            literal: Style::new().bold(),
            placeholder: Style::new(),
            valid: AnsiColor::Green.on_default(),
            invalid: AnsiColor::Yellow.on_default(),
            context: Style::new(),
            context_value: Style::new(),
        }
    }

    style_fields! {
        /// Section headings such as `Options:`.
        header, get_header;
        /// The `error:` label.
        error, get_error;
        /// The `Usage:` label.
        usage, get_usage;
        /// Text the user types literally, such as `--name` and subcommand names.
        literal, get_literal;
        /// Placeholders such as `<NAME>`.
        placeholder, get_placeholder;
        /// Suggested and accepted values in errors, and the `tip:` label.
        valid, get_valid;
        /// The offending values in errors.
        invalid, get_invalid;
        /// The brackets, label and commas of a note after a help text, such
        /// as `[default: ` and `]` of `[default: 8]`.
        context, get_context;
        /// The values of a note after a help text, such as `8` of `[default: 8]`.
        context_value, get_context_value;
    }
}

impl Default for Styles {
    fn default() -> Self {
        Styles::styled()
    }
}
