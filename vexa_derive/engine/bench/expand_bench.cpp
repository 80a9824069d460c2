// Expansion time of the three derive shapes a real program uses: a top-level
// `Parser` struct, a `Subcommand` enum and a `ValueEnum` (see BENCHMARKS.md).
//
//   pipeline/*       one derive invocation without the Rust layer: lex the
//                    definition, encode it, vexa_engine_expand (decode, expand,
//                    encode), decode the answer;
//   expand_only/*    vexa::expand alone, on tokens lexed once;
//   lex_only, encode_output, decode_output
//                    the other steps of the pipeline, for the Parser struct;
//   stage/*          each stage of one derive on the stress input (a `Parser` struct of
//                    20 fields, the unit of bench/'s check rows): decode, definition
//                    parser, item model, generation, encode, and the whole call through
//                    the C interface, each beside `passthrough`, which decodes the input
//                    and encodes an answer of the same tokens (the floor of any engine
//                    behind this interface). Counters give the time per input and per
//                    output token.
//
// Every benchmark first checks that its input expands without a compile error, so
// that it measures the generators and not the error path.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "derives/args.hpp"
#include "derives/parser.hpp"
#include "host.hpp"
#include "lib.hpp"
#include "syntax/lexer.hpp"
#include "syntax/parse.hpp"
#include "syntax/wire.hpp"

extern "C" {
// Lookup callback that lets the engine ask for package metadata: name and length, then a buffer
// with its capacity, then where to store the size of the value. env_lookup below is the
// implementation passed in this benchmark.
typedef int (*vexa_env_fn)(const char*, std::size_t, char*, std::size_t, std::size_t*);
// These declarations are written out by hand, and C linkage leaves parameter types out of the
// symbol name. A signature that differs from the definition would therefore still link, so both
// must be changed together.
int vexa_engine_expand(std::uint32_t derive, const std::uint8_t* input, std::size_t input_len, vexa_env_fn env,
                       std::uint8_t** output, std::size_t* output_len) noexcept;
// Takes back the buffer that vexa_engine_expand stored in `output`, together with the length it
// reported. Callers here pass both on unchanged, once per call.
void vexa_engine_free(std::uint8_t* buffer, std::size_t len) noexcept;
}

namespace {

// Mixes many field shapes in one struct: a counted flag, plain and nested Option and Vec,
// defaults, a flattened struct, skipped fields and a subcommand. It has to keep expanding without
// a compile error, or the benchmarks that call check() on it are skipped. Editing it changes the
// amount of work, so timings from before and after an edit can't be compared.
constexpr std::string_view kParser = R"(
/// Synchronise a local tree with remote mirrors.
///
/// Reads the configuration, contacts every mirror it names and copies what
/// changed, in both directions unless told otherwise.
#[derive(Parser, Debug)]
#[command(name = "mirror", version, author, about, long_about = None)]
#[command(rename_all = "kebab-case", next_help_heading = "General")]
pub struct Cli {
    /// Print more, once per level.
    #[arg(short, long, action = vexa::ArgAction::Count, global = true)]
    verbose: u8,

    /// Do not write anything.
    #[arg(short = 'n', long)]
    dry_run: bool,

    /// The configuration file.
    #[arg(short, long, env = "MIRROR_CONFIG", default_value_os_t = PathBuf::from("mirror.toml"))]
    config: PathBuf,

    /// Mirrors to contact, by name.
    ///
    /// Every mirror named in the configuration is contacted when none is given.
    #[arg(short, long = "mirror", value_name = "NAME")]
    mirrors: Vec<String>,

    /// Give up on a mirror after this many seconds.
    #[arg(long, default_value_t = 30, value_parser = vexa::value_parser!(u16).range(1..))]
    timeout: u16,

    /// How to resolve a file changed on both sides.
    #[arg(long, value_enum, default_value_t = Policy::Newest)]
    policy: Policy,

