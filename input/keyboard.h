#ifndef TINTPAIR_INPUT_KEYBOARD_H
#define TINTPAIR_INPUT_KEYBOARD_H

#include <GL/gl.h>

#include <array>
#include <cstddef>

struct ViewerState;

enum class KeyAction { None, Quit, Blend, ToggleOrder, Help };

struct KeyCommand {
    KeyAction action = KeyAction::None;
    std::size_t blendIndex = 0;  // into kBlendPairs, for KeyAction::Blend
};

struct BlendPair {
    GLenum source;
    GLenum destination;
    const char* echo;  // printed when the pair is chosen
};

inline constexpr std::size_t kBlendPairCount = 4;
extern const std::array<BlendPair, kBlendPairCount> kBlendPairs;

// What a key does. Keys match by exact byte, so case matters.
KeyCommand commandForKey(unsigned char key);

// Flips which triangle is drawn first.
void toggleOrder(ViewerState& state);

#endif
