#include "syntax/wire.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <variant>

#include "syntax/lexer.hpp"
#include "syntax/nesting.hpp"

namespace vexa::inline syntax {
namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifting makes the byte order independent of the host: 0x0102 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_text(std::vector<std::uint8_t>& out, const std::string& text) {
    // The length counts bytes, not characters, so multi-byte text needs no special handling on
    // either side.
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// These bytes must stay in step with the ones read_delimiter accepts, or encoded groups would be
// refused on the way back.
char delimiter_byte(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return '(';
        case Delimiter::Bracket: return '[';
        case Delimiter::Brace: return '{';
        case Delimiter::None: return '\0';
    }
    return '\0';
}

bool is_ascii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Whether `text`, quoted by `quote` from `open` on, ends at its closing quote: the
// first unescaped quote after the opening one is the last character.
bool closes_at_end(const std::string& text, std::size_t open, char quote) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == quote) return i + 1 == text.size();
    }
    return false;
}

// Whether a raw string `r#…"…"#…` (hashes from `at`) closes only at its end.
bool raw_closes_at_end(const std::string& text, std::size_t at) {
    std::size_t hashes = 0;
    while (at < text.size() && text[at] == '#') ++at, ++hashes;
    if (at >= text.size() || text[at] != '"') return false;
    std::string close = "\"" + std::string(hashes, '#');
    return text.find(close, at + 1) == text.size() - close.size();
}

// Whether a literal's text, written between spaces, lexes back as that one literal on
// every edition: a number, or a string, character or byte string without a suffix.
// Anything else (a negative number, a C string) stays a record.
bool literal_reads_back(const std::string& t) {
    if (t.empty() || !is_ascii(t)) return false;
    if (t[0] >= '0' && t[0] <= '9') {
        for (std::size_t i = 1; i < t.size(); ++i) {
            char c = t[i];
            bool exponent_sign = (c == '+' || c == '-') && (t[i - 1] == 'e' || t[i - 1] == 'E') && t[1] != 'x';
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || exponent_sign)) return false;
        }
        return t.back() != '.';
    }
    std::size_t at = t[0] == 'b' ? 1 : 0;
    if (at < t.size() && (t[at] == '"' || t[at] == '\'')) return closes_at_end(t, at, t[at]);
    if (at < t.size() && t[at] == 'r') return raw_closes_at_end(t, at + 1);
    return false;
}

// The records and the text of an encoding. With runs of text, a first pass finds which
// tokens the text can show (`fits_`, in pre-order: a group fits when all it holds
// does), so that the second writes each token once, as text or as a record.
class Encoder {
public:
    Encoder(const TokenStream& tokens, Runs runs) : runs_(runs) {
        if (runs_ == Runs::Text) measure(tokens);
    }

    bool stream(const TokenStream& tokens, std::string& why) {
        for (std::size_t i = 0; i < tokens.size();) {
            std::size_t run = runs_ == Runs::Text ? run_length(tokens, i) : 0;
            if (run == 0) {
                if (!record(tokens[i++], why)) return false;
                continue;
            }
            for (std::size_t end = i + run; i < end; ++i) write_text(tokens[i]);
            out_.push_back('t');
            put_u32(out_, static_cast<std::uint32_t>(run));
        }
        return true;
    }

    // The text record first, then the others.
    std::vector<std::uint8_t> finish() && {
        if (text_.empty()) return std::move(out_);
        std::vector<std::uint8_t> all;
        all.reserve(out_.size() + text_.size() + 9);
        all.push_back('s');
        put_u32(all, 0);
        put_text(all, text_);
        all.insert(all.end(), out_.begin(), out_.end());
        return all;
    }

private:
    struct Fit {
        bool fits = false;
        std::uint32_t size = 1;  // the token and all it holds
    };

    Runs runs_;
    std::vector<Fit> fits_;
    std::size_t next_ = 0;  // the pre-order index of the next token written
    std::vector<std::uint8_t> out_;
    std::string text_;

