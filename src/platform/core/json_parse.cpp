/*
 * Parses JSON text through the library's event interface, so that depth can be checked while the
 * document is being built. Events pass through a builder that counts open containers and forwards
 * to the library's own; the first error or refusal stops the parse and leaves its explanation in
 * the builder. The parse function then turns that into a place and a problem for the caller.
 */
#include "platform/core/json_parse.h"

#include <optional>

#include "platform/core/quote.h"

namespace sw {

using nlohmann::json;

namespace {

std::string lineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The library's explanation without its own prefixes ("[json.exception.parse_error.101] parse
// error at line 1, column 2: "). It echoes the text it stopped at raw and whole between single
// quotes; that text is quoted our way instead.
std::string explanation(const std::string& what, const std::string& lastToken) {
    std::string_view text = what;
    if (text.starts_with("[json.exception.")) {
        if (auto close = text.find("] "); close != std::string_view::npos)
            text.remove_prefix(close + 2);
    }
    if (text.starts_with("parse error")) {
        if (auto colon = text.find(": "); colon != std::string_view::npos)
            text.remove_prefix(colon + 2);
    }
    const std::string echoed = "'" + lastToken + "'";
    auto at = text.find(echoed);
    // Without the echoed token there is nothing to requote, and the message is returned as it
    // stands.
    if (at == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(0, at)) + sw::quoted(lastToken) +
           std::string(text.substr(at + echoed.size()));
}

// Builds the document with the library's own builder, refusing containers past the depth limit
// and keeping the library's error instead of letting it throw.
class LimitedBuilder : public nlohmann::json_sax<json> {
public:
    explicit LimitedBuilder(json& out) : dom_(out, false) {}

    bool failed = false;
    std::optional<size_t> position;  // the library's: counted from one, past the byte it read
    std::string problem;

    bool null() override { return dom_.null(); }
    bool boolean(bool val) override { return dom_.boolean(val); }
    bool number_integer(number_integer_t val) override { return dom_.number_integer(val); }
    bool number_unsigned(number_unsigned_t val) override { return dom_.number_unsigned(val); }
    bool number_float(number_float_t val, const string_t& s) override {
        return dom_.number_float(val, s);
    }
    bool string(string_t& val) override { return dom_.string(val); }
    bool binary(binary_t& val) override { return dom_.binary(val); }
    bool start_object(std::size_t elements) override {
        // Depth is checked first, so a refused container never reaches the document.
        return deeper() && dom_.start_object(elements);
    }
    bool key(string_t& val) override { return dom_.key(val); }
    bool end_object() override {
        // Closing gives the level back, so siblings do not add up: "[[],[]]" peaks at depth 2.
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t elements) override {
        return deeper() && dom_.start_array(elements);
    }
    bool end_array() override {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t at, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        failed = true;
        position = at;
        problem = "malformed JSON: " + explanation(ex.what(), lastToken);
        return false;
    }

private:
    // The outermost container is level 1, so exactly kMaxJsonDepth nested ones pass. A refusal
    // sets no position, which leaves the reported place empty.
    bool deeper() {
        if (++depth_ <= kMaxJsonDepth)
            return true;
        failed = true;
        problem = "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
};

}  // namespace

bool parseJson(std::string_view text, json& out, JsonProblem& error) {
    json doc;
    LimitedBuilder builder(doc);
    if (!json::sax_parse(text, &builder) || builder.failed) {
        error.place.clear();
        if (builder.position)
            error.place = lineAndColumn(text, *builder.position ? *builder.position - 1 : 0);
        error.problem = builder.problem;
        return false;
    }
    // Written only on success, so a failed parse leaves the caller's document untouched.
    out = std::move(doc);
    return true;
}

}  // namespace sw
