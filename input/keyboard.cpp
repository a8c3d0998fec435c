#include "input/keyboard.h"

#include <GL/glut.h>

#include <cstdlib>

#include "app/help_text.h"
#include "app/viewer_state.h"

namespace {

constexpr unsigned char kEscapeKey = 27;
constexpr unsigned char kFirstBlendKey = '1';
constexpr unsigned char kLastBlendKey = '4';

}  // namespace

const std::array<BlendPair, kBlendPairCount> kBlendPairs = {{
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, kEchoBlend1},
    {GL_SRC_ALPHA, GL_ONE, kEchoBlend2},
    {GL_SRC_ALPHA, GL_ZERO, kEchoBlend3},
    {GL_ONE, GL_ZERO, kEchoBlend4},
}};

KeyCommand commandForKey(unsigned char key)
{
    KeyCommand command;
    if (key == kEscapeKey) {
        command.action = KeyAction::Quit;
    } else if (key >= kFirstBlendKey && key <= kLastBlendKey) {
        command.action = KeyAction::Blend;
        command.blendIndex = static_cast<std::size_t>(key - kFirstBlendKey);
    } else if (key == 'T' || key == 't') {
        command.action = KeyAction::ToggleOrder;
    } else if (key == 'h') {
        command.action = KeyAction::Help;
    }
    return command;
}

void toggleOrder(ViewerState& state)
{
    state.leftFirst = state.leftFirst == 0 ? 1 : 0;
}

void onKeyboard(unsigned char key, int /*x*/, int /*y*/)
{
    const KeyCommand command = commandForKey(key);
    switch (command.action) {
    case KeyAction::Quit:
        std::exit(0);
    case KeyAction::Blend: {
        const BlendPair& pair = kBlendPairs.at(command.blendIndex);
        glBlendFunc(pair.source, pair.destination);
        printLine(pair.echo);
        break;
    }
    case KeyAction::ToggleOrder:
        toggleOrder(viewerState);
        break;
    case KeyAction::Help:
        printHelp();
        break;
    case KeyAction::None:
        break;
    }
    // Every key that returns asks for a frame, even one with no action.
    glutPostRedisplay();
}
