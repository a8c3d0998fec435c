#ifndef TINTPAIR_INPUT_KEYBOARD_H
#define TINTPAIR_INPUT_KEYBOARD_H

#include <cstddef>

namespace tintpair {

struct ViewerState;

enum class KeyAction { None, Quit, Blend, ToggleOrder, Help };

struct KeyCommand {
    KeyAction action = KeyAction::None;
    std::size_t blendIndex = 0;  // into kBlendPairs, for KeyAction::Blend
};

// What a key does. Keys match by exact byte, so case matters.
KeyCommand commandForKey(unsigned char key);

// Flips which triangle is drawn first.
void toggleOrder(ViewerState& state);

// The toolkit's keyboard handler: runs the key's command, then asks for a
// frame.
void onKeyboard(unsigned char key, int x, int y);

}  // namespace tintpair

#endif
