/*
 * Checks the words of a store command completely, then reads or changes the settings file. The
 * path option is taken out first, so the remaining words have fixed places: action, key, type,
 * value. A dump reads the file without opening a store, while set and reset open one, change it
 * and flush it. Bad usage returns before the file is touched, and the log listener lives across
 * all the file work, so the store's messages reach the error stream.
 */
#include "app/store_command.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace sw::app {

namespace {

constexpr const char* kUsage =
    "usage: seaward store dump|set <key> int|float <value>|reset [--store PATH]";

int badUsage(std::ostream& err, const std::string& problem) {
    err << "seaward store: " << problem << "\n" << kUsage << "\n";
    return 2;
}

// The whole text must be the number: "12x", " 1" and "" are refused, as is a value out of range.
template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // For "12x" stop stands at the "x"; for 99999999999 as an int, error is set. A leading "+" is
    // refused too, since from_chars does not take one.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// A key that a dump line can hold unambiguously: 1 to 255 printable ASCII characters, none of
// them a space. The game's own keys are all of this kind.
constexpr std::size_t kLongestKey = 255;

std::optional<std::string> keyProblem(const std::string& key) {
    if (key.empty())
        return "the key is empty";
    if (key.size() > kLongestKey)
        return "the key is longer than " + std::to_string(kLongestKey) + " bytes";
    // Bytes above 127 are refused whether char is signed or not: they are either negative, so
    // below the space, or greater than '~'.
    for (char c : key)
        if (c <= ' ' || c > '~')
            return "the key may hold only printable characters without spaces";
    return std::nullopt;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives "0.1" and a dumped value can be given to set unchanged. The buffer gets no closing
// zero, hence the length from result.ptr.
std::string formatFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Forwards the store's log lines to the command's error stream while it lives.
class LogToStream {
public:
    // The callback keeps a reference to the stream, which must outlive this object.
    explicit LogToStream(std::ostream& stream)
        : id_(Log::subscribe([&stream](const PlatformEvent& event) {
              if (event.kind == EventKind::Log)
                  stream << event.detail << "\n";
          })) {}
    ~LogToStream() { Log::unsubscribe(id_); }
    // A copy would hold the same id, and both destructors would unsubscribe it.
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

private:
    int id_;
};

void dump(const std::vector<SettingsStore::Entry>& entries, std::ostream& out) {
    for (const SettingsStore::Entry& entry : entries) {
        if (entry.isFloat)
            out << entry.key << " float " << formatFloat(entry.floatValue) << "\n";
        else
            out << entry.key << " int " << entry.intValue << "\n";
    }
}

}  // namespace

int runStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words;
    std::optional<std::filesystem::path> storePath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--store") {
            words.push_back(args[i]);
            continue;
        }
        if (storePath)
            return badUsage(err, "--store given twice");
        if (i + 1 == args.size() || args[i + 1].empty())
            return badUsage(err, "--store needs a path");
        // Steps over the path, so that it does not land among the words: "set --store p k int 5"
        // leaves set, k, int, 5.
        storePath = args[++i];
    }
    if (words.empty())
        return badUsage(err, "no action given");

    const std::string& action = words[0];
    std::optional<int> intValue;
    std::optional<float> floatValue;
    if (action == "dump" || action == "reset") {
        if (words.size() != 1)
            return badUsage(err, action + " takes no arguments");
    } else if (action == "set") {
        if (words.size() != 4)
            return badUsage(err, "set needs a key, a type and a value");
        if (auto problem = keyProblem(words[1]))
            return badUsage(err, *problem);
        if (words[2] == "int")
            intValue = parseNumber<int>(words[3]);
        else if (words[2] == "float")
            floatValue = parseNumber<float>(words[3]);
        else
            return badUsage(err, "unknown type: " + words[2]);
        // The type is known to be good here, so two empty values mean that the text did not parse,
        // as with "3.5" for an int.
        if (!intValue && !floatValue)
            return badUsage(err, "not a valid " + words[2] + " value: " + words[3]);
    } else {
        return badUsage(err, "unknown action: " + action);
    }

    std::filesystem::path path = storePath ? *storePath : SettingsStore::defaultPath();
    // Looking must not leave a new, empty store (and its folders) behind.
    std::error_code ignored;
    if (action == "dump" && !std::filesystem::exists(path, ignored))
        return 0;

    // Declared before the store, so that it hears the lines written while the store opens and is
    // still listening when the store is destroyed.
    LogToStream logToErr(err);
    if (action == "dump") {
        // Read-only, so that a store the user may not write can still be looked at.
        std::optional<std::vector<SettingsStore::Entry>> entries = SettingsStore::readFile(path);
        if (!entries)
            return 1;
        dump(*entries, out);
        return 0;
    }

    std::unique_ptr<SettingsStore> store = SettingsStore::openFile(path);
    // A store that is not persistent would lose the change, so the command fails before making it.
    if (!store->persistent())
        return 1;
    // The test of intValue asks whether an int was parsed, not what it is, so 0 is stored like any
    // other value.
    if (action == "reset")
        store->clear();
    else if (intValue)
        store->setInt(words[1], *intValue);
    else
        store->setFloat(words[1], *floatValue);
    // The flush is made here rather than left to the store's end, because its result decides the
    // exit status.
    return store->flush() ? 0 : 1;
}

}  // namespace sw::app
