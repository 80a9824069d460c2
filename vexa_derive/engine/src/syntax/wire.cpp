#include "syntax/wire.hpp"

#include "syntax/nesting.hpp"

namespace vexa::inline syntax {
namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_text(std::vector<std::uint8_t>& out, const std::string& text) {
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

char delimiter_byte(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return '(';
        case Delimiter::Bracket: return '[';
        case Delimiter::Brace: return '{';
        case Delimiter::None: return '\0';
    }
    return '\0';
}

bool encode(const TokenStream& tokens, std::vector<std::uint8_t>& out, std::string& why) {
    for (const TokenTree& t : tokens) {
        switch (t.kind) {
            case TokenKind::Ident:
                if (!is_valid_ident(t.text)) {
                    why = "invalid identifier `" + t.text + "`";
                    return false;
                }
                out.push_back('i');
                put_u32(out, t.span);
                put_text(out, t.text);
                break;
            case TokenKind::Punct:
                out.push_back('p');
                put_u32(out, t.span);
                out.push_back(static_cast<std::uint8_t>(t.punct_char()));
                out.push_back(t.spacing == Spacing::Joint ? 1 : 0);
                break;
            case TokenKind::Literal:
                out.push_back('l');
                put_u32(out, t.span);
                put_text(out, t.text);
                break;
            case TokenKind::Group:
                out.push_back('g');
                put_u32(out, t.span);
                out.push_back(static_cast<std::uint8_t>(delimiter_byte(t.delimiter)));
                if (!encode(t.stream, out, why)) return false;
                out.push_back('e');
                put_u32(out, t.span);
                break;
        }
    }
    return true;
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool u8(std::uint8_t& v) {
        if (pos_ >= size_) return false;
        v = data_[pos_++];
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (size_ - pos_ < 4 || pos_ > size_) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool text(std::string& s) {
        std::uint32_t len = 0;
        if (!u32(len) || len > size_ - pos_) return false;
        s.assign(reinterpret_cast<const char*>(data_ + pos_), len);
        pos_ += len;
        return true;
    }
    bool at_end() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// One record as read from the buffer, checked but not yet placed in a tree.
struct Record {
    std::uint8_t tag = 0;
    std::uint32_t span = 0;
    std::string text;                      // 'i', 'l'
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
        case 'g': return read_delimiter(r, rec.delimiter, why);
        case 'e': return true;
        default: why = "unknown record tag"; return false;
    }
}

// Builds the tree recursively up to the nesting limit; a group beyond it is checked
// and skipped without recursion.
class Decoder {
public:
    explicit Decoder(Reader& r) : r_(r) {}

    bool run(TokenStream& out, std::string& why) { return decode(out, 0, why); }
    std::optional<SpanId> too_deep() const { return too_deep_; }

private:
    Reader& r_;
    std::optional<SpanId> too_deep_;

    bool decode(TokenStream& out, int depth, std::string& why) {
        Record rec;
        while (!r_.at_end()) {
            if (!read_record(r_, rec, why)) return false;
            switch (rec.tag) {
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
        }
        return true;
    }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encode_tokens(const TokenStream& tokens, std::string& why) {
    std::vector<std::uint8_t> out;
    if (!encode(tokens, out, why)) return std::nullopt;
    return out;
}

std::optional<DecodedTokens> decode_tokens(const std::uint8_t* data, std::size_t size, std::string& why) {
    Reader r(data, size);
    Decoder decoder(r);
    DecodedTokens out;
    if (!decoder.run(out.tokens, why)) return std::nullopt;
    out.too_deep = decoder.too_deep();
    return out;
}

}  // namespace vexa::syntax