    /// Only copy files matching these patterns.
    #[arg(long, num_args = 1.., value_delimiter = ',')]
    include: Option<Vec<String>>,

    /// Colour output: always, never, or auto when given without a value.
    #[arg(long, require_equals = true)]
    color: Option<Option<String>>,

    /// Stop after this many files.
    #[arg(long, conflicts_with = "dry_run")]
    limit: Option<u64>,

    /// Extra ports to try, in groups.
    #[arg(long, value_delimiter = ':')]
    ports: Vec<Vec<u16>>,

    /// Tags attached to the run.
    #[arg(long, default_values_t = vec![String::from("manual")])]
    tags: Vec<String>,

    /// The local tree.
    #[arg(value_hint = vexa::ValueHint::DirPath)]
    root: PathBuf,

    /// Paths below the root to synchronise.
    paths: Vec<PathBuf>,

    #[command(flatten)]
    network: NetworkOptions,

    #[arg(skip = 3u32)]
    retries: u32,

    #[arg(skip)]
    started: Option<std::time::Instant>,

    #[command(subcommand)]
    command: Option<Command>,
}
)";

// Covers the variant forms side by side: unit, named fields, a tuple with one type, a nested
// subcommand, a flattened enum, a skipped variant and an external catch-all. Types such as
// PushArgs need no definition, because the text is only lexed and expanded here, not compiled as
// Rust.
constexpr std::string_view kSubcommand = R"(
/// What to do with the mirrors.
#[derive(Subcommand, Debug)]
#[command(rename_all = "kebab-case")]
pub enum Command {
    /// Copy changes in both directions.
    Sync,
    /// Copy changes from the mirrors only.
    #[command(alias = "get")]
    Pull {
        /// Overwrite local changes.
        #[arg(short, long)]
        force: bool,
        /// Mirrors to pull from.
        from: Vec<String>,
    },
    /// Copy changes to the mirrors only.
    Push(PushArgs),
    /// Show what differs.
    ///
    /// Lists every file that a sync would copy, with its direction.
    #[command(visible_alias = "st")]
    Status {
        #[arg(long, value_enum, default_value_t = Format::Text)]
        format: Format,
        #[arg(from_global)]
        verbose: u8,
    },
    /// Manage the configured mirrors.
    #[command(subcommand)]
    Remote(RemoteCommand),
    #[command(flatten)]
    Maintenance(MaintenanceCommand),
    /// Print the effective configuration.
    #[command(name = "show-config", hide = true)]
    ShowConfig,
    /// Check the local tree for damage.
    Check {
        #[arg(long)]
        repair: bool,
        #[arg(long, default_value = "4")]
        jobs: usize,
    },
    #[command(skip)]
    Internal(u8, u8),
    #[command(external_subcommand)]
    External(Vec<OsString>),
}
)";

// Twenty variants, one of them skipped, so the time is dominated by repetition over variants
// rather than by the fixed part of the expansion. A few carry an explicit name, an alias or a hide
// flag to reach those paths too.
constexpr std::string_view kValueEnum = R"(
/// The output formats.
#[derive(ValueEnum, Clone, Copy, Debug, PartialEq, Eq)]
#[value(rename_all = "kebab-case")]
pub enum Format {
    /// Plain text, one line per file.
    Text,
    /// JSON, one object per file.
    Json,
    /// JSON lines.
    #[value(name = "jsonl", alias = "ndjson")]
    JsonLines,
    /// Comma-separated values.
    Csv,
    /// Tab-separated values.
    Tsv,
    /// YAML documents.
    Yaml,
    /// TOML tables.
    Toml,
    /// XML elements.
    Xml,
    /// An HTML report.
    Html,
    /// A Markdown table.
    Markdown,
    /// Only the names of the files.
    NamesOnly,
    /// Only a count.
    Count,
    /// Nothing at all.
    Quiet,
    /// The porcelain format, stable across versions.
    #[value(alias = "stable")]
    Porcelain,
    /// The porcelain format, version two.
    PorcelainV2,
    /// A unified diff.
    Diff,
    /// A patch for `git apply`.
    Patch,
    /// A shell script that repeats the changes.
    Shell,
    /// For debugging.
    #[value(hide = true)]
    Debug,
    #[value(skip)]
    Unset,
}
)";

