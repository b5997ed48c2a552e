/*
 * Keeps one key for each action in a map and mirrors every change to the settings store as a
 * number. The constructor fills the map from the store or the defaults, and bind and resetDefaults
 * write to both. Input passes a key press to offerToCapture first, and to translate only when no
 * capture took it. A capture ends by calling bind or by being cancelled.
 */
#include "platform/input/bindings.h"

#include <array>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

namespace {

// Each name is also part of a store key, so renaming one loses its saved binding. The default keys
// must differ from each other and be in the bindable list below, since translate identifies an
// action by them.
constexpr std::array<KeyAction, 14> kActions = {{
    {"Throttle", "Throttle", "w"},
    {"Reverse", "Reverse", "s"},
    {"SteerLeft", "Steer left", "a"},
    {"SteerRight", "Steer right", "d"},
    {"Camera", "Camera", "c"},
    {"Horn", "Horn", "h"},
    {"Pause", "Pause", "p"},
    {"Neutral", "Lever to neutral", "x"},
    {"Up", "Menu up", "up"},
    {"Down", "Menu down", "down"},
    {"Left", "Menu left", "left"},
    {"Right", "Menu right", "right"},
    {"Press", "Press", "return"},
    {"Back", "Back", "escape"},
}};

// The stored code of a key is its place in this list plus one: new keys go at the end only, or
// stored bindings would change their meaning.
constexpr std::array<std::string_view, 62> kBindableKeys = {{
    "a",          "b",        "c",         "d",     "e",          "f",           "g",
    "h",          "i",        "j",         "k",     "l",          "m",           "n",
    "o",          "p",        "q",         "r",     "s",          "t",           "u",
    "v",          "w",        "x",         "y",     "z",          "0",           "1",
    "2",          "3",        "4",         "5",     "6",          "7",           "8",
    "9",          "space",    "return",    "enter", "escape",     "backspace",   "tab",
    "left",       "right",    "up",        "down",  "left shift", "right shift", "left ctrl",
    "right ctrl", "left alt", "right alt", "home",  "end",        "page up",     "page down",
    "insert",     "delete",   ",",         ".",     "-",          "/",
}};

const KeyAction* findAction(std::string_view name) {
    for (const KeyAction& a : kActions)
        if (a.name == name)
            return &a;
    return nullptr;
}

std::string storeKey(std::string_view action) {
    return "Key." + std::string(action);
}

}  // namespace

std::span<const KeyAction> keyActions() {
    return kActions;
}

// "a" gives 1, "z" 26, "0" 27 and "/" 62, which leaves 0 free to mean no bindable key.
int keyCode(std::string_view key) {
    for (size_t i = 0; i < kBindableKeys.size(); ++i)
        if (kBindableKeys[i] == key)
            return static_cast<int>(i) + 1;
    return 0;
}

std::string keyFromCode(int code) {
    if (code < 1 || code > static_cast<int>(kBindableKeys.size()))
        return {};
    return std::string(kBindableKeys[static_cast<size_t>(code - 1)]);
}

// Raises a letter at the start and after each space, so "left shift" becomes "Left Shift"; digits
// and punctuation stay as they are.
std::string keyLabel(std::string_view key) {
    std::string label(key);
    bool wordStart = true;
    for (char& c : label) {
        if (wordStart && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        wordStart = c == ' ';
    }
    return label;
}

Bindings::Bindings(Engine& engine) : engine_(engine) {
    SettingsStore& s = engine_.store();
    for (const KeyAction& a : kActions) {
        std::string key(a.defaultKey);
        // An action that was never stored takes its default silently; only a stored number without
        // a key is logged.
        if (const std::string name = storeKey(a.name); s.hasKey(name)) {
            if (std::string stored = keyFromCode(s.getInt(name)); !stored.empty())
                key = stored;
            else
                Log::line("Key binding " + name + " cannot be read; the default key is used");
        }
        // Every action gets an entry here and none is removed later, which is why translate and
        // store can use at() without it throwing.
        keys_[std::string(a.name)] = key;
    }
}

std::string Bindings::keyFor(std::string_view action) const {
    auto it = keys_.find(action);
    return it == keys_.end() ? std::string() : it->second;
}

// From the defaults, binding Throttle to "s" gives Reverse the "w" that Throttle had, and both are
// stored.
bool Bindings::bind(std::string_view action, const std::string& key) {
    auto it = keys_.find(action);
    if (it == keys_.end() || keyCode(key) == 0)
        return false;
    // The swap comes before this action's own key is overwritten, because the old key is what the
    // other action receives.
    for (auto& [other, otherKey] : keys_) {
        if (other != action && otherKey == key) {
            otherKey = it->second;
            store(other);
        }
    }
    it->second = key;
    store(action);
    return true;
}

void Bindings::resetDefaults() {
    for (const KeyAction& a : kActions) {
        keys_[std::string(a.name)] = std::string(a.defaultKey);
        store(a.name);
    }
}

// With Throttle moved to "i", "i" reads as "w", "w" as empty and "m" as itself. Bound keys are
// looked up first: after Throttle and Reverse swap keys, "w" has to read as "s" rather than be
// silenced as a default.
std::string Bindings::translate(const std::string& key) const {
    for (const KeyAction& a : kActions)
        if (keys_.at(std::string(a.name)) == key)
            return std::string(a.defaultKey);
    for (const KeyAction& a : kActions)
        if (a.defaultKey == key)
            return {};
    return key;
}

void Bindings::captureNext(std::string_view action) {
    if (findAction(action))
        capturing_ = std::string(action);
}

bool Bindings::offerToCapture(const std::string& key, bool controller) {
    if (capturing_.empty())
        return false;
    // Tested before bind, since "escape" is itself a bindable key and would otherwise be taken as
    // the new binding.
    if (key == "escape" || key == "pad-b") {
        cancelCapture();
        return true;
    }
    // The button is swallowed, so it does not work the menu behind while the capture waits.
    if (controller)
        return true;
    // A key that cannot be bound leaves the capture waiting for one that can.
    if (bind(capturing_, key))
        cancelCapture();
    return true;
}

// Writes what the map holds, so the map has to be updated before this is called.
void Bindings::store(std::string_view action) {
    engine_.store().setInt(storeKey(action), keyCode(keys_.at(std::string(action))));
}

}  // namespace sw