    // Fills `fits_` for `tokens` and all they hold; whether every one fits.
    bool measure(const TokenStream& tokens) {
        bool all = true;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            std::size_t at = fits_.size();
            fits_.emplace_back();
            const TokenTree& t = tokens[i];
            bool fits;
            if (t.is_group()) {
                bool inner = measure(t.stream);
                fits = inner && t.span == kCallSite && t.delimiter != Delimiter::None;
                fits_[at].size = static_cast<std::uint32_t>(fits_.size() - at);
            } else {
                fits = leaf_fits(tokens, i);
            }
            fits_[at].fits = fits;
            all = all && fits;
        }
        return all;
    }

    static bool joins_next(const TokenTree& t) { return t.is_punct() && t.spacing == Spacing::Joint; }

    // The longest run of fitting trees from `tokens[i]` that does not end on a joint
    // punctuation, which the text could not join to what follows the run.
    std::size_t run_length(const TokenStream& tokens, std::size_t i) const {
        std::size_t end = i, kept = i, at = next_;
        while (end < tokens.size() && fits_[at].fits) {
            at += fits_[at].size;
            if (!joins_next(tokens[end++])) kept = end;
        }
        return kept - i;
    }

    // Whether a token other than a group reads back from text, between spaces but for a
    // joint punctuation, which goes against the punctuation after it (not one that would
    // open a comment, nor the `##` newer editions reserve), and a lifetime's quote,
    // against its plain name; the text would show any other joint one as alone.
    static bool leaf_fits(const TokenStream& tokens, std::size_t i) {
        const TokenTree& t = tokens[i];
        if (t.span != kCallSite) return false;
        if (t.is_ident()) return is_ascii(t.text) && is_valid_ident(t.text);
        if (t.is_literal()) return literal_reads_back(t.text);
        const TokenTree* next = i + 1 < tokens.size() && tokens[i + 1].span == kCallSite ? &tokens[i + 1] : nullptr;
        char c = t.punct_char();
        if (c == '\'') return t.spacing == Spacing::Joint && next && next->is_ident() && !next->text.starts_with("r#");
        if (t.spacing == Spacing::Alone) return true;
        if (!next || !next->is_punct() || next->is_punct('\'')) return false;
        char n = next->punct_char();
        return !(c == '/' && (n == '/' || n == '*')) && !(c == '#' && n == '#');
    }

    // Appends a fitting tree (a group with its contents) to the text.
    void write_text(const TokenTree& t) {
        ++next_;
        switch (t.kind) {
            case TokenKind::Ident:
            case TokenKind::Literal: text_ += t.text; break;
            case TokenKind::Punct:
                text_ += t.punct_char();
                if (t.spacing == Spacing::Joint) return;
                break;
            case TokenKind::Group:
                text_ += opening_delimiter(t.delimiter);
                for (const TokenTree& inner : t.stream) write_text(inner);
                text_ += closing_delimiter(t.delimiter);
                break;
        }
        text_ += ' ';
    }

    bool record(const TokenTree& t, std::string& why) {
        ++next_;
        switch (t.kind) {
            case TokenKind::Ident:
                if (!is_valid_ident(t.text)) {
                    why = "invalid identifier `" + t.text + "`";
                    return false;
                }
                out_.push_back('i');
                put_u32(out_, t.span);
                put_text(out_, t.text);
                return true;
            case TokenKind::Punct:
                out_.push_back('p');
                put_u32(out_, t.span);
                out_.push_back(static_cast<std::uint8_t>(t.punct_char()));
                out_.push_back(t.spacing == Spacing::Joint ? 1 : 0);
                return true;
            case TokenKind::Literal:
                out_.push_back('l');
                put_u32(out_, t.span);
                put_text(out_, t.text);
                return true;
            case TokenKind::Group:
                out_.push_back('g');
                put_u32(out_, t.span);
                out_.push_back(static_cast<std::uint8_t>(delimiter_byte(t.delimiter)));
                if (!stream(t.stream, why)) return false;
                out_.push_back('e');
                put_u32(out_, t.span);
                return true;
        }
        return true;
    }
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool u8(std::uint8_t& v) {
        if (pos_ >= size_) return false;
        v = data_[pos_++];
        return true;
    }
    bool u32(std::uint32_t& v) {
        // Reads four bytes or none: on failure the position does not move.
        if (size_ - pos_ < 4 || pos_ > size_) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool text(std::string& s) {
        std::uint32_t len = 0;
        // The length is compared with the bytes left instead of being added to pos_, so a huge
        // value cannot overflow, and the string can never be larger than the buffer. It runs after
        // u32 has advanced the position, so a failed read cannot be retried.
        if (!u32(len) || len > size_ - pos_) return false;
        s.assign(reinterpret_cast<const char*>(data_ + pos_), len);
        pos_ += len;
        return true;
    }
    bool at_end() const { return pos_ >= size_; }

private:
    // Not owned: the buffer must outlive the reader. Strings read by text() are copies and do not
    // depend on it.
    const std::uint8_t* data_;
    std::size_t size_;
    // Never exceeds size_, since each read checks the remaining bytes before advancing. The
    // unsigned `size_ - pos_` relies on this.
    std::size_t pos_ = 0;
};