// One command of bench/'s stress crate (bench/gen-stress.sh writes 50 of them).
constexpr std::string_view kStress = R"(
/// stress command 0
#[derive(vexa::Parser)]
pub struct Command0 {
    /// the switch field_0
    #[arg(long)]
    pub field_0: bool,
    /// the text field_1
    #[arg(long, default_value = "x")]
    pub field_1: String,
    /// the number field_2
    #[arg(long, default_value_t = 1)]
    pub field_2: u32,
    /// the optional field_3
    #[arg(long)]
    pub field_3: Option<String>,
    /// the repeated field_4
    #[arg(long)]
    pub field_4: Vec<String>,
    /// the switch field_5
    #[arg(long)]
    pub field_5: bool,
    /// the text field_6
    #[arg(long, default_value = "x")]
    pub field_6: String,
    /// the number field_7
    #[arg(long, default_value_t = 1)]
    pub field_7: u32,
    /// the optional field_8
    #[arg(long)]
    pub field_8: Option<String>,
    /// the repeated field_9
    #[arg(long)]
    pub field_9: Vec<String>,
    /// the switch field_10
    #[arg(long)]
    pub field_10: bool,
    /// the text field_11
    #[arg(long, default_value = "x")]
    pub field_11: String,
    /// the number field_12
    #[arg(long, default_value_t = 1)]
    pub field_12: u32,
    /// the optional field_13
    #[arg(long)]
    pub field_13: Option<String>,
    /// the repeated field_14
    #[arg(long)]
    pub field_14: Vec<String>,
    /// the switch field_15
    #[arg(long)]
    pub field_15: bool,
    /// the text field_16
    #[arg(long, default_value = "x")]
    pub field_16: String,
    /// the number field_17
    #[arg(long, default_value_t = 1)]
    pub field_17: u32,
    /// the optional field_18
    #[arg(long)]
    pub field_18: Option<String>,
    /// the repeated field_19
    #[arg(long)]
    pub field_19: Vec<String>,
}
)";

// The package metadata the derives read (command name, version, author, about).
const vexa::MapHost& package_host() {
    // Built on the first call and kept until the program ends, so references to it stay valid in
    // each ScopedHost and in env_lookup. The benchmarks that need it reach it before their timed
    // loop, which keeps its construction out of the figures.
    static const vexa::MapHost host({{"CARGO_PKG_NAME", "mirror"},
                                     {"CARGO_PKG_VERSION", "1.4.2"},
                                     {"CARGO_PKG_AUTHORS", "Ann Example <ann@example.org>:Bob Example"},
                                     {"CARGO_PKG_DESCRIPTION", "Synchronise a local tree with remote mirrors"}});
    return host;
}

// The same metadata through the C interface, as the Rust layer offers it.
int env_lookup(const char* name, std::size_t len, char* buffer, std::size_t capacity, std::size_t* needed) {
    // The name comes with a length and is not assumed to end in a null byte, hence the string_view
    // over exactly `len` bytes.
    auto value = package_host().env(std::string_view(name, len));
    // A missing variable is told apart from an empty one: missing gives a nonzero status and
    // leaves `needed` untouched, while empty gives 0 with a size of 0.
    if (!value) return -1;
    *needed = value->size();
    // A value that doesn't fit is not truncated. The call still returns 0, and the caller learns
    // of the shortage by comparing `needed` with its capacity. For the version "1.4.2", a capacity
    // of 4 leaves the buffer untouched and reports 5; a capacity of 5 copies all five bytes, with
    // no terminator.
    if (value->size() <= capacity) std::memcpy(buffer, value->data(), value->size());
    return 0;
}

