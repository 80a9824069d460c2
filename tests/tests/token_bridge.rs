//! What the derive input carries survives the trip through the engine: raw
//! identifiers, types passed through macro variables (invisible groups), joint
//! punctuation, and literals exactly as written.

use vexa::Parser;

macro_rules! cli_with_value_type {
    ($name:ident, $ty:ty) => {
        #[derive(Parser, Debug)]
        struct $name {
            #[arg(long)]
            value: $ty,
        }
    };
}

cli_with_value_type!(OptionalViaMacro, Option<u32>);
cli_with_value_type!(ListViaMacro, Vec<u32>);

#[test]
fn types_through_macro_variables_keep_their_shape() {
    assert_eq!(OptionalViaMacro::try_parse_from(["x"]).unwrap().value, None);
    assert_eq!(OptionalViaMacro::try_parse_from(["x", "--value", "3"]).unwrap().value, Some(3));
    assert_eq!(ListViaMacro::try_parse_from(["x", "--value", "1", "--value", "2"]).unwrap().value, [1, 2]);
}

#[derive(Parser, Debug)]
struct Literal {
    #[arg(long)]
    r#type: String,
    #[arg(long, default_value = r#"say "hi""#)]
    greeting: String,
    #[arg(long, default_value_t = 0x1F)]
    mask: u32,
    #[arg(long, default_value_t = 1 << 3)]
    shift: u32,
    #[arg(long, value_parser = vexa::value_parser!(u16).range(1..=8))]
    level: Option<u16>,
}

#[test]
fn raw_identifiers_literals_and_joint_punctuation() {
    let l = Literal::try_parse_from(["x", "--type", "t"]).unwrap();
    assert_eq!(l.r#type, "t");
    assert_eq!(l.greeting, "say \"hi\"");
    assert_eq!(l.mask, 31);
    assert_eq!(l.shift, 8);
    assert_eq!(Literal::try_parse_from(["x", "--type", "t", "--level", "8"]).unwrap().level, Some(8));
    assert!(Literal::try_parse_from(["x", "--type", "t", "--level", "9"]).is_err());
}