// One record as read from the buffer, checked but not yet placed in a tree.
struct Record {
    std::uint8_t tag = 0;
    std::uint32_t span = 0;
    std::string text;                      // 'i', 'l', 's'
    char punct = '\0';                     // 'p'
    Spacing spacing = Spacing::Alone;      // 'p'
    Delimiter delimiter = Delimiter::None;  // 'g'
};

bool read_delimiter(Reader& r, Delimiter& delim, std::string& why) {
    std::uint8_t d = 0;
    if (!r.u8(d)) {
        why = "truncated group record";
        return false;
    }
    switch (d) {
        case '(': delim = Delimiter::Parenthesis; return true;
        case '[': delim = Delimiter::Bracket; return true;
        case '{': delim = Delimiter::Brace; return true;
        case 0: delim = Delimiter::None; return true;
        default: why = "unknown group delimiter"; return false;
    }
}

bool read_record(Reader& r, Record& rec, std::string& why) {
    if (!r.u8(rec.tag) || !r.u32(rec.span)) {
        why = "truncated record";
        return false;
    }
    switch (rec.tag) {
        case 'i':
        case 'l':
            if (!r.text(rec.text) || rec.text.empty()) {
                why = "truncated or empty token text";
                return false;
            }
            return true;
        case 'p': {
            std::uint8_t c = 0, joint = 0;
            if (!r.u8(c) || !r.u8(joint) || c == 0 || c >= 0x80 || joint > 1) {
                why = "malformed punctuation record";
                return false;
            }
            rec.punct = static_cast<char>(c);
            rec.spacing = joint ? Spacing::Joint : Spacing::Alone;
            return true;
        }
        case 's':
            if (!r.text(rec.text) || rec.text.empty()) {
                why = "truncated or empty source text";
                return false;
            }
            return true;
        case 'g': return read_delimiter(r, rec.delimiter, why);
        case 'e':
        case 't': return true;
        default: why = "unknown record tag"; return false;
    }
}

// Builds the tree recursively up to the nesting limit; a group beyond it is checked
// and skipped without recursion.
class Decoder {
public:
    explicit Decoder(Reader& r) : r_(r) {}

    bool run(TokenStream& out, std::string& why) {
        if (!decode(out, 0, why)) return false;
        if (next_ == source_.size()) return true;
        why = "source text left over after the runs";
        return false;
    }
    std::optional<SpanId> too_deep() const { return too_deep_; }

private:
    Reader& r_;
    std::optional<SpanId> too_deep_;
    bool first_ = true;
    TokenStream source_;     // the trees of the text record
    std::size_t next_ = 0;   // the first of them not yet placed