// Lexed as the compiler hands a definition over: every token with its own span.
vexa::TokenStream lexed(std::string_view source) {
    // The lexer answers with a variant, either the tokens or something else on failure.
    auto out = vexa::lex(source, vexa::LexSpans{vexa::kCallSite, true});
    // A failure becomes an empty stream and its details are dropped. check() relies on this when
    // it treats an empty stream as input that does not lex.
    return std::holds_alternative<vexa::TokenStream>(out) ? std::get<vexa::TokenStream>(out) : vexa::TokenStream{};
}

// Counts a group as one token plus everything inside it, not as two delimiters. `f(a, b)` gives 5:
// `f`, the group, `a`, the comma and `b`. The recursion goes as deep as the groups are nested.
std::size_t count_tokens(const vexa::TokenStream& tokens) {
    std::size_t n = 0;
    for (const auto& t : tokens) n += 1 + (t.is_group() ? count_tokens(t.stream) : 0);
    return n;
}

// Searches depth first and stops at the first match. It looks for the bare identifier at any
// depth, so a definition whose own tokens carry that name into the expansion would be rejected as
// well.
bool has_compile_error(const vexa::TokenStream& tokens) {
    for (const auto& t : tokens)
        if (t.is_ident("compile_error") || (t.is_group() && has_compile_error(t.stream))) return true;
    return false;
}

// Empty when `source` expands cleanly, else what is wrong with it.
std::string check(vexa::DeriveKind kind, std::string_view source) {
    // This whole check runs before the timed loops, so its extra lexing and expansion cost nothing
    // in the results.
    auto tokens = lexed(source);
    if (tokens.empty()) return "the input does not lex";
    // The expansion reads package metadata through the current host, so the scope must be opened
    // before expand() and outlive it. It closes on return, which is why callers that expand
    // directly open their own.
    vexa::ScopedHost scope(package_host());
    if (has_compile_error(vexa::expand(kind, tokens))) return "the input expands to a compile error";
    return {};
}

// A stream the encoder refuses comes back as an empty vector, and the reason is dropped.
std::vector<std::uint8_t> encoded(const vexa::TokenStream& tokens) {
    std::string why;
    return vexa::encode_tokens(tokens, why).value_or(std::vector<std::uint8_t>{});
}

void pipeline(benchmark::State& state, vexa::DeriveKind kind, std::string_view source) {
    // SkipWithError marks the benchmark as failed, and returning at once keeps the loop from
    // starting.
    if (auto why = check(kind, source); !why.empty()) return state.SkipWithError(why.c_str());
    std::size_t out_tokens = 0;
    for (auto _ : state) {
        // Lexing and encoding are inside the loop on purpose: they stand for the work done before
        // the engine is called.
        auto input = encoded(lexed(source));
        std::uint8_t* out = nullptr;
        std::size_t len = 0;
        // No ScopedHost is opened here, since over the C interface the metadata travels through
        // the env_lookup callback.
        int status = vexa_engine_expand(static_cast<std::uint32_t>(kind), input.data(), input.size(), env_lookup,
                                        &out, &len);
        std::string why;
        // The output is decoded as tokens only for status 0; for any other status the buffer is
        // not read.
        auto tokens = status == 0 ? vexa::decode_tokens(out, len, why) : std::nullopt;
        // Freed before the result is tested, so the early return below can't leak the buffer. The
        // tokens are used after this point, so the decoded stream must own its text and not point
        // into `out`.
        vexa_engine_free(out, len);
        // SkipWithError does not end a range-for loop by itself, so the return is needed to leave
        // it.
        if (!tokens) return state.SkipWithError("the engine did not answer with tokens");
        // Each pass overwrites the count; since the input never changes, the last one serves for
        // the counter after the loop.
        out_tokens = count_tokens(tokens->tokens);
        benchmark::DoNotOptimize(tokens);
    }
    // Lexed once more outside the loop, because the streams made inside it are gone by now.
    state.counters["in_tokens"] = static_cast<double>(count_tokens(lexed(source)));
    state.counters["out_tokens"] = static_cast<double>(out_tokens);
}

