// Key bindings: each driving and menu action and the key that does it, kept in the settings store
// as "Key.<Action>". The game and its scenes name keys by an action's default key ("w" throttles,
// "return" presses); the input service carries a rebinding over by reporting the key now bound to
// an action as that default key, and by silencing a default key whose action has moved to
// another. So every reader of keys (the driving keys, the buttons' shortcuts, the focus) follows
// the player's bindings without knowing them. A controller's buttons stay what they are.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/engine_service.h"

namespace sw {

class Engine;

struct KeyAction {
    std::string_view name;        // "Throttle": the store key is "Key.Throttle"
    std::string_view label;       // for a settings page: "Throttle"
    std::string_view defaultKey;  // the key name the game reads: "w"
};

// Every rebindable action, driving first, then the menus, in a fixed order.
std::span<const KeyAction> keyActions();

// The number a key is stored as, and back: 0 (and empty) for a key that cannot be bound.
int keyCode(std::string_view key);
std::string keyFromCode(int code);
// A key's name as a player reads it: "W", "Space", "Left".
std::string keyLabel(std::string_view key);

class Bindings : public EngineService {
public:
    // Reads the stored bindings; a stored key that cannot be read falls back to the default.
    explicit Bindings(Engine& engine);

    // The key bound to the action; empty for an unknown action.
    std::string keyFor(std::string_view action) const;
    // Binds the action to the key and stores it. An action that had the key takes this action's
    // old key, so that every action keeps one. False (nothing changed) for an unknown action or a
    // key that cannot be bound.
    bool bind(std::string_view action, const std::string& key);
    // Every action back on its default key, stored.
    void resetDefaults();

    // The key as the game reads it: the default key of the action it is bound to, empty for a
    // default key whose action has moved, and any other key as it is.
    std::string translate(const std::string& key) const;

    // The next key pressed binds `action` instead of reaching the game; Escape (or a controller's
    // B) gives up. An unknown action is ignored.
    void captureNext(std::string_view action);
    void cancelCapture() { capturing_.clear(); }
    // The action waiting for its key, or empty.
    const std::string& capturing() const { return capturing_; }
    // A key going down while capturing: true when the capture took it. `controller` says it came
    // from a controller's button, which can only give up.
    bool offerToCapture(const std::string& key, bool controller);

private:
    void store(std::string_view action);

    Engine& engine_;
    std::map<std::string, std::string, std::less<>> keys_;  // action -> key
    std::string capturing_;
};

}  // namespace sw