    // The text record: lexed at the call site.
    bool read_source(const Record& rec, std::string& why) {
        auto lexed = lex(rec.text);
        if (auto* error = std::get_if<LexError>(&lexed)) {
            why = "source text of the runs does not lex: " + error->message;
            return false;
        }
        source_ = std::move(std::get<TokenStream>(lexed));
        return true;
    }

    // The `count` trees of a run, checked to lie within the text.
    bool take_run(std::uint32_t count, std::string& why) {
        if (count == 0 || count > source_.size() - next_) {
            why = "a run beyond the source text";
            return false;
        }
        return true;
    }

    static int depth_of(const TokenTree& t) {
        int deepest = 0;
        for (const TokenTree& inner : t.stream) deepest = std::max(deepest, depth_of(inner));
        return t.is_group() ? deepest + 1 : 0;
    }

    bool decode(TokenStream& out, int depth, std::string& why) {
        Record rec;
        while (!r_.at_end()) {
            if (!read_record(r_, rec, why)) return false;
            bool first = std::exchange(first_, false);
            switch (rec.tag) {
                case 's':
                    if (!first) {
                        why = "source text after the first record";
                        return false;
                    }
                    if (!read_source(rec, why)) return false;
                    break;
                case 't':
                    if (!take_run(rec.span, why)) return false;
                    for (std::uint32_t k = 0; k < rec.span; ++k, ++next_) {
                        // The lexer keeps the text's own nesting within the limit.
                        if (depth + depth_of(source_[next_]) > kMaxNesting && !too_deep_) too_deep_ = kCallSite;
                        out.push_back(std::move(source_[next_]));
                    }
                    break;
                case 'i': out.push_back(TokenTree::ident(std::move(rec.text), rec.span)); break;
                case 'l': out.push_back(TokenTree::literal(std::move(rec.text), rec.span)); break;
                case 'p': out.push_back(TokenTree::punct(rec.punct, rec.spacing, rec.span)); break;
                case 'g': {
                    TokenStream inner;
                    bool read = depth < kMaxNesting ? decode(inner, depth + 1, why) : skip_group(rec.span, why);
                    if (!read) return false;
                    out.push_back(TokenTree::group(rec.delimiter, std::move(inner), rec.span));
                    break;
                }
                default:  // 'e'
                    if (depth == 0) {
                        why = "group close without an open group";
                        return false;
                    }
                    return true;
            }
        }
        if (depth != 0) {
            why = "unclosed group";
            return false;
        }
        return true;
    }

    // Steps over the records of a group up to its close.
    bool skip_group(SpanId span, std::string& why) {
        if (!too_deep_) too_deep_ = span;
        std::size_t open = 1;
        Record rec;
        while (open > 0) {
            if (r_.at_end()) {
                why = "unclosed group";
                return false;
            }
            if (!read_record(r_, rec, why)) return false;
            if (rec.tag == 'g') ++open;
            if (rec.tag == 'e') --open;
            if (rec.tag == 's') {
                why = "source text after the first record";
                return false;
            }
            if (rec.tag == 't') {
                if (!take_run(rec.span, why)) return false;
                next_ += rec.span;
            }
        }
        return true;
    }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encode_tokens(const TokenStream& tokens, std::string& why, Runs runs) {
    Encoder encoder(tokens, runs);
    if (!encoder.stream(tokens, why)) return std::nullopt;
    return std::move(encoder).finish();
}

// Nesting beyond the limit is not a failure here: the result is still returned, and the caller has
// to look at too_deep to notice it.
std::optional<DecodedTokens> decode_tokens(const std::uint8_t* data, std::size_t size, std::string& why) {
    Reader r(data, size);
    Decoder decoder(r);
    DecodedTokens out;
    if (!decoder.run(out.tokens, why)) return std::nullopt;
    out.too_deep = decoder.too_deep();
    return out;
}

}  // namespace vexa::syntax