void expand_only(benchmark::State& state, vexa::DeriveKind kind, std::string_view source) {
    if (auto why = check(kind, source); !why.empty()) return state.SkipWithError(why.c_str());
    auto tokens = lexed(source);
    // Opened once around the loop, so that installing the host is not part of each pass.
    vexa::ScopedHost scope(package_host());
    for (auto _ : state) {
        // `out` is destroyed at the end of each pass, so the time includes releasing the expansion
        // as well as building it.
        auto out = vexa::expand(kind, tokens);
        benchmark::DoNotOptimize(out);
    }
}

// The parts of the pipeline around the expansion: lexing the definition, and
// encoding and decoding its expansion.
void lex_only(benchmark::State& state, vexa::DeriveKind, std::string_view source) {
    // The kind parameter is unnamed because lexing doesn't depend on it; it is there so that this
    // function is registered with the same arguments as the others.
    for (auto _ : state) benchmark::DoNotOptimize(lexed(source));
}

// The host is needed only while expand() runs. The stream is returned by value, and callers encode
// it after the scope has closed.
vexa::TokenStream expansion_of(vexa::DeriveKind kind, std::string_view source) {
    vexa::ScopedHost scope(package_host());
    return vexa::expand(kind, lexed(source));
}

void encode_output(benchmark::State& state, vexa::DeriveKind kind, std::string_view source) {
    if (auto why = check(kind, source); !why.empty()) return state.SkipWithError(why.c_str());
    // Expanded once before the loop, so only the encoding is timed.
    auto expansion = expansion_of(kind, source);
    for (auto _ : state) benchmark::DoNotOptimize(encoded(expansion));
}

