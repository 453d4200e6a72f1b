/*
 * Turns JSON values into the plain values a field can hold, and words the messages for those that
 * do not fit. The codec templates call these readers while decoding: a reader returns a value that
 * passed its checks or throws FieldValueError, and none clamps a number into range.
 * FieldType::describe words what a field takes, while describeJson words what the content held and
 * feeds the readers' errors. No state is kept between calls, so their order does not matter.
 */
#include "engine/content/FieldCodec.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

using nlohmann::json;

std::string FieldType::describe() const {
    switch (kind) {
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
        case FieldKind::Double:
            return "a number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "a text";
        case FieldKind::Vec2:
            return "a vector [x, y]";
        case FieldKind::Color:
            return "a colour";
        case FieldKind::Enum: {
            std::string out = "one of";
            for (std::size_t i = 0; i < enumNames.size(); ++i) out += (i ? ", " : " ") + enumNames[i];
            return out;
        }
        case FieldKind::Object:
            return "an object reference";
        case FieldKind::Component:
            return "a reference to a " + componentName;
        case FieldKind::Template:
            return "a template path";
        case FieldKind::Struct: {
            std::string out = "an object with";
            // Only member names are listed, so a struct inside a struct is not expanded; a list,
            // in contrast, recurses into its element type.
            for (std::size_t i = 0; i < members.size(); ++i) out += (i ? ", " : " ") + members[i].first;
            return out;
        }
        case FieldKind::List:
            return "a list (each: " + (element ? element->describe() : std::string("any value")) + ")";
    }
    return "value";
}

namespace codec {

std::string describeJson(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + v.dump();
        case json::value_t::string: {
            std::string s = v.get<std::string>();
            // 37 kept bytes plus three dots make 40, so a long text cannot swamp the message.
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "the text \"" + s + "\"";
        }
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

namespace {
// `where` starts empty because a reader does not know its place; the list and struct codecs
// prepend "[2]" or ".name" as the error passes up through them. [[noreturn]] lets a reader end in
// fail() without a return.
[[noreturn]] void fail(std::string message) {
    throw FieldValueError{std::move(message), ""};
}
}  // namespace

// A number stored as floating point is refused even when whole, such as 3.0. For a std::uint8_t
// field (0 to 255), 300 fails in the unsigned branch and -1 at the final range check.
std::int64_t readInteger(const json& v, std::int64_t min, std::int64_t max) {
    std::int64_t n = 0;
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        n = v.get<std::int64_t>();
    } else if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // Compared as unsigned before the cast, since a value above INT64_MAX would turn negative
        // in `n`. This needs `max` to be 0 or more, which holds for the numeric limits the integer
        // codec passes.
        if (u > std::uint64_t(max)) fail("the number " + v.dump() + " is out of range");
        n = std::int64_t(u);
    } else {
        fail("expected a whole number, got " + describeJson(v));
    }
    if (n < min || n > max) fail("the number " + v.dump() + " is out of range");
    return n;
}

double readNumber(const json& v) {
    if (!v.is_number()) fail("expected a number, got " + describeJson(v));
    double d = v.get<double>();
    // JSON text cannot spell NaN or infinity, but a json value built in code can hold them.
    if (!std::isfinite(d)) fail("expected a finite number");
    return d;
}

float readFloat(const json& v) {
    const double d = readNumber(v);
    // A finite double can still be beyond a float and turn into infinity on the way in.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        fail("the number " + v.dump() + " is beyond what a float holds");
    return float(d);
}

bool readBool(const json& v) {
    if (!v.is_boolean()) fail("expected true or false, got " + describeJson(v));
    return v.get<bool>();
}

std::string readString(const json& v) {
    if (!v.is_string()) fail("expected a text, got " + describeJson(v));
    return v.get<std::string>();
}

Vec2 readVec2(const json& v) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {readFloat(v[0]), readFloat(v[1])};
    // `v` is const, and operator[] on a const json must not be given a missing key, so the
    // contains() tests have to come first. The size test refuses extra members.
    if (v.is_object() && v.size() == 2 && v.contains("x") && v.contains("y") && v["x"].is_number() &&
        v["y"].is_number())
        return {readFloat(v["x"]), readFloat(v["y"])};
    fail("expected a vector [x, y], got " + describeJson(v));
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color readColor(const json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            std::uint8_t bytes[4] = {0, 0, 0, 255};
            bool good = true;
            // Each step takes the two digits after position i: "#ff8000" gives 15*16+15 = 255,
            // then 8*16+0 = 128, then 0. With seven characters the loop ends after three bytes and
            // alpha keeps its 255.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                if (hi < 0 || lo < 0)
                    good = false;
                else
                    bytes[i / 2] = std::uint8_t(hi * 16 + lo);
            }
            if (good) return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        }
        fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + describeJson(v));
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) fail("a colour list holds numbers from 0 to 1");
            double d = v[i].get<double>();
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!(d >= 0 && d <= 1)) fail("a colour list holds numbers from 0 to 1, got " + v[i].dump());
            c[i] = float(d);
        }
        return {c[0], c[1], c[2], c[3]};
    }
    fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + describeJson(v));
}

// Writes all four channels, nine characters in total, a form readColor accepts. Each channel goes
// out as one byte, so finer steps given in a [r, g, b, a] list are not kept.
json writeColor(Color c) {
    static const char* hex = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t b : {c.r8(), c.g8(), c.b8(), c.a8()}) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

std::int64_t readId(const json& v) {
    if (v.is_null()) return 0;
    if (!v.is_number_integer()) fail("expected an object id (a whole number), got " + describeJson(v));
    // The stored kind decides the test: an unsigned value can only be too large for int64, a
    // signed one only negative.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(INT64_MAX)
                               : v.get<std::int64_t>() < 0)
        fail("an object id is 0 (none) or above, got " + v.dump());
    return v.get<std::int64_t>();
}

// The match is exact, including case. Codec<E>::read relies on the result being one of `names`
// when it looks up the enum value.
std::string readEnumName(const json& v, const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
    if (!v.is_string()) fail("expected one of " + list + ", got " + describeJson(v));
    std::string s = v.get<std::string>();
    for (const auto& n : names)
        if (n == s) return s;
    fail("\"" + s + "\" is not one of " + list);
}

std::string demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copied into a std::string before the free below, because __cxa_demangle returns a malloc'd
    // buffer the caller owns. If demangling fails, the raw name is used and free gets a null
    // pointer, which it ignores.
    std::string name = (status == 0 && out) ? out : mangled;
    std::free(out);
    return name;
}

}  // namespace codec
}  // namespace engine
