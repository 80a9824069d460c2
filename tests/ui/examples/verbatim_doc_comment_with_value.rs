//@ error: attribute `verbatim_doc_comment` does not accept a value
//@ underline: 1
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    /// Runs fast.
    #[value(verbatim_doc_comment = 1)]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