void decode_output(benchmark::State& state, vexa::DeriveKind kind, std::string_view source) {
    if (auto why = check(kind, source); !why.empty()) return state.SkipWithError(why.c_str());
    // The bytes to decode are prepared once; each pass decodes the same buffer again.
    auto bytes = encoded(expansion_of(kind, source));
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(vexa::decode_tokens(bytes.data(), bytes.size(), why));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The stages of one `Parser` derive on a struct, each run on the previous stage's
// output, prepared once.
struct Stages {
    std::vector<std::uint8_t> input_bytes;  // what the Rust layer hands over
    // Taken straight from the lexer, and the source from which input_bytes is encoded.
    vexa::TokenStream tokens;               // decoded
    vexa::InputItem item;                   // parsed definition
    // Empty until the item model has been built. The stage bodies dereference it without a test,
    // which holds because stage() runs them only when `why` is empty.
    std::optional<vexa::Item> container;    // item model: the struct ...
    vexa::derives::args::Fields fields;     // ... and its fields
    vexa::TokenStream expansion;            // generated
    // Both totals follow count_tokens, so groups and their contents are included.
    std::size_t in_tokens = 0;
    std::size_t out_tokens = 0;
    std::string why;                        // empty when every stage succeeded
};

const Stages& stress_stages() {
    // The lambda runs once, on the first call, and all stage benchmarks share its result. As
    // stage() calls this before its loop, no stage is charged for the preparation.
    static const Stages stages = [] {
        Stages s;
        // Covers the item model and the generator, which run directly here and not through the C
        // interface. It ends with the lambda, so stage() opens another one for its loop.
        vexa::ScopedHost scope(package_host());
        s.tokens = lexed(kStress);
        s.input_bytes = encoded(s.tokens);
        auto item = vexa::parse_item(s.tokens);
        // The comma expression stores the message and then yields `s`, so recording the failure
        // and leaving take one statement. Members of later stages keep their default values, and
        // the filled `why` keeps anyone from using them.
        if (!item.ok()) return s.why = "the stress input does not parse", s;
        s.item = std::move(item).value();
        auto container = vexa::Item::from_args_struct(s.item, vexa::Name::derived(s.item.ident));
        if (!container.ok()) return s.why = "the stress struct has no item", s;
        s.container = std::move(container).value();
        auto fields = vexa::derives::args::collect_args_fields(*s.container, s.item.fields.fields);
        if (!fields.ok()) return s.why = "the stress fields have no items", s;
        s.fields = std::move(fields).value();
        // Takes the same arguments as stage_generate, so the expansion kept here is what that
        // stage produces on each pass.
        auto out = vexa::derives::parser::gen_for_struct(*s.container, s.item.ident, s.item, s.fields);
        if (!out.ok()) return s.why = "the stress struct does not generate", s;
        s.expansion = std::move(out).value();
        s.in_tokens = count_tokens(s.tokens);
        s.out_tokens = count_tokens(s.expansion);
        // No early return is needed: the generator succeeded, but a nonempty `why` is enough to
        // make every stage skip.
        if (has_compile_error(s.expansion)) s.why = "the stress struct expands to a compile error";
        return s;
    }();
    return stages;
}

// Time per input and per output token, and the token counts.
void per_token(benchmark::State& state, const Stages& s) {
    using C = benchmark::Counter;
    // The two flags multiply the count by the iterations, divide by the elapsed time and invert
    // the result, which leaves seconds per token. With 500 tokens and 100 microseconds per pass,
    // that is 5 million tokens per second, inverted to 200 nanoseconds per token.
    state.counters["per_in_token"] = C(static_cast<double>(s.in_tokens), C::kIsIterationInvariantRate | C::kInvert);
    state.counters["per_out_token"] = C(static_cast<double>(s.out_tokens), C::kIsIterationInvariantRate | C::kInvert);
    // Plain counters without flags, reported as they are, so the per-token times can be read
    // against the size of the input and output.
    state.counters["in_tokens"] = static_cast<double>(s.in_tokens);
    state.counters["out_tokens"] = static_cast<double>(s.out_tokens);
}

// Shared frame of the stage benchmarks: fetch the prepared data, skip if it is incomplete, time
// the body, add the counters. The body's type is a template parameter, so the lambda is called
// directly and can be inlined, with no std::function call in the measured time.
template <class Body>
void stage(benchmark::State& state, Body body) {
    const Stages& s = stress_stages();
    // The message lives in the static Stages object, so the pointer stays valid after this
    // function returns.
    if (!s.why.empty()) return state.SkipWithError(s.why.c_str());
    vexa::ScopedHost scope(package_host());
    // The body gets the stages as const, so one pass can't alter the input of the next.
    for (auto _ : state) body(s);
    per_token(state, s);
}

void stage_decode(benchmark::State& state) {
    stage(state, [](const Stages& s) {
        std::string why;
        benchmark::DoNotOptimize(vexa::decode_tokens(s.input_bytes.data(), s.input_bytes.size(), why));
    });
}

void stage_parse(benchmark::State& state) {
    stage(state, [](const Stages& s) { benchmark::DoNotOptimize(vexa::parse_item(s.tokens)); });
}

void stage_item_model(benchmark::State& state) {
    stage(state, [](const Stages& s) {
        // Rebuilt on each pass because creating the container belongs to this stage. value() is
        // taken without a test: the same call on the same item succeeded in stress_stages(), or
        // stage() would have skipped.
        auto container = vexa::Item::from_args_struct(s.item, vexa::Name::derived(s.item.ident));
        benchmark::DoNotOptimize(vexa::derives::args::collect_args_fields(container.value(), s.item.fields.fields));
    });
}

void stage_generate(benchmark::State& state) {
    stage(state, [](const Stages& s) {
        // Starts from the prepared container and fields, so the cost of the item model is not
        // counted twice.
        benchmark::DoNotOptimize(vexa::derives::parser::gen_for_struct(*s.container, s.item.ident, s.item, s.fields));
    });
}

void stage_encode(benchmark::State& state) {
    // Encodes the prepared expansion, not the input, since the output is what the engine has to
    // write.
    stage(state, [](const Stages& s) { benchmark::DoNotOptimize(encoded(s.expansion)); });
}

// The whole derive as the Rust layer calls it: decode, parse, item model, generate, encode.
void stage_whole(benchmark::State& state) {
    stage(state, [](const Stages& s) {
        std::uint8_t* out = nullptr;
        std::size_t len = 0;
        // Unlike pipeline(), this neither lexes nor decodes the answer, so it times the engine
        // call and the release of its buffer.
        vexa_engine_expand(static_cast<std::uint32_t>(vexa::DeriveKind::Parser), s.input_bytes.data(),
                           s.input_bytes.size(), env_lookup, &out, &len);
        benchmark::DoNotOptimize(out);
        // Needed on every pass; without it each iteration would leave one output buffer behind.
        vexa_engine_free(out, len);
    });
}

// The floor: decode the same input, encode an answer of the same tokens, hand it over.
void stage_passthrough(benchmark::State& state) {
    stage(state, [](const Stages& s) {
        std::string why;
        auto tokens = vexa::decode_tokens(s.input_bytes.data(), s.input_bytes.size(), why);
        benchmark::DoNotOptimize(tokens);
        // Encoding the prepared expansion gives an answer with the same tokens as the real one,
        // but without parsing or generating anything.
        auto bytes = encoded(s.expansion);
        // The copy into a malloc'ed block stands for handing the answer over in a buffer that the
        // receiver releases.
        auto* out = static_cast<std::uint8_t*>(std::malloc(bytes.size()));
        std::memcpy(out, bytes.data(), bytes.size());
        // Makes the copied block count as used. Otherwise the compiler could drop the allocation,
        // the copy and the free together.
        benchmark::DoNotOptimize(out);
        std::free(out);
    });
}

using vexa::DeriveKind;
// The second macro argument becomes the suffix of the name, here `pipeline/Parser`; the rest is
// passed to the function after the state.
BENCHMARK_CAPTURE(pipeline, Parser, DeriveKind::Parser, kParser)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pipeline, Subcommand, DeriveKind::Subcommand, kSubcommand)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pipeline, ValueEnum, DeriveKind::ValueEnum, kValueEnum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(expand_only, Parser, DeriveKind::Parser, kParser)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(expand_only, Subcommand, DeriveKind::Subcommand, kSubcommand)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(expand_only, ValueEnum, DeriveKind::ValueEnum, kValueEnum)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(lex_only, Parser, DeriveKind::Parser, kParser)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(encode_output, Parser, DeriveKind::Parser, kParser)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(decode_output, Parser, DeriveKind::Parser, kParser)->Unit(benchmark::kMicrosecond);

// Without Name() this would be listed as `stage_decode`. The slash form lets a filter on `stage/`
// select the whole group.
BENCHMARK(stage_decode)->Name("stage/decode")->Unit(benchmark::kMicrosecond);
BENCHMARK(stage_parse)->Name("stage/parse")->Unit(benchmark::kMicrosecond);
BENCHMARK(stage_item_model)->Name("stage/item_model")->Unit(benchmark::kMicrosecond);
BENCHMARK(stage_generate)->Name("stage/generate")->Unit(benchmark::kMicrosecond);
BENCHMARK(stage_encode)->Name("stage/encode")->Unit(benchmark::kMicrosecond);
// Read it against stage/passthrough: the difference is roughly what parsing, the item model and
// generation add to the unavoidable decoding and encoding.
BENCHMARK(stage_whole)->Name("stage/whole")->Unit(benchmark::kMicrosecond);
BENCHMARK(stage_passthrough)->Name("stage/passthrough")->Unit(benchmark::kMicrosecond);

}  // namespace
